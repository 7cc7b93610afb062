#include "TesselChartView.h"

TesselChartView::TesselChartView (TesselParamsManager& paramsIn, juce::ZrFftProcessor& engine)
    : params (paramsIn),
      analyserView (paramsIn, engine),
      chartPanel (paramsIn)
{
    addAndMakeVisible (analyserView);
    analyserView.addMouseListener (this, true);

    // The chart spans the unit's whole audible reach and its full boost and
    // cut, so every band's handle stays on the chart.
    chartPanel.setChartFrequencyRange (frequencyRange);
    chartPanel.setChartGainRange (gainRange);

    addChildComponent (chartPanel);
    chartPanel.addMouseListener (this, true);
}

TesselChartView::~TesselChartView() = default;

void TesselChartView::visibilityChanged()
{
    chartPanel.setVisible (isVisible());
}

void TesselChartView::resized()
{
    analyserView.setBounds (getLocalBounds());
    chartPanel.setBounds (getLocalBounds());
}
