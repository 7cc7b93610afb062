#pragma once

#include "HidFrame.h"

// The conversions between a field's raw value in the frame and the value of
// the host parameter or setting that mirrors it, handed out by id. The
// bridges derive from this; the hardware-mirrored parameters hold the
// functions. A bridge that drives one hardware channel with the first
// channel's parameters asks for the functions of the id of the field it drives.
class HidBridgeShared
{
public:
    using IntToFloat = std::function<float (int raw)>;
    using FloatToInt = std::function<int (float value)>;
    using UpdateFrame = std::function<void (char* frame, int raw)>;
    using IntToVar = std::function<juce::var (int raw)>;
    using VarToInt = std::function<int (const juce::var& value)>;

    // Host parameters (ParamData::ParamEnum). Ids without a field convert to
    // -1 and write nothing. Value to raw never leaves the field's range, so no
    // value can reach the unit as a different setting or as -1, which the
    // hardware-mirrored parameters read as "nothing awaited".
    static IntToFloat getLambdaHidIntToFloat (int id);
    static FloatToInt getLambdaHidFloatToInt (int id);
    static UpdateFrame getLambdaUpdateFrame (int id);

    // Settings (ParamData::NotAutomatableParamEnum): QUANTIZE KNOBS and
    // SELECTED CHANNEL. Other ids convert to a void var or -1 and write nothing.
    static IntToVar getNonAutomatableLambdaHidIntToVar (int id);
    static VarToInt getNonAutomatableLambdaHidVarToInt (int id);
    static UpdateFrame getNonAutomatableLambdaUpdateFrame (int id);

    // The HI CUT knob's raw field is the index of one of its positions.
    static constexpr int numHiCutPositions = ParamData::numHiCutPositions;

    static constexpr int knobRawMax = 100;
    static constexpr int hiCutRawMax = numHiCutPositions - 1;
    static constexpr int gainRawMax = 160;
    static constexpr int gainRawZeroDb = 80;

    // The mirrored parameter of hub id paramId driving the field of fieldId.
    static std::unique_ptr<juce::HidAutomatableParameter> makeParameter (juce::ZrParamsManager& hub, int paramId, int fieldId);

    // The mirrored setting of settingId; it seeds and registers itself.
    static std::unique_ptr<juce::HidNonAutomatableParameter> makeSetting (juce::ZrParamsManager& hub, int settingId);

    // Wall-clock milliseconds, and whether more than the given seconds lie between two of them.
    static juce::int64 nowMs() noexcept { return juce::HwParameter::nowMs(); }
    static bool secondsPassed (juce::int64 now, juce::int64 then, double seconds) noexcept
    {
        return (double) (now - then) * 0.001 > seconds;
    }

    // A built answer goes out as the reply, marked as one.
    static void sendAnswer (const char* frame, char* reply, int& replyLength) noexcept;

    virtual ~HidBridgeShared() = default;
};

// The unit's settings as its first report after connecting showed them: what
// a revert returns to. Written on the HID thread; cleared when the unit is lost.
class HidConnectionCapture
{
public:
    void keep (const char* report) noexcept
    {
        std::copy (report, report + HidFrame::size, frame);
        held = true;
    }

    // A bulk change made right after connecting can pause a bridge before the
    // unit's first report; that report still holds the connection's settings.
    void keepIfNone (const char* report) noexcept
    {
        if (! held.load())
            keep (report);
    }

    void forget() noexcept { held = false; }
    bool isHeld() const noexcept { return held.load(); }
    const char* getFrame() const noexcept { return frame; }

private:
    char frame[HidFrame::size] {};
    std::atomic<bool> held { false };
};
