/*
 * Times how long the chart builder takes to build both taps' display paths for one refresh. The
 * input is two random spectra, and the engine only attaches the chart, preparing it once and
 * engaging both buses.
 */
#include <benchmark/benchmark.h>

#include <TesselModules.h>

namespace
{
// The engine side of the attachment, with no analysis behind it.
struct IdleEngine : juce::ZrFftChartEngine
{
    juce::ZrFftChartTarget* attached = nullptr;

    void attachChart (juce::ZrFftChartTarget& chart) override
    {
        // Attaching the same chart again changes nothing, so prepareToDraw runs once per chart.
        if (&chart == attached)
            return;

        attached = &chart;
        chart.prepareToDraw (48000, 16384, 2);
        chart.setEngagedBus (0, true);
        chart.setEngagedBus (1, true);
    }

    void detachChart (juce::ZrFftChartTarget& chart) override
    {
        if (&chart == attached)
            attached = nullptr;
    }

    void setTapEnabled (int, bool) override {}
    void releaseFilterSpectralPlots() override {}
};
} // namespace

// Both taps' paths for one display refresh, from 16384-point spectra.
static void buildBothTapPaths (benchmark::State& state)
{
    IdleEngine engine;
    juce::ZrFftChartBuilder builder (engine);
    builder.setFrequencyRange (10.0f, 35000.0f);
    builder.setLevelRange (-80.0f, 0.0f);
    builder.setTilt (3.0f);
    builder.setSpeed (0.75f);
    // The chart width is the benchmark argument, 1332 or 2664.
    builder.setBounds ({ 0.0f, 0.0f, (float) state.range (0), 600.0f });
    builder.updateBounds();
    engine.attachChart (builder);

    juce::Random random (1);
    std::vector<juce::AudioBuffer<float>> spectra;

    for (int bus = 0; bus < 2; ++bus)
    {
        // Each buffer holds 2·16384 samples; only the first 8192 are filled, with values from 100
        // to 400.
        spectra.emplace_back (1, 2 * 16384);
        for (int k = 0; k < 8192; ++k)
            spectra.back().setSample (0, k, 100.0f + 300.0f * random.nextFloat());
    }

    builder.drawFrame (spectra); // maps the bins once, as the first refresh does

    for (auto _ : state)
    {
        builder.drawFrame (spectra);
        // Reading path 1's bounds keeps the frame's work observable.
        benchmark::DoNotOptimize (builder.getPath (1).getBounds());
    }
}

BENCHMARK (buildBothTapPaths)->Arg (1332)->Arg (2664)->Unit (benchmark::kMicrosecond);
