/*
 * Lays one sample point per pixel column at evenly spaced log frequencies and keeps their angular
 * frequencies. evaluate resets the magnitudes to unity and hands the points to the passive EQ
 * model, then converts each result into dB, sending undrawable magnitudes to floorDb.
 */
#include "CurvePointGrid.h"

#include <cmath>

void CurvePointGrid::setup (juce::Range<float> frequencyRange, int width)
{
    // A negative width counts as zero, which leaves the grid empty.
    const auto n = (size_t) juce::jmax (0, width);
    frequencies.resize (n);
    omegas.resize (n);
    magnitudes.resize (n);

    // Whole hertz at the ends; the step divides by N, so the last point lies
    // one step below the top of the axis.
    lowHz = (int) frequencyRange.getStart();
    highHz = (int) frequencyRange.getEnd();

    if (n == 0)
        return;

    const float logLow = std::log10 ((float) lowHz);
    // For 20 Hz to 20 kHz across 100 columns, each step is 0.03 decades, so the last point lands
    // near 18.7 kHz.
    const float step = (std::log10 ((float) highHz) - logLow) / (float) n;
    constexpr float twoPi = 2.0f * 3.14159274f;

    for (size_t i = 0; i < n; ++i)
    {
        frequencies[i] = std::pow (10.0f, logLow + (float) i * step);
        omegas[i] = twoPi * frequencies[i];
    }
}

float CurvePointGrid::toDecibels (float magnitude) noexcept
{
    if (magnitude == 0.0f)
        return floorDb;

    const float level = 20.0f * std::log10 (magnitude);
    // A negative magnitude gives NaN from the logarithm and ends up at floorDb too.
    return std::isnan (level) ? floorDb : level;
}

void CurvePointGrid::evaluate (const PassiveEqModel& model, float* levelsDb)
{
    // Every point starts again at unity, so nothing from the last evaluation carries over.
    std::fill (magnitudes.begin(), magnitudes.end(), 1.0f);

    PassiveEqGraphData graph;
    graph.lowFrequency = lowHz;
    graph.highFrequency = highHz;
    graph.count = size();
    graph.values = magnitudes.data();
    graph.omegas = omegas.data();
    applyPassiveEqToGraphData (graph, model);

    // levelsDb must have room for size() floats.
    for (size_t i = 0; i < magnitudes.size(); ++i)
        levelsDb[i] = toDecibels (magnitudes[i]);
}
