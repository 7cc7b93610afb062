#pragma once

#include <TesselModules.h>

#include <memory>
#include <vector>

// Runs one job on several threads at once: the calling thread is worker 0,
// helper threads the others, and run() returns when every worker is done. The
// helpers start with the first run and then sleep until the next one, so
// idle workers wake nobody. A helper the system would not start is left out,
// and its worker number with it: a job shares its work among the workers
// that run.
class Tessel_WorkerThreads
{
public:
    struct Job
    {
        virtual ~Job() = default;
        virtual void runOnWorker (int worker) = 0;
    };

    explicit Tessel_WorkerThreads (int numHelpers);

    // One helper per core this process may run on beyond the caller's,
    // at most two: painting shares the machine with the audio.
    static int helpersForThisMachine();
    ~Tessel_WorkerThreads();

    int getNumWorkers() const noexcept { return numHelpers + 1; }

    void run (Job& job);

    // Ends the helper threads; the next run starts them again.
    void stop();

private:
    class Helper;

    const int numHelpers;
    std::vector<std::unique_ptr<Helper>> helpers;

    JUCE_DECLARE_NON_COPYABLE (Tessel_WorkerThreads)
};
