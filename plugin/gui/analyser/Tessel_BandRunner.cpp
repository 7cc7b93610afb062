/*
 * Runs one job over several bands on helper threads. run() makes the helpers on first use, wakes
 * each with the job, runs band 0 itself and then waits for every helper's done event. Each Helper
 * loops on an auto-reset start event: `job` is set before start is signalled, and done is
 * signalled when its band ends.
 */
#include "Tessel_BandRunner.h"

#if JUCE_LINUX
#include <sched.h>
#endif

class Tessel_BandRunner::Helper : private juce::Thread
{
public:
    explicit Helper (int bandIn)
        : Thread ("Analyser band " + juce::String (bandIn)),
          band (bandIn)
    {
        started = startThread();
    }

    ~Helper() override
    {
        // The exit flag goes up before start is signalled, so the woken loop returns instead of
        // running a band.
        signalThreadShouldExit();
        start.signal();
        stopThread (-1);
    }

    void begin (Job& j)
    {
        job = &j;
        start.signal();
    }

    void waitUntilDone() { done.wait (-1); }

    bool isStarted() const noexcept { return started; }

private:
    void run() override
    {
        for (;;)
        {
            start.wait (-1);

            if (threadShouldExit())
                return;

            job->runBand (band);
            done.signal();
        }
    }

    const int band;
    bool started = false;
    Job* job = nullptr;
    juce::WaitableEvent start, done;
};

int Tessel_BandRunner::helpersForThisMachine()
{
    auto cores = juce::SystemStats::getNumCpus();

#if JUCE_LINUX
    // A process pinned to some cores sees them all counted above.
    cpu_set_t allowed;

    if (sched_getaffinity (0, sizeof (allowed), &allowed) == 0)
        cores = CPU_COUNT (&allowed);
#endif

    // One core is left for the caller, and the result is kept within 0 to 2: 1 core gives 0
    // helpers, 3 give 2, 8 give 2.
    return juce::jlimit (0, 2, cores - 1);
}

Tessel_BandRunner::Tessel_BandRunner (int helpersIn) : numHelpers (juce::jmax (0, helpersIn)) {}

Tessel_BandRunner::~Tessel_BandRunner() = default;

void Tessel_BandRunner::run (Job& job)
{
    // Helpers are numbered from 1, since band 0 is the caller's.
    if (helpers.empty())
        for (int i = 1; i <= numHelpers; ++i)
            if (auto helper = std::make_unique<Helper> (i); helper->isStarted())
                helpers.push_back (std::move (helper));

    for (auto& helper : helpers)
        helper->begin (job);

    job.runBand (0);

    for (auto& helper : helpers)
        helper->waitUntilDone();
}

void Tessel_BandRunner::stop() { helpers.clear(); }
