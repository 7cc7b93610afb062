#pragma once

#include <core/Main.h>

#include <support/SandboxHome.h>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tessel::bench
{
// The framework, a throw-away HOME (removed at the end) and a HID back end
// that finds nothing, once per process, so no benchmark touches a user's
// presets or a unit on the desk; and the rigs (instances, windows) that the
// benchmarks of a file share.
//
// main() ends it after the last benchmark, before static destruction, as a
// host closes its plug-ins before it unloads them: the framework keeps its
// own registries (objects deleted at shutdown, leak counters, timer thread)
// in function-local statics made after ours, so shutting it down from a
// static destructor frees through registries that are already gone.
class BenchProcess
{
public:
    BenchProcess()
    {
        juce::HidPlatformFactory::install ([] { return std::unique_ptr<juce::HidPlatform>(); });
    }

    ~BenchProcess()
    {
        // The rigs go newest first, while the framework still runs.
        while (! rigs.empty())
            rigs.pop_back();

        home.deleteRecursively();
    }

    // The one Rig of this type, made on first use and kept to the end.
    template <typename Rig>
    Rig& rig()
    {
        for (auto& [type, made] : rigs)
            if (type == typeid (Rig))
                return *static_cast<Rig*> (made.get());

        // Made before it is listed: a rig that asks for another one while it
        // is being made gets it listed first, so it also goes after it.
        auto made = std::make_shared<Rig>();
        auto& madeRig = *made;
        rigs.emplace_back (typeid (Rig), std::move (made));
        return madeRig;
    }

    const juce::File home = tessel::test::makeSandboxHome();

private:
    juce::ScopedJuceInitialiser_GUI juce;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> rigs;
};

inline std::unique_ptr<BenchProcess>& benchProcessSlot()
{
    static std::unique_ptr<BenchProcess> process;
    return process;
}

inline BenchProcess& benchProcess()
{
    auto& process = benchProcessSlot();

    if (process == nullptr)
        process = std::make_unique<BenchProcess>();

    return *process;
}

// Called by main() once the benchmarks have run.
inline void endBenchProcess() { benchProcessSlot().reset(); }

template <typename Rig>
Rig& sharedRig()
{
    return benchProcess().rig<Rig>();
}

// An instance of its own for a benchmark file's rig; the process comes
// first, so the instance also goes before it.
inline std::unique_ptr<TesselPluginInstance> makeBenchInstance()
{
    benchProcess();
    return std::make_unique<TesselPluginInstance>();
}
} // namespace tessel::bench
