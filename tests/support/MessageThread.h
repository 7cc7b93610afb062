#pragma once

#include <TesselModules.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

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

// Delivers every message that is already queued. The queue is first in,
// first out, so once a marker posted now arrives, everything before it has
// been delivered; messages those deliveries post in turn get a few more
// rounds.
inline void drainMessages()
{
    constexpr int rounds = 4;

    for (int round = 0; round < rounds; ++round)
    {
        auto arrived = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([arrived] { arrived->store (true); });
        pumpUntil ([&arrived] { return arrived->load(); });
    }
}
} // namespace tessel::test
