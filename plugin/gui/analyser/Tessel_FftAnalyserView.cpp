/*
 * Fills the whole view with the theme's chart background, so being opaque it leaves nothing behind
 * it to paint.
 */
#include "Tessel_FftAnalyserView.h"

#include "../widgets/GuiTheme.h"

Tessel_FftAnalyserView::Tessel_FftAnalyserView (TesselParamsManager& paramsIn, juce::ZrFftProcessor& engineIn)
    : params (paramsIn),
      engine (engineIn)
{
    setOpaque (true);
}

Tessel_FftAnalyserView::~Tessel_FftAnalyserView() = default;

void Tessel_FftAnalyserView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (GuiTheme::chartBackgroundColour));
}
