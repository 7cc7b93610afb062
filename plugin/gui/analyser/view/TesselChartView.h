#pragma once

#include "Tessel_FftAnalyserView.h"
#include <gui/chart/ChartPanel.h>

// The area under the channel panels: the analyser view with the EQ chart's
// mouse surface in front of it, both covering the whole area.
class TesselChartView : public juce::Component
{
public:
    TesselChartView (TesselParamsManager& params, juce::ZrFftProcessor& engine);
    ~TesselChartView() override;

    void visibilityChanged() override;
    void resized() override;

    const ChartGeometry& getGeometry() const noexcept { return geometry; }
    Tessel_FftAnalyserView& getAnalyserView() noexcept { return analyserView; }
    ChartPanel& getChartPanel() noexcept { return chartPanel; }

private:
    TesselParamsManager& params;
    const ChartGeometry geometry;
    Tessel_FftAnalyserView analyserView;
    ChartPanel chartPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselChartView)
};
