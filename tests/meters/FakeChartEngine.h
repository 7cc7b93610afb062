#pragma once

#include <TesselModules.h>

#include <string>
#include <vector>

namespace tessel::test
{
// Stands in for the analysis engine on the builder's side: attaching prepares the
// builder for the engine's rate, size and taps and engages every tap, as the engine does.
struct FakeChartEngine : juce::ZrFftChartEngine
{
    int sampleRate = 44100;
    int fftSize = 2048;
    std::vector<bool> tapsEnabled { true, true };
    juce::ZrFftChartTarget* attached = nullptr;
    std::vector<std::string> calls;

    void attachChart (juce::ZrFftChartTarget& chart) override
    {
        if (&chart == attached)
            return;

        attached = &chart;
        calls.push_back ("attach");
        chart.prepareToDraw (sampleRate, fftSize, (int) tapsEnabled.size());

        for (int tap = 0; tap < (int) tapsEnabled.size(); ++tap)
            chart.setEngagedBus (tap, tapsEnabled[(size_t) tap]);
    }

    void detachChart (juce::ZrFftChartTarget& chart) override
    {
        if (&chart != attached)
            return;

        attached = nullptr;
        calls.push_back ("detach");
    }

    void setTapEnabled (int tap, bool enabled) override
    {
        if (tap < (int) tapsEnabled.size())
            tapsEnabled[(size_t) tap] = enabled;
    }

    void releaseFilterSpectralPlots() override { calls.push_back ("release"); }
};

// Spectra as the engine hands them over: per bus one channel of fftSize / 2 pixel ys.
inline std::vector<juce::AudioBuffer<float>> flatSpectra (int numBuses, int fftSize, float y)
{
    std::vector<juce::AudioBuffer<float>> spectra;

    for (int b = 0; b < numBuses; ++b)
    {
        spectra.emplace_back (1, 2 * fftSize);
        spectra.back().clear();
        juce::FloatVectorOperations::fill (spectra.back().getWritePointer (0), y, fftSize / 2);
    }

    return spectra;
}

// The line-to points of a path, in order (start and closing included).
inline std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::lineTo || it.elementType == juce::Path::Iterator::startNewSubPath)
            points.push_back ({ it.x1, it.y1 });

    return points;
}
} // namespace tessel::test
