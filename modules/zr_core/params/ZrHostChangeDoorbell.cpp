namespace juce
{
ZrHostChangeDoorbell::ZrHostChangeDoorbell (std::function<void()> rungIn)
    : Thread (threadName), rung (std::move (rungIn))
{
}

ZrHostChangeDoorbell::~ZrHostChangeDoorbell()
{
    stop();
}

void ZrHostChangeDoorbell::start()
{
    startThread();
}

void ZrHostChangeDoorbell::stop()
{
    signalThreadShouldExit();
    wake();
    stopThread (-1);
    cancelPendingUpdate();
}

void ZrHostChangeDoorbell::ring() noexcept
{
    // Looked at before it is taken: automation rings on every change, and a
    // plain load leaves the flag's cache line shared while it is disarmed.
    if (armed.load() && armed.exchange (false))
        wake();
}

void ZrHostChangeDoorbell::wake() noexcept
{
    rings.fetch_add (1);
    rings.notify_one();
}

void ZrHostChangeDoorbell::run()
{
    auto seen = rings.load();

    while (! threadShouldExit())
    {
        rings.wait (seen);
        // Taken before posting: a ring after this wakes the loop again.
        seen = rings.load();

        if (! threadShouldExit())
            triggerAsyncUpdate();
    }
}

void ZrHostChangeDoorbell::handleAsyncUpdate()
{
    rung();
}
} // namespace juce
