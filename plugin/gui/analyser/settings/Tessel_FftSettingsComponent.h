#pragma once

#include <core/ParamsManager.h>

#include "Tessel_FFT_Button.h"
#include "Tessel_FFT_MainButton.h"
#include "Tessel_FFT_RotarySlider.h"

#include <memory>

// The analyser settings panel: power, RESOLUTION, SPEED, SLOPE and ZOOM,
// Freeze, Input and Output, and the three panel heights. The hub's analyser
// settings are the state: the panel writes them when the user moves a
// control and follows them when another writer changes them. A knob moved
// by the hub writes its own snapped value back, so an off-grid value comes
// back on the knob's grid. Message thread only.
class Tessel_FftSettingsComponent : public juce::Component,
                                    public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    // The tooltips' look: every size follows the panel's scale.
    class ToolTipWindow_LAF : public juce::LookAndFeel_V4
    {
    public:
        explicit ToolTipWindow_LAF (const float* panelScale) : scale (panelScale) {}

        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;
        void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

        juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;

    private:
        const float* scale;
    };

    explicit Tessel_FftSettingsComponent (TesselParamsManager& params);
    ~Tessel_FftSettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    void defineSliderTextBoxes();
    void changeAnalyserHeight();
    void drawFftHeightButon (const int& bars, juce::Image& image, const int& width, const int& height,
                             const juce::Colour& colour);

    // ANALYSER CHANNEL after an Input or Output click flips only that
    // spectrum; -1 for a value outside 0..3, which is left alone.
    static int channelAfterClick (int channel, bool inputButtonClicked) noexcept;

    // The panel's size in pixels at a scale.
    static juce::Rectangle<int> panelBoundsFor (float scale) noexcept;

    const juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }
    ToolTipWindow_LAF* getTooltipLookAndFeel() const noexcept { return tooltipLookAndFeel.get(); }
    // The scale the tooltips follow (SCALE FACTOR at the last layout).
    const float& getTooltipScale() const noexcept { return scale; }

    TesselParamsManager& params;
    juce::Label powerCaption;
    Tessel_FFT_MainButton powerButton;
    Tessel_FFT_RotarySlider resolutionSlider;
    Tessel_FFT_RotarySlider speedSlider;
    Tessel_FFT_TextButton freezeButton;
    Tessel_FFT_RotarySlider slopeSlider;
    Tessel_FFT_RotarySlider zoomSlider;
    Tessel_FFT_InputFftButton inputButton;
    Tessel_FFT_InputFftButton outputButton;
    Tessel_FFT_ShapeButton heightSmallButton, heightMediumButton, heightLargeButton;

private:
    void showTooltips (bool shouldShow);
    void writeSetting (int id, juce::var value);
    void followKnob (Tessel_FFT_RotarySlider& knob, int id);

    float scale = 1.0f;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<ToolTipWindow_LAF> tooltipLookAndFeel;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FftSettingsComponent)
};
