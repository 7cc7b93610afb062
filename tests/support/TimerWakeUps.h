#pragma once

#include "MessageThread.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace tessel::test
{
// How often JUCE's timer thread has woken so far: it sleeps until the next
// timer is due, wakes, has the message thread run the due timers and waits
// for them, so every timer callback of this process costs it a wake-up or
// two. Read from the kernel's count of the times the thread went to sleep
// (its voluntary context switches: being preempted on a busy machine is
// not a wake-up); -1
// where there is no /proc or no timer thread yet.
inline long long timerThreadWakeUps()
{
    const auto tasks = juce::File ("/proc/" + juce::String ((int) ::getpid()) + "/task");

    for (const auto& task : tasks.findChildFiles (juce::File::findDirectories, false))
    {
        if (task.getChildFile ("comm").loadFileAsString().trim() != "JUCE Timer")
            continue;

        long long switches = 0;
        std::ifstream status (task.getChildFile ("status").getFullPathName().toStdString());

        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                switches += std::stoll (line.substr (line.find (':') + 1));

        return switches;
    }

    return -1;
}

// The timer thread's wake-ups while the message loop turns for a while.
inline long long timerWakeUpsDuring (std::chrono::milliseconds duration)
{
    const auto before = timerThreadWakeUps();
    pumpFor (duration);
    const auto after = timerThreadWakeUps();
    return before < 0 || after < 0 ? -1 : after - before;
}
} // namespace tessel::test
