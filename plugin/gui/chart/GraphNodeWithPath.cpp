#include "GraphNodeWithPath.h"

namespace
{
// A rebuilt curve takes a start and one line per column (three numbers each),
// so this headroom keeps a rebuild from reallocating.
constexpr double coordinatesPerColumn = 3.2;
} // namespace

juce::AffineTransform GraphNodeWithPath::gainToPixels (juce::Range<float> gainRange, int height) noexcept
{
    const float g0 = gainRange.getStart();
    const float g1 = gainRange.getEnd();
    const float pixelsPerDb = (float) height / (g1 - g0);
    return { 1.0f, 0.0f, 0.0f, 0.0f, -pixelsPerDb, g1 * pixelsPerDb };
}

void GraphNodeWithPath::setChartGainRange (juce::Range<float> range, bool propagate)
{
    GraphNode::setChartGainRange (range, propagate);

    if (canMapGain())
        graphTransform = gainToPixels (chartGainRange, graphHeight);
}

void GraphNodeWithPath::setGraphSize (int width, int height, bool propagate)
{
    GraphNode::setGraphSize (width, height, propagate);

    if (canMapGain())
    {
        const int extra = juce::roundToInt (coordinatesPerColumn * width);
        curvePath.preallocateSpace (extra);
        outlinePath.preallocateSpace (extra);
        graphTransform = gainToPixels (chartGainRange, graphHeight);
    }
}
