/*
 * Stacks the EQ chart panel over the analyser view, both sized to the whole area and built with
 * one shared geometry. The panel is added hidden and follows this view's visibility.
 */
#include "TesselChartView.h"

TesselChartView::TesselChartView (TesselParamsManager& paramsIn, juce::ZrFftProcessor& engine)
    : params (paramsIn),
      analyserView (paramsIn, engine, geometry),
      chartPanel (paramsIn)
{
    addAndMakeVisible (analyserView);
    // With children included, so events over any child of either part also reach this view.
    analyserView.addMouseListener (this, true);

    chartPanel.setChartFrequencyRange (geometry.frequencyRange);
    chartPanel.setChartGainRange (geometry.gainRange);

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
