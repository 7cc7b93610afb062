#pragma once

namespace juce
{
// Common base of every object that mirrors one field of the unit. A change
// at the hub whose source is one of these came from the unit itself.
class HwParameter : public ZrHardwareSource
{
public:
    ~HwParameter() override = default;

    // Wall-clock milliseconds, as the link's gesture timing counts them.
    static int64 nowMs() noexcept { return Time::currentTimeMillis(); }

protected:
    // The once-a-second check of a value sent to the unit: true when the
    // unit now holds it (the caller stops its resend timer); otherwise the
    // value is marked to go out again with the next answer.
    bool confirmOrResendAwaited() noexcept
    {
        const auto awaited = awaitedValue.load();

        // Taken back by a report in the meantime: nothing left to check.
        if (awaited == -1)
            return true;

        if (awaited == hardwareValue.load())
        {
            if (pendingValue.load() == awaited)
                needsSend = false;

            awaitedValue = -1;
            return true;
        }

        if (! needsSend.load())
        {
            pendingValue = awaited;
            needsSend = true;
        }

        return false;
    }

    // An answer copies the report it answers, which can predate the unit
    // taking the value sent (answers leave from a writer thread and may
    // trail the next report): the value goes in again so that this answer
    // does not turn the unit back.
    template <typename UpdateFrame>
    void writeAwaited (char* frame, const UpdateFrame& updateFrame) const
    {
        if (const auto awaited = awaitedValue.load(); awaited != -1)
            updateFrame (frame, awaited);
    }

    // What a raw value in a report means for the field.
    enum class Reported
    {
        unchanged, // the unit still holds what it held
        confirmed, // the unit took the value that was sent
        ignored, // the unit has not taken the value sent yet
        fromUnit // the unit's own new value, for the hub
    };

    // HID thread, for each report that the bridge reads the field from.
    //
    // While a sent value is awaited, a report of the value the unit held
    // when it went out comes from before the unit took it, or from a unit
    // that dropped it; the resend sees to that. Any other value was set
    // on the unit after it had taken the one sent (the unit takes an answer
    // whole), so the unit no longer holds ours: its knob wins and nothing
    // is awaited any more. Only while the unit's own value is not known
    // yet (a fresh connection, a revert) does every other value give way
    // to the one sent.
    Reported takeReported (int raw) noexcept
    {
        const auto held = hardwareValue.load();

        if (raw == held)
            return Reported::unchanged;

        const auto awaited = awaitedValue.load();

        if (awaited != -1)
        {
            if (raw == awaited)
            {
                hardwareValue = raw;
                awaitedValue = -1;
                return Reported::confirmed;
            }

            if (held == -1)
                return Reported::ignored;

            awaitedValue = -1;
        }

        hardwareValue = raw;
        receivedValue = raw;
        return Reported::fromUnit;
    }

    // Raw field values; -1 is "not reported yet" or "nothing awaited".
    std::atomic<int> hardwareValue { -1 };
    std::atomic<int> receivedValue { -1 };
    std::atomic<int> pendingValue { -1 };
    std::atomic<int> awaitedValue { -1 };
    std::atomic<bool> needsSend { false };
};
} // namespace juce
