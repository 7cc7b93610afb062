namespace juce
{
ZrHostChangePoller::ZrHostChangePoller (std::function<bool()> deliverIn) : deliver (std::move (deliverIn))
{
}

ZrHostChangePoller::~ZrHostChangePoller()
{
    stopTimer();
}

void ZrHostChangePoller::start()
{
    startTimer (fastestMs);
}

int ZrHostChangePoller::nextIntervalMs (int currentMs, int quiet) noexcept
{
    if (quiet < stayFastMs)
        return fastestMs;

    return jlimit (fastestMs, slowestMs, 2 * currentMs);
}

void ZrHostChangePoller::timerCallback()
{
    const auto current = getTimerInterval();

    if (deliver())
    {
        quietMs = 0;

        if (current != fastestMs)
            startTimer (fastestMs);

        return;
    }

    quietMs = jmin (quietMs + current, stayFastMs);
    const auto next = nextIntervalMs (current, quietMs);

    if (next != current)
        startTimer (next);
}
} // namespace juce
