/*
 * Steps a fade on display refreshes and passes each frame's elapsed time to onStep. The frame that
 * reaches 250 ms detaches and calls onEnd instead.
 */
#include "ChartFadeClock.h"

ChartFadeClock::ChartFadeClock (juce::Component& owner, std::function<void (double)> step, std::function<void()> end)
    : component (owner), onStep (std::move (step)), onEnd (std::move (end))
{
}

void ChartFadeClock::start()
{
    fadeElapsed = 0.0;

    if (attachment != nullptr)
        return;

    // Seeding this on attach makes the first delta the time since start.
    lastFrameTime = nowMs();
    attachment = std::make_unique<juce::VBlankAttachment> (&component, [this] { frame (nowMs()); });
}

void ChartFadeClock::frame (double now)
{
    const double delta = now - lastFrameTime;
    lastFrameTime = now;
    fadeElapsed += delta;

    if (fadeElapsed < (double) ChartFade::durationMs)
    {
        onStep (delta);
        return;
    }

    // Detached before the end call, which may start a new fade.
    attachment.reset();
    onEnd();
}
