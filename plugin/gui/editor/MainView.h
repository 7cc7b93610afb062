#pragma once

#include "KnobModifiers.h"
#include "ZrLogoComponent.h"
#include <gui/widgets/Tessel_Button.h>
#include <gui/widgets/Tessel_Encoder.h>
#include <gui/widgets/Tessel_LAF.h>
#include <gui/widgets/Tessel_LevelMeter.h>

#include <array>

// One channel's panel: the unit's ten controls and its two level meters on
// the slate texture, with the maker's logo, the product name and version, and
// a translucent cover that greys the panel while the other channel is the
// one being edited. It is laid out in a design space 2664 units wide.
class MainView : public juce::Component
{
public:
    // Dims the panel; clicks pass through it to the panel and its controls.
    class OverlayComp : public juce::Component
    {
    public:
        OverlayComp();
        ~OverlayComp() override;
        void mouseDown (const juce::MouseEvent&) override {}
        void paint (juce::Graphics& g) override;
    };

    // The switches and knobs in the order the panel builds and lays them out.
    enum Switch
    {
        engageSwitch,
        loHzSwitch,
        hiBoostKHzSwitch,
        hiCutKHzSwitch,
        numSwitches
    };

    enum Knob
    {
        loBoostKnob,
        loCutKnob,
        hiBoostCurveKnob,
        hiBoostKnob,
        hiCutKnob,
        gainKnob,
        numKnobs
    };

    MainView (TesselParamsManager& params, Tessel_LAF& lookAndFeel, ParamData::ChannelId channel);
    ~MainView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    // Which click resets a knob and which drag is fine, by the host's habit.
    void setKnobModifiers (KnobModifiers modifiers);

    ParamData::ChannelId getChannel() const noexcept { return channel; }
    const juce::Image& getBackgroundImage() const noexcept { return backgroundImage; }
    const ZrLogoComponent& getLogo() const noexcept { return logo; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }
    Tessel_Button& getSwitch (Switch which) noexcept { return *switches[(size_t) which]; }
    Tessel_Encoder& getKnob (Knob which) noexcept { return *knobs[(size_t) which]; }
    Tessel_LevelMeter& getMeter (Tessel_LevelMeter::MeasurePoint point) noexcept
    {
        return point == Tessel_LevelMeter::input ? inputMeter : outputMeter;
    }

private:
    TesselParamsManager& params;
    const ParamData::ChannelId channel;
    Tessel_LAF& lookAndFeel;
    Tessel_LevelMeter inputMeter;
    Tessel_LevelMeter outputMeter;
    Tessel_Button engage;
    Tessel_Button loHz;
    Tessel_Button hiBoostKHz;
    Tessel_Button hiCutKHz;
    Tessel_Encoder loBoost;
    Tessel_Encoder loCut;
    Tessel_Encoder hiBoostCurve;
    Tessel_Encoder hiBoost;
    Tessel_Encoder hiCut;
    Tessel_Encoder gain;
    const std::array<Tessel_Button*, numSwitches> switches { &engage, &loHz, &hiBoostKHz, &hiCutKHz };
    const std::array<Tessel_Encoder*, numKnobs> knobs { &loBoost, &loCut, &hiBoostCurve, &hiBoost, &hiCut, &gain };
    juce::Image backgroundImage;
    ZrLogoComponent logo;
    juce::Label nameLabel;
    juce::Label versionLabel;

public:
    OverlayComp overlay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainView)
};
