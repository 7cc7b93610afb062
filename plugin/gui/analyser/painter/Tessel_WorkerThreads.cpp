/*
 * Runs one job on the calling thread as worker 0 and on lazily started helper threads as the other
 * workers. Two events per helper hand work across: start wakes the helper and done reports back,
 * and run() waits for every helper before returning.
 */
#include "Tessel_WorkerThreads.h"

#if JUCE_LINUX
#include <sched.h>
#endif

class Tessel_WorkerThreads::Helper : private juce::Thread
{
public:
    explicit Helper (int workerIn)
        : Thread ("Analyser painter " + juce::String (workerIn)),
          worker (workerIn)
    {
        started = startThread();
    }

    ~Helper() override
    {
        // The exit flag is set before start is signalled. Otherwise the woken helper could run the
        // old job again instead of returning.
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

            job->runOnWorker (worker);
            done.signal();
        }
    }

    const int worker;
    bool started = false;
    Job* job = nullptr;
    juce::WaitableEvent start, done;
};

int Tessel_WorkerThreads::helpersForThisMachine()
{
    auto cores = juce::SystemStats::getNumCpus();

#if JUCE_LINUX
    // A process pinned to some cores sees them all counted above.
    cpu_set_t allowed;

    if (sched_getaffinity (0, sizeof (allowed), &allowed) == 0)
        cores = CPU_COUNT (&allowed);
#endif

    // One fewer than the usable cores, clamped to 0–2: 8 cores give 2 helpers, and a single core
    // gives 0.
    return juce::jlimit (0, 2, cores - 1);
}

Tessel_WorkerThreads::Tessel_WorkerThreads (int helpersIn) : numHelpers (juce::jmax (0, helpersIn)) {}

Tessel_WorkerThreads::~Tessel_WorkerThreads() = default;

void Tessel_WorkerThreads::run (Job& job)
{
    if (helpers.empty())
        for (int i = 1; i <= numHelpers; ++i)
            if (auto helper = std::make_unique<Helper> (i); helper->isStarted())
                helpers.push_back (std::move (helper));

    for (auto& helper : helpers)
        helper->begin (job);

    // The caller's share runs while the helpers work, before run() waits on any of them.
    job.runOnWorker (0);

    for (auto& helper : helpers)
        helper->waitUntilDone();
}

void Tessel_WorkerThreads::stop() { helpers.clear(); }
