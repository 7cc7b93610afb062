#pragma once

#include <TesselModules.h>

class Tessel_FFT_Slider;

// A knob's caption above it; text only, the mouse passes through.
class SliderDescLabel : public juce::Label
{
public:
    SliderDescLabel() { setInterceptsMouseClicks (false, false); }
};

// One fixed value written around a knob; a click sets the knob to it.
class Tessel_FFT_SliderValueLabel : public juce::Label
{
public:
    void mouseDown (const juce::MouseEvent&) override;

    bool clickable = false;
    double value = 0.0;
    Tessel_FFT_Slider* owner = nullptr;
};

// The analyser settings knobs' common behaviour: a caption, value labels at
// fixed values, a value box that shows while hovered and takes typed values
// on double-click, a wheel that always moves at least one step, and a fine
// mode and reset press chosen by modifier sets. The framework slider's own
// press and drag handling never starts; the concrete knob supplies its drag.
// Reads and writes no setting: the owner listens to the slider.
// Message thread only.
class Tessel_FFT_Slider : public juce::Slider,
                          public juce::Label::Listener
{
public:
    Tessel_FFT_Slider();
    ~Tessel_FFT_Slider() override;

    virtual void setLabel (const juce::String&) {}
    virtual void setSliderBounds (const int& x, const int& y, const int& w, const int& h) = 0;
    virtual void setSliderAffineTransform (const juce::AffineTransform&) = 0;

    // Caption, value labels (evenly spread over the range, the first at its
    // start), range, reset value, fine factor and whether there is a value box.
    void defineSliderParams (const juce::String& captionText, const juce::StringArray& valueTexts,
                             const juce::NormalisableRange<double>& range, const float& reset,
                             const float& fine, const bool& boxEnabled);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void valueChanged() override;

    void labelTextChanged (juce::Label*) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    // Whether the modifiers, without the mouse buttons, are exactly `set`.
    static bool modifiersMatch (const juce::ModifierKeys& mods, int set) noexcept;

    juce::Label valueBox;
    bool valueBoxEnabled = true;
    SliderDescLabel caption;
    juce::OwnedArray<Tessel_FFT_SliderValueLabel> valueLabels;
    juce::Colour labelColour { 0xFFB3B6BD };

    // ModifierKeys flag sets; the settings window replaces them.
    int resetModifiers = juce::ModifierKeys::commandModifier;
    int fineModifiers = juce::ModifierKeys::shiftModifier;

protected:
    void showValueBox();
    // Restarts the drag from the last pointer position and the current value.
    void reanchor();

    juce::int64 lastWheelTime = 0;
    juce::Colour valueBoxTextColour { 0xFF181419 };
    float valueAtPress = 0.0f;
    float dragStartY = 0.0f;
    float lastDragY = 0.0f;
    float resetValue = 0.0f;
    float fineFactor = 1.0f;
    bool fineActive = false;
    bool altActive = false;
    bool pressConsumed = false;
    bool dragStarted = false;
    bool valueChangedFlag = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_Slider)
};
