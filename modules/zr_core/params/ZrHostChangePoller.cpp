/*
 * Runs the poller's timer: each tick hands waiting host changes to the hub and stays at 5 ms while
 * changes keep coming. After a quiet spell it backs off and arms the doorbell.
 */
namespace juce
{
ZrHostChangePoller::ZrHostChangePoller (std::function<bool()> deliverIn) : deliver (std::move (deliverIn))
{
}

ZrHostChangePoller::~ZrHostChangePoller()
{
    doorbell.stop();
    stopTimer();
}

void ZrHostChangePoller::start()
{
    doorbell.start();
    startTimer (fastestMs);
}

int ZrHostChangePoller::nextIntervalMs (int currentMs, int quiet) noexcept
{
    if (quiet < stayFastMs)
        return fastestMs;

    // After 500 quiet ms the intervals run 5, 10, 20, 40, 80, then stay at 100.
    return jlimit (fastestMs, slowestMs, 2 * currentMs);
}

void ZrHostChangePoller::timerCallback()
{
    const auto current = getTimerInterval();

    if (deliver())
    {
        lookFast();
        return;
    }

    // Capped at stayFastMs, so a long idle spell cannot overflow the sum.
    quietMs = jmin (quietMs + current, stayFastMs);
    const auto next = nextIntervalMs (current, quietMs);

    if (next > fastestMs)
    {
        // Armed before one more look: a change stored since the first look
        // either shows in this one or rings.
        doorbell.arm();

        if (deliver())
        {
            lookFast();
            return;
        }
    }

    if (next != current)
        startTimer (next);
}

void ZrHostChangePoller::lookFast()
{
    doorbell.disarm();
    quietMs = 0;

    if (getTimerInterval() != fastestMs)
        startTimer (fastestMs);
}
} // namespace juce
