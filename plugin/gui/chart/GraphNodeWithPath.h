#pragma once

#include "GraphNode.h"

// A node that draws paths: the main shape, an outline, and the transform from
// (pixel column, level in dB) to pixels.
class GraphNodeWithPath : public GraphNode
{
public:
    void setChartGainRange (juce::Range<float> range, bool propagate) override;
    void setGraphSize (int width, int height, bool propagate) override;

    const juce::Path& getCurvePath() const noexcept { return curvePath; }
    const juce::Path& getOutlinePath() const noexcept { return outlinePath; }
    const juce::AffineTransform& getGraphTransform() const noexcept { return graphTransform; }

    // The top of the gain range lands on row 0, the bottom on row height;
    // columns are already one point each and keep their x.
    static juce::AffineTransform gainToPixels (juce::Range<float> gainRange, int height) noexcept;

protected:
    juce::Path curvePath;
    juce::Path outlinePath;
    juce::AffineTransform graphTransform;

private:
    bool canMapGain() const noexcept { return graphHeight > 0 && chartGainRange.getEnd() > chartGainRange.getStart(); }
};
