#include <benchmark/benchmark.h>

#include "BenchInstance.h"

#include <support/MessageThread.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// A host change after a quiet spell, from the host's thread until the hub's
// listener has it on the message thread: how late an automated switch on a
// bar line reaches the unit after a quiet passage. The goal is 10 ms.
struct HostChangeArrival : juce::ZrParamsManager::AutomatableParamListener
{
    using AutomatableParamListener::paramValueChanged;

    void paramValueChanged (int, float) override { arrivedMs.store (juce::Time::getMillisecondCounterHiRes()); }

    std::atomic<double> arrivedMs { 0.0 };
};

// At least a second of quiet, then a change at a moment of its own, so
// that the changes fall anywhere between two of a slow poll's looks.
constexpr auto quietSpell = 1000ms;
constexpr int spreadMs = 100;

void HostChangeLatency (benchmark::State& state)
{
    auto instance = tessel::bench::makeBenchInstance();
    auto& hub = instance->paramsManager;
    auto* param = hub.getDawParameter (ParamData::gainCh1);

    HostChangeArrival arrival;
    hub.addParamListener (&arrival, ParamData::gainCh1, juce::ZrParamsManager::registerSilently);

    std::vector<double> latenciesMs;
    auto value = 0.25f;
    juce::Random random (38);

    for (auto _ : state)
    {
        tessel::test::pumpFor (quietSpell + std::chrono::milliseconds (random.nextInt (spreadMs)));
        arrival.arrivedMs.store (0.0);
        value = 1.0f - value;

        double setMs = 0.0;
        std::thread host ([&setMs, param, value] {
            setMs = juce::Time::getMillisecondCounterHiRes();
            param->setValue (value);
        });

        tessel::test::pumpUntil ([&] { return arrival.arrivedMs.load() > 0.0; }, 1s);
        host.join();

        const auto latencyMs = arrival.arrivedMs.load() > 0.0 ? arrival.arrivedMs.load() - setMs : 1000.0;
        latenciesMs.push_back (latencyMs);
        state.SetIterationTime (latencyMs / 1000.0);
    }

    hub.removeParamListener (&arrival, ParamData::gainCh1);
    instance.reset();
    tessel::test::drainMessages();

    std::sort (latenciesMs.begin(), latenciesMs.end());
    state.counters["median_ms"] = latenciesMs[latenciesMs.size() / 2];
    state.counters["worst_ms"] = latenciesMs.back();
}
} // namespace

BENCHMARK (HostChangeLatency)->UseManualTime()->Iterations (11)->Unit (benchmark::kMillisecond);
