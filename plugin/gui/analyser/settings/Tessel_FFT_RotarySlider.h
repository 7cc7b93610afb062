#pragma once

#include "Tessel_FFT_Slider.h"
#include "Tessel_FFT_Slider_LAF.h"

// The analyser settings knob. A vertical drag sets the value absolutely from
// the press point (250 pixels cover the range), a press on a value dot sets
// that dot's value, and a press with the reset modifiers sets the reset
// value. Only the inscribed circle takes the mouse. The caption, value labels
// and value box are siblings that addSliderToParent adds to the parent.
class Tessel_FFT_RotarySlider : public Tessel_FFT_Slider
{
public:
    Tessel_FFT_RotarySlider();
    ~Tessel_FFT_RotarySlider() override;

    // Adds the caption, the value labels and the knob (shown) and the value
    // box (hidden until hovered) to `parent`.
    void addSliderToParent (juce::Component* parent);

    void setSliderBounds (const int& x, const int& y, const int& w, const int& h) override;
    void setSliderAffineTransform (const juce::AffineTransform&) override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;

    const Tessel_FFT_Slider_LAF& getKnobLook() const noexcept { return knobLookAndFeel; }

private:
    Tessel_FFT_Slider_LAF knobLookAndFeel;
    juce::int16 hoveredDot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_RotarySlider)
};
