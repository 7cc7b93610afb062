#pragma once

#include <TesselModules.h>

// The analyser's round power button: a metal bezel of three conical discs
// around a dark cap that lights red while on or held down.
// Message thread only.
class Tessel_FFT_MainButton : public juce::Button
{
public:
    Tessel_FFT_MainButton();

    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    // Sizes in image pixels (twice the button's) for a button of a height.
    struct Geometry
    {
        int imageSize; // S
        int bezel; // d0, even
        float unit; // u = d0 / 70
        int shadow; // d1, even
        int discs[3]; // the bezel's three conical discs
        int cap; // d2
        float lamp; // d3
    };
    static Geometry geometryFor (int buttonHeight) noexcept;

private:
    juce::Image bodyImage, lampImage, overlayImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_MainButton)
};
