#pragma once

namespace juce
{
// Keeps one setting (QUANTIZE KNOBS, SELECTED CHANNEL) in step with its
// bits of the unit's frame: sent and confirmed like a host parameter, but
// a value from the unit is set without a gesture. It seeds itself from
// the hub and registers and removes itself.
class HidNonAutomatableParameter : public HwParameter,
                                   public ZrParamsManager::NonAutomatableParamListener,
                                   private AsyncUpdater,
                                   private Timer
{
public:
    using IntToVar = std::function<var (int raw)>;
    using VarToInt = std::function<int (const var& value)>;
    using UpdateFrame = std::function<void (char* frame, int raw)>;

    HidNonAutomatableParameter (ZrParamsManager& hub, int settingId, IntToVar hidIntToVar,
                                VarToInt hidVarToInt, UpdateFrame updateFrame);
    ~HidNonAutomatableParameter() override;

    void nonAutomatableParamValueChanged (int id, var value) override;

    // HID thread (or the message thread before a bulk change).
    bool shouldUpdate (char* frame);
    void checkAndSendHidChanges (int raw);

    // HID thread, before a revert (see HidAutomatableParameter).
    void forgetUnitState();

    // HID thread: a value that was never sent gives way to the unit's
    // own, which is taken as if the unit had just reported it.
    void adoptHardwareValue (int raw);

    int getPendingRaw() const noexcept { return pendingValue.load(); }
    bool isSendPending() const noexcept { return needsSend.load(); }

    static constexpr int confirmPeriodMs = 1000;

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;

    ZrParamsManager& paramsManager;
    const int paramId;
    var lastValue { -1.0 };
    std::function<float (int)> hidIntToFloat;
    std::function<int (float)> hidFloatToInt;
    UpdateFrame updateFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidNonAutomatableParameter)
};
} // namespace juce
