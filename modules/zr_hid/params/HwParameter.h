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
    };
}
