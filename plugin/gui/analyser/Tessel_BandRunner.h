#pragma once

#include <TesselModules.h>

#include <memory>
#include <vector>

// Runs one job over several bands at once: the calling thread takes band 0,
// helper threads the others, and run() returns when every band is done. The
// helpers start with the first run and then sleep until the next one, so an
// idle runner wakes nobody. A helper the system would not start is left out,
// and its band with it: a job shares its work among the bands that run.
class Tessel_BandRunner
{
public:
    struct Job
    {
        virtual ~Job() = default;
        virtual void runBand (int band) = 0;
    };

    explicit Tessel_BandRunner (int numHelpers);

    // One helper per core this process may run on beyond the caller's,
    // at most two: painting shares the machine with the audio.
    static int helpersForThisMachine();
    ~Tessel_BandRunner();

    int getNumBands() const noexcept { return numHelpers + 1; }

    void run (Job& job);

    // Ends the helper threads; the next run starts them again.
    void stop();

private:
    class Helper;

    const int numHelpers;
    std::vector<std::unique_ptr<Helper>> helpers;

    JUCE_DECLARE_NON_COPYABLE (Tessel_BandRunner)
};
