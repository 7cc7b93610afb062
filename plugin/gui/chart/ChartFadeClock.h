#pragma once

#include "ChartFade.h"

#include <TesselModules.h>

#include <functional>
#include <memory>

// Runs a chart fade on the display refresh of one component: every frame
// steps by the time since the previous one until 250 ms have passed since
// the last (re)start, then ends on the targets and detaches, so nothing ticks
// while nothing fades. frame() takes the time so tests can drive it.
class ChartFadeClock
{
public:
    ChartFadeClock (juce::Component& owner, std::function<void (double)> step, std::function<void()> end);

    // Restarts the 250 ms count; attaches to the display refresh if idle.
    void start();
    void frame (double nowMs);
    bool isRunning() const noexcept { return attachment != nullptr; }

    static double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

private:
    juce::Component& component;
    std::function<void (double)> onStep;
    std::function<void()> onEnd;
    std::unique_ptr<juce::VBlankAttachment> attachment;
    double lastFrameTime = 0.0;
    double fadeElapsed = 0.0;
};
