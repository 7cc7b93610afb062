#pragma once

namespace juce
{
// A centripetal Catmull-Rom segment between p1 and p2, written as a cubic Hermite
// curve in x: for an x between p1.x and p2.x it gives the curve's y. The centripetal
// parameter lengths keep the curve from looping or overshooting where neighbouring
// points lie far apart, as spectral bins do at the low end of a logarithmic axis.
struct ZrCentripetalCubic
{
    struct Point
    {
        float x, y;
    };

    static float evaluate (Point p0, Point p1, Point p2, Point p3, float x) noexcept
    {
        const auto length = [] (Point a, Point b) {
            const auto dx = b.x - a.x;
            const auto dy = b.y - a.y;
            return std::sqrt (std::sqrt (jmax (dx * dx + dy * dy, 1.0e-7f)));
        };

        const auto d01 = length (p0, p1);
        const auto d12 = length (p1, p2);
        const auto d23 = length (p2, p3);

        const auto slope01 = (p1.y - p0.y) / d01;
        const auto slope12 = (p2.y - p1.y) / d12;
        const auto slope23 = (p3.y - p2.y) / d23;

        const auto m1 = (slope01 * d12 + slope12 * d01) / (d01 + d12);
        const auto m2 = (slope12 * d23 + slope23 * d12) / (d12 + d23);

        const auto u = (x - p1.x) / (p2.x - p1.x);
        const auto u2 = u * u;
        const auto u3 = u2 * u;

        const auto y = (2.0f * u3 - 3.0f * u2 + 1.0f) * p1.y
                       + (u3 - 2.0f * u2 + u) * d12 * m1
                       + (3.0f * u2 - 2.0f * u3) * p2.y
                       + (u3 - u2) * d12 * m2;

        return std::isfinite (y) ? y : p1.y;
    }
};
} // namespace juce
