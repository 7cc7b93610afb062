#include <benchmark/benchmark.h>

#include <core/Main.h>
#include <gui/analyser/view/TesselChartView.h>
#include <gui/analyser/response/Tessel_FilterSpectralPlot.h>
#include <gui/analyser/painter/Tessel_OrderedStroke.h>
#include <analyser/PathPixels.h>
#include <support/InvalidatedArea.h>

#include "BenchInstance.h"

#include <memory>

// The analyser draws on every display refresh (16.7 ms at 60 Hz), under the
// chart. Goals, on two free cores (the view shares its drawing with a helper
// thread): one frame, from the builder's path function to the painted view,
// ruler and chart above it, within 3 ms at 1332 x 296 (scale 1) and 8 ms at
// 2664 x 788 (scale 2, tallest analyser); a pointer move over a still
// analyser, from the chart's mouse event to the painted view, readout and
// chart, within 2.5 ms at scale 2, and no more over a steady one; the
// response curve of a connected unit recalculated at 8192 bins within 1 ms.
namespace
{
struct AnalyserRig
{
    TesselPluginInstance plugin;
};

TesselPluginInstance& instance() { return tessel::bench::sharedRig<AnalyserRig>().plugin; }

// Spectra as the engine hands them over: per bus one channel of pixel ys,
// uneven like real noise.
std::vector<juce::AudioBuffer<float>> noisySpectra (int numBuses, int fftSize, float height, juce::int64 seed)
{
    juce::Random random (seed);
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

// The chart view with both spectra shown, at the window's size for a scale.
struct AnalyserScreen
{
    AnalyserScreen (int scale, int height) : width (1332 * scale)
    {
        hub().setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, (double) scale);

        // Two taps of stereo, as the instance prepares them.
        instance().prepareToPlay (48000.0, 512);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        view = std::make_unique<TesselChartView> (hub(), instance().fftProcessor);
        view->setSize (width, height);
        view->setVisible (true);

        auto& builder = getBuilder();
        builder.prepareToDraw (48000, 2048, 2);
        builder.setEngagedBus (0, true);
        builder.setEngagedBus (1, true);
    }

    ~AnalyserScreen()
    {
        view.reset();
        hub().setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.0);
        instance().releaseResources();
    }

    static TesselParamsManager& hub() { return instance().paramsManager; }
    juce::ZrFftChartBuilder& getBuilder() { return view->getAnalyserView().getChartBuilder(); }

    void paint (juce::Image& image, const juce::RectangleList<int>& area)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        view->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (width / 2, image.getHeight() / 2));
    }

    void paint (juce::Image& image) { paint (image, view->getLocalBounds()); }

    const int width;
    std::unique_ptr<TesselChartView> view;
};

void AnalyserFrame (benchmark::State& state)
{
    AnalyserScreen screen ((int) state.range (0), (int) state.range (1));
    auto& builder = screen.getBuilder();
    const auto height = screen.view->getHeight();

    // Two sets taken in turn, so the spectra move on every frame.
    const auto spectra = noisySpectra (2, 2048, (float) height, 11);
    const auto nextSpectra = noisySpectra (2, 2048, (float) height, 12);
    juce::Image image (juce::Image::ARGB, screen.width, height, true);
    bool odd = false;

    for (auto _ : state)
    {
        builder.drawFrame ((odd = ! odd) ? spectra : nextSpectra);
        screen.paint (image);
    }
}

// The spectra a tiny bit louder: the shown curves move by less than any
// change one could see.
std::vector<juce::AudioBuffer<float>> nudged (std::vector<juce::AudioBuffer<float>> spectra, float pixels)
{
    for (auto& spectrum : spectra)
        juce::FloatVectorOperations::add (spectrum.getWritePointer (0), -pixels, spectrum.getNumSamples());

    return spectra;
}

// The pointer moving over the chart while the spectra stand still (0) or
// hold steady, refreshed between moves by less than the shown curves'
// tolerance (1): only the readout changes. Painted is what the move asked
// for, as a window repaints.
void AnalyserCursorRepaint (benchmark::State& state)
{
    AnalyserScreen screen ((int) state.range (0), (int) state.range (1));
    auto& builder = screen.getBuilder();
    const auto height = screen.view->getHeight();
    const auto spectra = noisySpectra (2, 2048, (float) height, 11);
    const auto steady = state.range (2) != 0;
    const auto louder = nudged (spectra, 0.5f * Tessel_ShownPaths::tolerancePx);
    bool odd = false;

    for (int frame = 0; frame < 30; ++frame)
        builder.drawFrame (spectra);

    auto& panel = screen.view->getChartPanel();
    const auto move = [&panel] (float x, float y) {
        const juce::Point<float> at (x, y);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(), 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &panel, &panel, now, at, now, 0, false);
    };

    auto* invalidated = new tessel::test::InvalidatedArea (screen.view->getLocalBounds());
    screen.view->setCachedComponentImage (invalidated);

    juce::Image image (juce::Image::ARGB, screen.width, height, true);
    panel.mouseEnter (move (100.0f, 50.0f));
    screen.paint (image);
    invalidated->take();
    float x = 100.0f;

    for (auto _ : state)
    {
        x = x > (float) screen.width - 100.0f ? 100.0f : x + 7.0f;

        // The refresh runs at the display's rate whether the pointer moves or
        // not: it is not part of what a move costs.
        if (steady)
        {
            state.PauseTiming();
            screen.view->getAnalyserView().showFrame ((odd = ! odd) ? louder : spectra);
            state.ResumeTiming();
        }

        panel.mouseMove (move (x, 0.4f * (float) height));
        screen.paint (image, invalidated->take());
    }

    panel.mouseExit (move (x, 0.4f * (float) height));
    screen.view->setCachedComponentImage (nullptr);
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
BENCHMARK (AnalyserCursorRepaint)
    ->Args ({ 1, 296, 0 })
    ->Args ({ 2, 788, 0 })
    ->Args ({ 1, 296, 1 })
    ->Args ({ 2, 788, 1 })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (SpectrumStroke)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (ResponseRecalculation)->Arg (8192)->Unit (benchmark::kMicrosecond);
