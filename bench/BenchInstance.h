#pragma once

#include <core/Main.h>

#include "../tests/support/SandboxHome.h"

#include <memory>

namespace tessel::bench
{
// The framework, a throw-away HOME (removed at exit) and a HID back end that
// finds nothing, once per process, so no benchmark touches a user's presets
// or a unit on the desk.
struct BenchProcess
{
    BenchProcess()
    {
        juce::HidPlatformFactory::install ([] { return std::unique_ptr<juce::HidPlatform>(); });
    }

    ~BenchProcess() { home.deleteRecursively(); }

    juce::File home = tessel::test::makeSandboxHome();
    juce::ScopedJuceInitialiser_GUI juce;
};

inline BenchProcess& benchProcess()
{
    static BenchProcess process;
    return process;
}

// An instance of its own for a benchmark file; made after the process
// setup, so it also goes before it at exit.
inline std::unique_ptr<TesselPluginInstance> makeBenchInstance()
{
    benchProcess();
    return std::make_unique<TesselPluginInstance>();
}
} // namespace tessel::bench
