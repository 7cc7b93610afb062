#pragma once

#include <TesselModules.h>

#include <functional>

// The analyser settings panel's toggle buttons. Each toggles itself on
// click; the panel listens to the toggle state and writes the settings.
// Images are rendered at twice the button's size on resize and drawn at
// half scale. Message thread only.
class Tessel_FFT_Button : public juce::Button
{
public:
    Tessel_FFT_Button();

    juce::Colour frameColour { 0x26FFFFFF };
    juce::Colour contentColour { 0xFFB3B6BD };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_Button)
};

// An icon button whose image the owner renders (image, width, height, colour).
class Tessel_FFT_ShapeButton : public Tessel_FFT_Button
{
public:
    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    std::function<void (juce::Image&, const int&, const int&, const juce::Colour&)> renderImage;
    juce::Image image;
};

// A word in a thin rounded outline, filled faintly while on.
class Tessel_FFT_TextButton : public Tessel_FFT_ShapeButton
{
public:
    void resized() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    // Corner size and border width for a button of height h.
    static float cornerSizeFor (float h) noexcept { return 0.15f * h; }
    static float borderWidthFor (float h) noexcept { return 0.025f * h; }
    static float fontHeightFor (float h) noexcept { return 0.6f * h; }

protected:
    void paintTextButton (juce::Graphics&);

    juce::Path fillPath, outlinePath;
};

// The Input and Output buttons: drawn as the text button.
class Tessel_FFT_InputFftButton : public Tessel_FFT_TextButton
{
public:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
