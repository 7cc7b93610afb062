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

        // Raw field values; -1 is "not reported yet" or "nothing awaited".
        std::atomic<int> hardwareValue { -1 };
        std::atomic<int> receivedValue { -1 };
        std::atomic<int> pendingValue { -1 };
        std::atomic<int> awaitedValue { -1 };
        std::atomic<bool> needsSend { false };
    };
}
