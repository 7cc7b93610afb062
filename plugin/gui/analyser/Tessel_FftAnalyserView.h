#pragma once

#include "../../TesselModules.h"

class TesselParamsManager;

// The input and output spectra under the EQ chart, with their grid and dB
// labels, drawn from the analysis engine's finished blocks.
class Tessel_FftAnalyserView : public juce::Component
{
public:
    Tessel_FftAnalyserView (TesselParamsManager& params, juce::ZrFftProcessor& engine);
    ~Tessel_FftAnalyserView() override;

    void paint (juce::Graphics& g) override;

private:
    TesselParamsManager& params;
    juce::ZrFftProcessor& engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FftAnalyserView)
};
