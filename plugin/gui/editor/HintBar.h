#pragma once

#include "HintTexts.h"

// The window's bottom strip. Controls publish what they stand for while the
// mouse is over them (a host parameter id or a setting id, -1 on leaving);
// the bar turns that id into its description and stores it in HINT
// DESCRIPTION, which the base shows.
class HintBar : public juce::zr_hint_bar
{
public:
    explicit HintBar (juce::ZrParamsManager& params);

    void nonAutomatableParamValueChanged (int id, juce::var value) override;
    void hintBarResized() override {}

private:
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HintBar)
};
