#pragma once

#include <TesselModules.h>

#include <functional>

// One diode of a switch, drawn from an image rendered at its size.
class ButtonDiode : public juce::Component
{
public:
    ButtonDiode() = default;

    void paint (juce::Graphics&) override;
    void resized() override = 0;

    // Renders the image again in the new colour when the diode has a size.
    void setDiodeColour (const juce::Colour& colour);

    const juce::Image& getImage() const noexcept { return image; }

    std::function<void()> onClick = [] {};

protected:
    juce::Colour diodeColour { 0xFFFF3B5E };
    juce::Image image;
};

// The lit diode: a glow over the unlit diode of the current position. Clicks
// fall through to the unlit diode beneath.
class ButtonLightDiode : public ButtonDiode
{
public:
    ButtonLightDiode();
    void resized() override;
};

// The unlit diode of one position; a click selects the position.
class ButtonDarkDiode : public ButtonDiode
{
public:
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
};
