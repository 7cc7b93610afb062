#pragma once

namespace juce
{
// Keeps one host parameter in step with one field of the unit's frame.
// Towards the unit: a new value becomes the field's raw value, is written
// into the next answer and written again every second until the unit
// reports it back. Meanwhile a report of the value the unit held before
// is ignored; any other value is a knob turned after the unit took ours,
// and wins (HwParameter::takeReported). Towards the hub: a value the unit
// reports on its own (a knob turned on the unit) is set on the message
// thread inside a gesture this object opens and closes, so the host
// records it as automation.
//
// The raw values are shared with the HID thread as single atomics; the
// float value, the gesture and its timing belong to the message thread.
class HidAutomatableParameter : public HwParameter,
                                public ZrParamsManager::AutomatableParamListener,
                                private AsyncUpdater,
                                private MultiTimer
{
public:
    using IntToFloat = std::function<float (int raw)>;
    using FloatToInt = std::function<int (float value)>;
    using UpdateFrame = std::function<void (char* frame, int raw)>;

    HidAutomatableParameter (ZrParamsManager& hub, int paramId,
                             IntToFloat hidIntToFloat = defaultIntToFloat(),
                             FloatToInt hidFloatToInt = defaultFloatToInt(),
                             UpdateFrame updateFrame = defaultUpdateFrame());
    ~HidAutomatableParameter() override;

    // HID thread: the field's raw value in a report from the unit.
    virtual void checkAndSendHidChanges (int raw);

    // HID thread (or the message thread emptying pending values before a
    // bulk change): writes the pending value into an answer being built.
    virtual bool shouldUpdate (char* frame);
    virtual void forcedUpdate (char* frame);

    // HID thread, before a revert reads the captured report: nothing is
    // awaited any more and the unit's value is unknown, so the captured
    // value reaches the hub even where a sent value was not yet confirmed.
    virtual void forgetUnitState();

    // Message thread: a new value of the host parameter.
    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;

    // Message thread: marks the value for the next answer, even an equal one.
    virtual void paramInit (float value);

    virtual float getValue() const;

    int getParamId() const noexcept { return paramId; }
    bool isGestureOpen() const noexcept { return gestureOpen; }
    int getPendingRaw() const noexcept { return pendingValue.load(); }
    int getAwaitedRaw() const noexcept { return awaitedValue.load(); }
    int getHardwareRaw() const noexcept { return hardwareValue.load(); }
    bool isSendPending() const noexcept { return needsSend.load(); }

    static IntToFloat defaultIntToFloat();
    static FloatToInt defaultFloatToInt();
    static UpdateFrame defaultUpdateFrame();

    enum TimerId : int
    {
        gestureEndTimer = 0,
        confirmTimer = 1
    };
    static constexpr int confirmPeriodMs = 1000;
    static constexpr int firstGestureDelayMs = 300;
    static constexpr int minGestureDelayMs = 100;
    static constexpr int maxGestureDelayMs = 1000;

    // The gesture-end delay after a later value, from the interval since
    // the previous one.
    static int gestureDelayAfter (int64 intervalMs) noexcept;

protected:
    void handleAsyncUpdate() override;
    void timerCallback (int timerId) override;

    ZrParamsManager& paramsManager;
    const int paramId;

private:
    void writePending (char* frame);
    void endGesture();

    float lastValue = -1.0f;
    bool gestureOpen = false;
    int64 lastReceiveTime = 0;
    IntToFloat hidIntToFloat;
    FloatToInt hidFloatToInt;
    UpdateFrame updateFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidAutomatableParameter)
};
} // namespace juce
