#pragma once

#include <TesselModules.h>
#include <gui/chart/ChartGeometry.h>

// The analyser's grid, drawn at the EQ chart's scale (the chart above spans
// its gain range over the full height) and at the usual decade frequencies,
// with the chart's dB labels "15" to "-15" beside it. Neither depends on the
// analyser's own level range, so zooming the analyser leaves them in place.
class Tessel_FftRuller : public juce::ZrFftRuller
{
public:
    Tessel_FftRuller();

    void updateLinesPath (juce::Path& path) override;
    void updateSpecialPath (juce::Path& path) override;

    // The chart's gains that get a grid line and a label, from the top down.
    static constexpr int chartGains[] { 15, 10, 5, 0, -5, -10, -15 };

    float getWidth() const noexcept { return chartWidth; }
    float getHeight() const noexcept { return chartHeight; }
    float gainToY (float gainDb) const noexcept;
    void setChartGainRange (juce::Range<float> range) noexcept { chartGainRange = range; }
    // The box each chart label is fitted into, centred on its gain's line.
    juce::Rectangle<float> chartLabelBox (int gainDb) const noexcept;

private:
    juce::Range<float> chartGainRange = ChartGeometry().gainRange;
};
