#pragma once

#include <TesselModules.h>
#include "GuiTheme.h"

#include <atomic>
#include <memory>
#include <vector>

// The plug-in window's look: knobs rendered like the unit's hardware controls
// (Tessel_LAF_Knob.cpp), dark popup menus, value labels as light plates,
// transparent text editors and round push buttons (Tessel_LAF_Controls.cpp).
// The costly layers are rendered once per size into images that the whole
// process shares through juce::ImageCache; painting only composes them.
// Message thread only.
class Tessel_LAF : public juce::LookAndFeel_V4
{
public:
    Tessel_LAF();
    ~Tessel_LAF() override;

    // A knob's width; renders the knob images for it when it changed.
    virtual void sliderSizeUpdated (const int& size);
    // A push button's size; renders the push-button images for it.
    virtual void buttonSizeUpdated (const int& size);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float position, float startAngle, float endAngle, juce::Slider&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override {}
    void fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) override {}
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override { return labelFont; }

    // A knob takes a slot in the three texture arrays the first time it is
    // given this look; the slot indexes them for the knob's life.
    int registerKnob();

    // Knob geometry, for the knobs and the tests.
    float getScale() const noexcept { return scale; }
    float getKnobCentre() const noexcept { return knobCentre; }
    float getKnobDiameter() const noexcept { return knobDiameter; }
    float getKnobRadius() const noexcept { return knobRadius; }
    float getKnobRingWidth() const noexcept { return knobRingWidth; }
    float getKnobBevelWidth() const noexcept { return knobBevelWidth; }
    int getSliderSize() const noexcept { return sliderSize; }

    struct KnobImages
    {
        juce::Image ruler, shadow, conicalGrad, texture, cap, pointer;
    };
    const KnobImages& getKnobImages() const noexcept { return knob; }

    struct ButtonImages
    {
        juce::Image body, glow, shadow, pressed;
    };
    const ButtonImages& getButtonImages() const noexcept { return button; }
    float getButtonBodyOffset() const noexcept { return buttonBodyOffset; }
    float getButtonShadowOffset() const noexcept { return buttonShadowOffset; }

    // Per registered knob: where the grain's drag began, where it is (turns,
    // in steps of 0.01) and its angle (radians).
    std::vector<std::unique_ptr<std::atomic<float>>> knobTextureDragStarts;
    std::vector<float> knobTexturePositions;
    std::vector<float> knobTextureAngles;
    int numRegisteredKnobs = 0;

    // Knob face and cap: a knob turns from 1.2 pi to 2.8 pi.
    static constexpr float knobStartAngle = 1.2f * juce::MathConstants<float>::pi;
    static constexpr float knobEndAngle = 2.8f * juce::MathConstants<float>::pi;

protected:
    virtual void prepareKnobRuller();
    virtual void prepareKnobConicalGrad();
    virtual void prepareKnobShadow();
    virtual void prepareKnobImage();

private:
    float scale = 1.0f;
    float knobCentre = 0.0f;
    float knobDiameter = 0.0f;
    float knobRadius = 0.0f;
    float knobRingWidth = 0.0f;
    float knobBevelWidth = 0.0f;
    int sliderSize = 0;

    KnobImages knob;
    juce::Font labelFont;

    juce::Colour labelFillColour;
    juce::Colour labelBorderColour;
    juce::Colour labelTextColour;
    ButtonImages button;
    float buttonBodyOffset = 0.0f;
    float buttonSize = 2.0f;
    float buttonShadowOffset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_LAF)
};
