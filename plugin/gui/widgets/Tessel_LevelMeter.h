#pragma once

#include <core/ParamsManager.h>
#include "GuiTheme.h"

#include <vector>

// The unit's input or output level as a column of 12 LEDs, 3 dB each from
// -12 dB: one column for the meter's own channel (mono instance, or both
// channel panels shown), else one per channel. Message thread only.
class Tessel_LevelMeter : public juce::Zr_ComponentWithHint<juce::Component>,
                          public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    enum MeasurePoint
    {
        input = 0,
        output = 1
    };

    Tessel_LevelMeter (TesselParamsManager& params, MeasurePoint point, ParamData::ChannelId channel);

    void paint (juce::Graphics&) override;
    void resized() override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    juce::int64 getLitCount (bool left) const noexcept { return left ? leftLitCount : rightLitCount; }
    bool isShowing (bool left) const noexcept { return left ? showLeft : showRight; }

private:
    int levelId (bool left) const noexcept;
    void showOwnColumnOnly();
    void showBothColumns();
    void layOutAgain();
    void prepareImages();

    TesselParamsManager& params;
    const ParamData::ChannelId channel;
    juce::Image background, greenLed, yellowLed, redLed, unlitLed;
    std::vector<juce::AffineTransform> leftTransforms, rightTransforms;
    std::vector<juce::Image> ledImages;
    juce::int64 leftLitCount = 0;
    juce::int64 rightLitCount = 0;
    bool showLeft = true;
    bool showRight = true;
    float scale = 1.0f;
    juce::Label label;
    const MeasurePoint measuringPoint;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_LevelMeter)
};
