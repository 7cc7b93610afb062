#include <benchmark/benchmark.h>

#include <core/Main.h>
#include <gui/editor/ChannelPanelTexture.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

#include "BenchInstance.h"

namespace
{
struct WindowRig
{
    TesselPluginInstance instance;
};

// One plug-in instance on this thread, which is the message thread; no
// USB device is looked for.
TesselPluginInstance& benchInstance() { return tessel::bench::sharedRig<WindowRig>().instance; }

std::unique_ptr<TesselAudioProcessorEditor> openWindow()
{
    auto& instance = benchInstance();
    return std::make_unique<TesselAudioProcessorEditor> (instance, instance.paramsManager);
}
} // namespace

// The first window of a process draws the shared texture (goal with every
// part in place: 300 ms).
static void BM_EditorFirstOpening (benchmark::State& state)
{
    benchInstance();

    for (auto _ : state)
    {
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();

        auto editor = openWindow();
        benchmark::DoNotOptimize (editor.get());
    }
}
BENCHMARK (BM_EditorFirstOpening)->Unit (benchmark::kMillisecond);

// The very first window of a process also loads the fonts, starts the
// desktop and draws every widget image, which only a fresh process shows:
// each iteration runs the opening above once in a new copy of this program
// and takes that process's CPU time (goal: 300 ms).
static void BM_EditorColdOpening (benchmark::State& state)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const juce::StringArray command { self, "--benchmark_filter=^BM_EditorFirstOpening$",
                                      "--benchmark_min_time=0.000001", "--benchmark_format=csv" };

    for (auto _ : state)
    {
        juce::ChildProcess child;

        if (! child.start (command, juce::ChildProcess::wantStdOut))
        {
            state.SkipWithError ("could not start the benchmark again");
            return;
        }

        // Its result line reads name,iterations,real_time,cpu_time,...
        double cpuMs = -1.0;
        for (const auto& line : juce::StringArray::fromLines (child.readAllProcessOutput()))
            if (line.startsWith ("\"BM_EditorFirstOpening\","))
                cpuMs = juce::StringArray::fromTokens (line, ",", "\"")[3].getDoubleValue();

        if (cpuMs <= 0.0)
        {
            state.SkipWithError ("the opening reported no time");
            return;
        }

        state.SetIterationTime (cpuMs / 1000.0);
    }
}
BENCHMARK (BM_EditorColdOpening)->UseManualTime()->Iterations (8)->Unit (benchmark::kMillisecond);

// A later window finds the texture in the cache (goal: 100 ms).
static void BM_EditorLaterOpening (benchmark::State& state)
{
    auto keepTexture = ChannelPanelTexture::getOrMake (TesselWindowLayout::designWidth, TesselWindowLayout::panelHeight);

    for (auto _ : state)
    {
        auto editor = openWindow();
        benchmark::DoNotOptimize (editor.get());
    }
}
BENCHMARK (BM_EditorLaterOpening)->Unit (benchmark::kMillisecond);

// One step of the resize grip at scale 1 or 2 (goals: 30 ms and 80 ms), and
// optionally the drawing of the whole window at its new size, as the next
// frame does on screen.
static void scaleFactorSteps (benchmark::State& state, bool paintEachStep)
{
    auto& hub = benchInstance().paramsManager;
    const auto base = (double) state.range (0) / 100.0;
    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, base);
    auto editor = openWindow();
    bool up = false;

    for (auto _ : state)
    {
        up = ! up;
        hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, up ? base - 0.01 : base);

        if (paintEachStep)
        {
            juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), false);
            juce::Graphics g (frame);
            editor->paintEntireComponent (g, false);
            benchmark::DoNotOptimize (frame.getPixelData());
        }
    }

    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.0);
}

static void BM_ScaleFactorStep (benchmark::State& state) { scaleFactorSteps (state, false); }
BENCHMARK (BM_ScaleFactorStep)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

static void BM_ScaleFactorStepAndPaint (benchmark::State& state) { scaleFactorSteps (state, true); }
BENCHMARK (BM_ScaleFactorStepAndPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
