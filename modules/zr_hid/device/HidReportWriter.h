#pragma once

namespace juce
{
// Sends one open device's output reports from a thread of its own. A
// write to a unit can stall for seconds (the kernel waits out a USB
// timeout); done here it holds up neither the HID thread and the other
// units, nor anyone waiting for deviceLock, nor closing the device.
class HidReportWriter final : private Thread
{
public:
    HidReportWriter (HidPlatform& platform, HidPlatform::DeviceId device);

    // Waits for a write that is under way; retire() first, and destroy a
    // retired writer once it has finished, so that nothing waits long.
    ~HidReportWriter() override;

    // HID thread: queues one report of at most maxReportSize bytes. Nothing
    // is allocated; while earlier reports still wait (the unit is slow or
    // stalled) and the queue is full, the oldest waiting one is dropped and
    // counted, so the last report posted is always sent.
    void post (const uint8* data, int length) noexcept;

    // HID thread: sends nothing more; a write under way may end on its own.
    void retire() noexcept;

    bool hasFinished() const noexcept { return ! isThreadRunning(); }
    int getDroppedCount() const noexcept { return dropped.load(); }

    static constexpr int queueCapacity = 4;
    static constexpr int maxReportSize = 64; // the device's frame

private:
    struct Report
    {
        std::array<uint8, maxReportSize> bytes {};
        int length = 0;
    };

    void run() override;
    bool take (Report& report);

    HidPlatform& platform;
    const HidPlatform::DeviceId device;
    std::mutex lock; // guards the queue
    std::array<Report, queueCapacity> queue;
    int first = 0, count = 0;
    WaitableEvent wake;
    std::atomic<int> dropped { 0 };

    JUCE_DECLARE_NON_COPYABLE (HidReportWriter)
};
} // namespace juce
