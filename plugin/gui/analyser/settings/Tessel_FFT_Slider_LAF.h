#pragma once

#include <TesselModules.h>

#include <vector>

// The look of one analyser knob: a light grey body with conical shading and
// a black pointer bar on a soft drop shadow, inside a ring of scale dots.
// Everything but the pointer is rendered into images by rebuild(), which the
// knob calls whenever its size changes; painting only copies them. The
// value-dot paths also serve the knob's hit test for clicks on a dot.
// Message thread only.
class Tessel_FFT_Slider_LAF : public juce::LookAndFeel_V4
{
public:
    Tessel_FFT_Slider_LAF() = default;

    // Rebuilds the geometry, images, pointer and value dots for a knob square
    // of side `size`, rotary angles start..end (clockwise from twelve
    // o'clock), the range's interval and the number of value labels.
    void rebuild (int size, float startAngle, float endAngle, double interval, int valueLabelCount);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;

    // Angle of value dot or label i of n, evenly spread from start to end;
    // a lone label stands at the start.
    static float valueAngle (int index, int count, float startAngle, float endAngle) noexcept;

    // Geometry of the current size (a knob of 75 units until the first rebuild).
    float scale = 1.0f; // q = size / 75
    int knobSize = 75; // s
    float centre = 37.5f; // c
    float bodyDiameter = 55.0f;
    float bodyRadius = 27.5f;
    float margin = 10.0f; // between the body and the knob square
    float rimWidth = 2.0f;

    // One filled circle per value label, in knob coordinates.
    std::vector<juce::Path> valueDotPaths;

private:
    void renderOverlay();
    void renderBody();
    void renderScale (float startAngle, float endAngle, double interval, int valueLabelCount);
    void renderShadow();

    juce::Image scaleImage, shadowImage, overlayImage, bodyImage;
    juce::Path pointerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_Slider_LAF)
};
