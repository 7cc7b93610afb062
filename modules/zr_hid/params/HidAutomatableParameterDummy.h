#pragma once

namespace juce
{
// Holds the place of a host parameter that a bridge does not drive: it
// marks nothing, writes nothing and is never registered with the hub.
class HidAutomatableParameterDummy final : public HidAutomatableParameter
{
public:
    HidAutomatableParameterDummy (ZrParamsManager& hub, int id) : HidAutomatableParameter (hub, id) {}

    void checkAndSendHidChanges (int) override {}
    bool shouldUpdate (char*) override { return false; }
    void forcedUpdate (char*) override {}
    void forgetUnitState() override {}
    using HidAutomatableParameter::paramValueChanged;
    void paramValueChanged (int, float) override {}
    void paramInit (float) override {}
    float getValue() const override { return 0.0f; }
};
} // namespace juce
