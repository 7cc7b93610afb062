/*
 * Queues answers in a four-slot ring and sends them on the writer's own thread. post copies a
 * report into the slot after the last waiting one and signals. run takes the oldest under the
 * lock, sends it without the lock, and sleeps on the event when nothing waits.
 */
namespace juce
{
HidReportWriter::HidReportWriter (HidPlatform& platformToUse, HidPlatform::DeviceId deviceToUse)
    : Thread ("qLEXHidWriter"), platform (platformToUse), device (deviceToUse)
{
    startThread (Priority::normal);
}

HidReportWriter::~HidReportWriter()
{
    retire();
    stopThread (-1);
}

void HidReportWriter::post (const uint8* data, int length) noexcept
{
    if (data == nullptr || length <= 0 || length > maxReportSize)
        return;

    {
        const std::lock_guard<std::mutex> l (lock);

        // Each answer is a whole frame of the state as it stands, so the
        // newest matters most: the oldest one still waiting makes room.
        if (count == queueCapacity)
        {
            // With first 2 and count 4, the report in slot 2 is dropped and first becomes 3. The
            // new one then goes into slot (3 + 3) % 4 = 2.
            ++dropped;
            first = (first + 1) % queueCapacity;
            --count;
        }

        auto& report = queue[(size_t) ((first + count) % queueCapacity)];
        std::copy (data, data + length, report.bytes.begin());
        report.length = length;
        ++count;
    }

    wake.signal();
}

void HidReportWriter::retire() noexcept
{
    signalThreadShouldExit();
    wake.signal();
}

bool HidReportWriter::take (Report& report)
{
    const std::lock_guard<std::mutex> l (lock);

    if (count == 0)
        return false;

    report = queue[(size_t) first];
    first = (first + 1) % queueCapacity;
    --count;
    return true;
}

void HidReportWriter::run()
{
    Report report;

    while (! threadShouldExit())
    {
        if (take (report))
            platform.sendOutputReport (device, report.bytes.data(), report.length);
        else
            wake.wait (-1);
    }
}
} // namespace juce
