#pragma once

#include "ChartHandle.h"
#include "GraphColouredNode.h"

#include <memory>

// A band curve that owns its handle: the chart's ranges, size, fades and
// painting reach the handle through it, and it keeps the handle's point on
// the curve.
class Tessel_GraphPartNode : public GraphColouredNode
{
public:
    Tessel_GraphPartNode (juce::Colour colour, ParamData::FilterHandleId handleId);

    // Creates the band's handle; one made before is destroyed.
    virtual void defineHandle() = 0;

    void setChartGainRange (juce::Range<float> range, bool propagate) override;
    void setChartFrequencyRange (juce::Range<float> range, bool propagate) override;
    void setGraphSize (int width, int height, bool propagate) override;
    void paintHandle (juce::Graphics& g) override;
    void performAnimation (double elapsedMs) override;
    void onAnimationEnd() override;

    ParamData::FilterHandleId getHandleId() const noexcept { return handleId; }
    ChartHandle* getHandle() const noexcept { return handle.get(); }
    juce::Point<float> getHandlePoint() const noexcept { return handlePoint; }

protected:
    const ParamData::FilterHandleId handleId;
    std::unique_ptr<ChartHandle> handle;
    juce::Point<float> handlePoint;
};
