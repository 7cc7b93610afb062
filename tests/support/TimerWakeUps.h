#pragma once

#include "MessageThread.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace tessel::test
{
// How often the threads of this process with a given name have woken so
// far, together: read from the kernel's count of the times each went to
// sleep (its voluntary context switches: being preempted on a busy machine
// is not a wake-up); -1 where there is no /proc or no such thread.
inline long long threadWakeUps (const juce::String& name)
{
    const auto tasks = juce::File ("/proc/" + juce::String ((int) ::getpid()) + "/task");
    long long switches = -1;

    for (const auto& task : tasks.findChildFiles (juce::File::findDirectories, false))
    {
        if (task.getChildFile ("comm").loadFileAsString().trim() != name)
            continue;

        switches = juce::jmax (switches, 0LL);
        std::ifstream status (task.getChildFile ("status").getFullPathName().toStdString());

        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                switches += std::stoll (line.substr (line.find (':') + 1));
    }

    return switches;
}

// How often JUCE's timer thread has woken so far: it sleeps until the next
// timer is due, wakes, has the message thread run the due timers and waits
// for them, so every timer callback of this process costs it a wake-up or
// two.
inline long long timerThreadWakeUps()
{
    return threadWakeUps ("JUCE Timer");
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
