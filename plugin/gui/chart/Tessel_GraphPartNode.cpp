/*
 * Passes the chart's gain and frequency ranges, size, painting and animation to the owned handle
 * after the base node has taken them. Each forward is skipped while no handle exists, so these
 * calls need no handle from defineHandle first.
 */
#include "Tessel_GraphPartNode.h"

namespace
{
// The value box at scale 1: 85 wide, 18 high per row of the band.
constexpr float boxWidth = 85.0f;
constexpr float rowHeight = 18.0f;
} // namespace

Tessel_GraphPartNode::Tessel_GraphPartNode (juce::Colour curveColour, ParamData::FilterHandleId id)
    : GraphColouredNode (curveColour), handleId (id)
{
}

void Tessel_GraphPartNode::setChartGainRange (juce::Range<float> range, bool propagate)
{
    GraphColouredNode::setChartGainRange (range, propagate);

    if (handle != nullptr)
        handle->setChartGainRange (range);
}

void Tessel_GraphPartNode::setChartFrequencyRange (juce::Range<float> range, bool propagate)
{
    GraphColouredNode::setChartFrequencyRange (range, propagate);

    if (handle != nullptr)
        handle->setChartFreqRange (range);
}

void Tessel_GraphPartNode::setGraphSize (int width, int height, bool propagate)
{
    GraphColouredNode::setGraphSize (width, height, propagate);

    if (handle == nullptr)
        return;

    handle->graphWidth = width;
    handle->graphHeight = height;

    // The box is sized from its own scale and row count: at scale 2 with 2 rows it becomes 170 by
    // 72.
    if (auto* box = handle->getValueBox())
    {
        // The box's own scale: the handle follows SCALE FACTOR only while
        // its channel is shown, the box always.
        const float s = box->getScale();
        box->setSize (juce::roundToInt (boxWidth * s), juce::roundToInt (rowHeight * (float) box->getNumRows() * s));
    }

    // Repositioning waits until the handle has chart geometry.
    if (handle->hasChartGeometry())
        handle->updateHandlePosition();
}

void Tessel_GraphPartNode::paintHandle (juce::Graphics& g)
{
    if (handle != nullptr)
        handle->paintHandle2 (g);
}

void Tessel_GraphPartNode::performAnimation (double elapsedMs)
{
    GraphColouredNode::performAnimation (elapsedMs);

    if (handle != nullptr)
        handle->performAnimation (elapsedMs);
}

void Tessel_GraphPartNode::onAnimationEnd()
{
    GraphColouredNode::onAnimationEnd();

    if (handle != nullptr)
        handle->onAnimationEnd();
}
