#include "DragInversions.h"

#include "FittedPolynomial.h"

#include <algorithm>
#include <cmath>

namespace DragInversions
{
namespace
{
// The fits give tenths of a knob step.
float fittedKnob (float x, const double (&c)[6]) noexcept
{
    return (float) (0.1 * FittedPolynomial::quintic (x, c));
}
} // namespace

float loBoost (float db) noexcept
{
    static constexpr double lower[6] { -0.0659709, 2.77105, 0.197506, 0.018768, -0.00231583, 0.000270344 };
    static constexpr double upper[6] { -4967.06, 2041.49, -330.733, 26.7611, -1.08019, 0.0174244 };
    return fittedKnob (db, db <= 10.495f ? lower : upper);
}

float loCut (float db) noexcept
{
    static constexpr double shallow[6] { 0.153589, 3.39323, 0.276758, -0.00760372, 0.00198664, -0.0000522798 };
    static constexpr double deep[6] { 1121.87, -385.29, 55.5949, -3.94324, 0.138451, -0.00192271 };
    return fittedKnob (-db, db >= -10.822f ? shallow : deep);
}

float hiCut (float db) noexcept
{
    const float depth = -db;

    if (db > -0.1f)
        return 6.38f * depth;

    return 10.7845f * std::log10 ((depth + 2.24253f) * 0.486281f);
}

float hiBoost (float db, float curve) noexcept
{
    // Solves the divider of the boost section for the pot's position in
    // 256 steps, with the curve resistor in the resonant branch.
    const float e = std::pow (10.0f, (db - 41.958f) / 20.0f);
    const float x = (float) (175.0 / (double) e - 1925.0 - 20002.0);
    const float branch = 78.0f * (167.0f * curve / 10.0f) + 1.0f + 100.0f;
    const float d = (x - 4.0f * branch) * x;

    if (d < 0.0f)
        return 0.0f;

    const float steps = (-0.5f * (x - std::sqrt (d)) - 1.0f) / 78.0f;

    if (steps < 0.0f)
        return 0.0f;

    return std::min (steps, 255.0f) * 10.0f / 255.0f;
}
} // namespace DragInversions
