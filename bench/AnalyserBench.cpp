#include <benchmark/benchmark.h>

#include <core/Main.h>
#include <gui/analyser/TesselChartView.h>
#include <gui/analyser/Tessel_FilterSpectralPlot.h>
#include <gui/analyser/Tessel_OrderedStroke.h>
#include <analyser/PathPixels.h>

#include "BenchInstance.h"

#include <memory>

// The analyser draws on every display refresh (16.7 ms at 60 Hz), under the
// chart. Goals, on two free cores (the view shares its drawing with a helper
// thread): one frame, from the builder's path function to the painted view,
// ruler and chart above it, within 3 ms at 1332 x 296 (scale 1) and 8 ms at
// 2664 x 788 (scale 2, tallest analyser); the response curve of a connected
// unit recalculated at 8192 bins within 1 ms.
namespace
{
struct AnalyserRig
{
    TesselPluginInstance plugin;
};

TesselPluginInstance& instance() { return tessel::bench::sharedRig<AnalyserRig>().plugin; }

// Spectra as the engine hands them over: per bus one channel of pixel ys,
// uneven like real noise.
std::vector<juce::AudioBuffer<float>> noisySpectra (int numBuses, int fftSize, float height)
{
    juce::Random random (11);
    std::vector<juce::AudioBuffer<float>> spectra;

    for (int b = 0; b < numBuses; ++b)
    {
        spectra.emplace_back (1, 2 * fftSize);
        spectra.back().clear();

        for (int i = 0; i < fftSize / 2; ++i)
            spectra.back().setSample (0, i, height * (0.3f + 0.5f * random.nextFloat()));
    }

    return spectra;
}

void AnalyserFrame (benchmark::State& state)
{
    const auto scale = (int) state.range (0);
    const auto width = 1332 * scale;
    const auto height = (int) state.range (1);
    auto& hub = instance().paramsManager;
    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, (double) scale);

    // Two taps of stereo, as the instance prepares them.
    instance().prepareToPlay (48000.0, 512);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    TesselChartView view (hub, instance().fftProcessor);
    view.setSize (width, height);
    view.setVisible (true);

    auto& builder = view.getAnalyserView().getChartBuilder();
    builder.prepareToDraw (48000, 2048, 2);
    builder.setEngagedBus (0, true);
    builder.setEngagedBus (1, true);
    const auto spectra = noisySpectra (2, 2048, (float) height);

    juce::Image image (juce::Image::ARGB, width, height, true);

    for (auto _ : state)
    {
        builder.drawFrame (spectra);
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
    }

    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.0);
    instance().releaseResources();
}

// The output spectrum's outline, the costliest layer of a frame: stroked in
// one piece (0) or with its lines in order (1), at scale 2.
void SpectrumStroke (benchmark::State& state)
{
    constexpr int width = 2664, height = 788;
    const auto spectrum = tessel::test::jaggedSpectrum (width, height);
    const juce::PathStrokeType type (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Image image (juce::Image::ARGB, width, height, true);
    Tessel_OrderedStroke ordered;

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xD9969696));

        if (state.range (0) == 0)
            g.strokePath (spectrum, type);
        else
            ordered.stroke (g, spectrum, type);

        benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
    }
}

void ResponseRecalculation (benchmark::State& state)
{
    auto circuits = std::make_shared<Tessel_ResponseCircuits>();
    circuits->setEngaged (0, true);
    circuits->setEngaged (1, true);
    circuits->setLeaves (0, { { PassiveEqLeaf::loBoostPot, 19891.0f }, { PassiveEqLeaf::hiBoostPotShunt, 19891.0f } });

    Tessel_FilterSpectralPlot plot (circuits);
    plot.prepareToPlot (48000.0, (int) state.range (0), 2);

    for (auto _ : state)
    {
        plot.recalculatePlotGraph (plot.curves, plot.auxBlocks);
        benchmark::DoNotOptimize (plot.getCurve (0)[100]);
    }
}
} // namespace

BENCHMARK (AnalyserFrame)->Args ({ 1, 296 })->Args ({ 2, 788 })->Unit (benchmark::kMillisecond);
BENCHMARK (SpectrumStroke)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (ResponseRecalculation)->Arg (8192)->Unit (benchmark::kMicrosecond);
