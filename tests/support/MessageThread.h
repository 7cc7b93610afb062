#pragma once

#include <TesselModules.h>

#include <chrono>
#include <functional>

namespace tessel::test
{
    // The test's main thread is the JUCE message thread. These helpers run its
    // dispatch loop, so asynchronous updates, timers and posted messages happen
    // for real while a test waits.

    // Runs the message loop until the condition holds or the timeout passes;
    // returns the condition's final value.
    inline bool pumpUntil (const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds (2000))
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + (double) timeout.count();

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() >= deadline)
                return condition();

            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return true;
    }

    // Runs the message loop for a while, delivering whatever is queued.
    inline void pumpFor (std::chrono::milliseconds duration)
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + (double) duration.count();

        while (juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // Delivers every message that is already queued (a few turns of the loop).
    inline void drainMessages()
    {
        pumpFor (std::chrono::milliseconds (20));
    }
}
