#include <benchmark/benchmark.h>

#include <core/StateTreeReader.h>

#include "BenchInstance.h"

#include <memory>

namespace
{
// One instance and the state it saves: 32 snapshots and the settings, the
// size a host project keeps; the same bytes as a preset file.
struct StateRig
{
    StateRig()
    {
        instance->getStateInformation (state);
        presetFile = tessel::bench::benchProcess().home.getChildFile ("bench.zrrp");
        presetFile.replaceWithData (state.getData(), state.getSize());
    }

    static StateRig& get() { return tessel::bench::sharedRig<StateRig>(); }

    std::unique_ptr<TesselPluginInstance> instance = tessel::bench::makeBenchInstance();
    juce::MemoryBlock state;
    juce::File presetFile;
};

void StateSave (benchmark::State& state)
{
    auto& rig = StateRig::get();
    juce::MemoryBlock written;

    for (auto _ : state)
    {
        rig.instance->getStateInformation (written);
        benchmark::DoNotOptimize (written.getData());
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) rig.state.getSize());
}

void StateRead (benchmark::State& state)
{
    auto& rig = StateRig::get();

    for (auto _ : state)
        benchmark::DoNotOptimize (TesselStateTreeReader::read (rig.state.getData(), rig.state.getSize()));

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) rig.state.getSize());
}

// The host's restore: read, every snapshot and setting taken, the selected
// snapshot applied with its notifications.
void StateRestore (benchmark::State& state)
{
    auto& rig = StateRig::get();

    for (auto _ : state)
        rig.instance->setStateInformation (rig.state.getData(), (int) rig.state.getSize());

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) rig.state.getSize());
}

void PresetFileLoad (benchmark::State& state)
{
    auto& rig = StateRig::get();

    for (auto _ : state)
        rig.instance->getPresetManager().loadPresetFromFile (rig.presetFile);
}
} // namespace

BENCHMARK (StateSave)->Unit (benchmark::kMicrosecond);
BENCHMARK (StateRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (StateRestore)->Unit (benchmark::kMicrosecond);
BENCHMARK (PresetFileLoad)->Unit (benchmark::kMicrosecond);
