#pragma once

#include <TesselModules.h>

// The hardware side of CHANNEL LINKED for one control of a stereo bridge: it
// owns the control's two hardware-mirrored parameters (hardware channel 0 for
// the CH1 id, channel 1 for the CH2 id) and, while linked, writes a change of
// either channel into both, unless the change came from the unit. Host
// automation of one channel thus moves both hardware channels while the
// other host parameter keeps its own value, until the link goes off and each
// hardware channel returns to its own channel's value.
class HidStereoLinker : public juce::ZrParamsManager::AutomatableParamListener
{
public:
    HidStereoLinker (juce::ZrParamsManager& hub, int leftId, int rightId, int linkId,
                     std::unique_ptr<juce::HidAutomatableParameter> leftParameter,
                     std::unique_ptr<juce::HidAutomatableParameter> rightParameter);
    ~HidStereoLinker() override;

    // Message thread.
    void paramValueChanged (AutomatableParamListener* source, int id, float value) override;
    using AutomatableParamListener::paramValueChanged;
    void paramInit();
    // Each hardware channel takes its own channel's value where it holds
    // another (written into both while linked); nothing goes out otherwise.
    void sendEachChannelItsOwnValue();
    float getValue (int id) const;

    // HID thread (shouldUpdate also on the message thread before a bulk change).
    void checkAndSendHidChanges (int id, int raw);
    bool shouldUpdate (char* frame);
    void forcedUpdate (char* frame);
    void forgetUnitState();

    juce::HidAutomatableParameter& getParameter (int id) const { return id == rightId ? *rightParameter : *leftParameter; }

private:
    juce::ZrParamsManager& paramsManager;
    bool linked = false;
    const int leftId, rightId, linkId;
    std::unique_ptr<juce::HidAutomatableParameter> leftParameter, rightParameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidStereoLinker)
};
