#pragma once

#include <TesselModules.h>
#include "GuiTheme.h"

// A knob's title beside it, one word per row.
class Tessel_EncoderLabel : public juce::Component
{
public:
    Tessel_EncoderLabel();

    void paint (juce::Graphics&) override;

    juce::StringArray lines;
    juce::Colour textColour;
    juce::Font font;
};
