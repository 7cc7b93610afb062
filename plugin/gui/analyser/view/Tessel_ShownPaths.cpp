#include "Tessel_ShownPaths.h"

namespace
{
int pointsOf (juce::Path::Iterator::PathElementType type)
{
    using Type = juce::Path::Iterator::PathElementType;

    switch (type)
    {
        case Type::startNewSubPath:
        case Type::lineTo:
            return 1;
        case Type::quadraticTo:
            return 2;
        case Type::cubicTo:
            return 3;
        case Type::closePath:
        default:
            return 0;
    }
}

const juce::Path& shownOf (const juce::ZrFftChartBuilder& builder, int bus)
{
    // A hidden bus shows nothing, whatever its path last held.
    static const juce::Path nothing;
    return builder.isBusEngaged (bus) ? builder.getPath (bus) : nothing;
}
} // namespace

bool Tessel_ShownPaths::isNear (const juce::Path& a, const juce::Path& b, float tolerance)
{
    juce::Path::Iterator i (a), j (b);

    for (;;)
    {
        const auto more = i.next();

        if (more != j.next())
            return false;

        if (! more)
            return true;

        if (i.elementType != j.elementType)
            return false;

        const float xa[] { i.x1, i.y1, i.x2, i.y2, i.x3, i.y3 };
        const float xb[] { j.x1, j.y1, j.x2, j.y2, j.x3, j.y3 };

        for (int k = 0; k < 2 * pointsOf (i.elementType); ++k)
            if (! (std::abs (xa[k] - xb[k]) <= tolerance))
                return false;
    }
}

bool Tessel_ShownPaths::takeIfMoved (const juce::ZrFftChartBuilder& builder)
{
    // The refresh looks after every frame, and the paint that follows (or a
    // pointer's, between frames) would find the same answer.
    const auto changes = builder.getPathChanges();

    if (std::exchange (lookedAt, changes) == changes)
        return false;

    const auto numBuses = (size_t) juce::jmax (0, builder.getNumBuses());
    bool moved = shown.size() != numBuses;

    for (size_t b = 0; b < numBuses && ! moved; ++b)
    {
        // A settled curve, or a hidden bus, gives the very path shown: equal
        // data tells so without walking its elements.
        const auto& path = shownOf (builder, (int) b);
        moved = path != shown[b] && ! isNear (path, shown[b], tolerancePx);
    }

    if (! moved)
        return false;

    shown.resize (numBuses);

    for (size_t b = 0; b < numBuses; ++b)
        shown[b] = shownOf (builder, (int) b);

    return true;
}
