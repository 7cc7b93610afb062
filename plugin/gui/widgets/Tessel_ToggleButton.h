#pragma once

#include <TesselModules.h>

#include <functional>

// A switch's round push button; the hooks run after the button has handled
// the press or release.
class Tessel_ToggleButton : public juce::Button
{
public:
    Tessel_ToggleButton() : juce::Button ({}) {}

    void mouseDown (const juce::MouseEvent& e) override
    {
        juce::Button::mouseDown (e);

        if (onMouseDownFunc)
            onMouseDownFunc();
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        juce::Button::mouseUp (e);

        if (onMouseUpFunc)
            onMouseUpFunc();
    }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        getLookAndFeel().drawButtonBackground (g, *this, juce::Colour (0x00000000), highlighted, down);
    }

    std::function<void()> onMouseUpFunc;
    std::function<void()> onMouseDownFunc;
};
