/*
 * Prepares, for each channel, an angular-frequency table and a curve buffer sized to the FFT. On
 * each recalculation it asks the shared circuits to evaluate the response, converts the result to
 * decibels, adds the channel gain and negates it. ploterInit must run first, since
 * recalculatePlotGraph only works on channels and counts it recorded in graphs.
 */
#include "Tessel_FilterSpectralPlot.h"

Tessel_FilterSpectralPlot::Tessel_FilterSpectralPlot (std::shared_ptr<Tessel_ResponseCircuits> shared)
    : circuits (std::move (shared))
{
}

int Tessel_FilterSpectralPlot::ploterInit (double sampleRate, int fftSize, std::vector<juce::MemoryBlock>& curveBlocks,
                                           std::vector<juce::MemoryBlock>& frequencyBlocks)
{
    // A size or rate that cannot be analysed keeps what was prepared before,
    // and the engine then adds nothing.
    if (fftSize <= 0 || ! (juce::roundToInt (sampleRate) > 0))
        return 0;

    preparedSampleRate = sampleRate;
    preparedSize = fftSize;

    const auto channels = std::min (curveBlocks.size(), frequencyBlocks.size());

    for (size_t c = 0; c < channels; ++c)
    {
        // A unit has at most two channels; further ones get no curve.
        if (c >= graphs.size())
        {
            // Resetting leaves the block empty, so recalculatePlotGraph finds zero floats in it
            // and skips the channel.
            curveBlocks[c].reset();
            continue;
        }

        curveBlocks[c].setSize ((size_t) fftSize * sizeof (float));
        frequencyBlocks[c].setSize ((size_t) fftSize * sizeof (float));

        auto* omegas = static_cast<float*> (frequencyBlocks[c].getData());
        const auto rate = (float) sampleRate;

        for (int n = 0; n < fftSize; ++n)
            omegas[n] = 2.0f * ((float) n * rate / (float) fftSize) * juce::MathConstants<float>::pi;

        graphs[c] = { 0, (int) sampleRate, fftSize, static_cast<float*> (curveBlocks[c].getData()), omegas };
    }

    return fftSize;
}

void Tessel_FilterSpectralPlot::recalculatePlotGraph (std::vector<juce::MemoryBlock>& curveBlocks,
                                                      std::vector<juce::MemoryBlock>& frequencyBlocks)
{
    const auto channels = std::min ({ curveBlocks.size(), frequencyBlocks.size(), graphs.size() });

    for (size_t c = 0; c < channels; ++c)
    {
        auto& block = curveBlocks[c];
        // The count is limited by what both blocks actually hold, so a resized or reset block
        // never gets read past its end.
        const auto held = (int) std::min (block.getSize(), frequencyBlocks[c].getSize()) / (int) sizeof (float);
        const auto count = std::min (graphs[c].count, held);

        if (count <= 0)
            continue;

        auto* values = static_cast<float*> (block.getData());

        if (! circuits->isEngaged ((int) c))
        {
            juce::FloatVectorOperations::clear (values, count);
            continue;
        }

        auto graph = graphs[c];
        // The pointers are taken from the blocks again each time, because setSize may have moved
        // their memory since ploterInit.
        graph.values = values;
        graph.omegas = static_cast<const float*> (frequencyBlocks[c].getData());
        graph.count = count;

        juce::FloatVectorOperations::fill (values, 1.0f, count);
        circuits->evaluate ((int) c, graph);

        const auto gain = circuits->getGain ((int) c);

        for (int n = 0; n < count; ++n)
        {
            const auto m = values[n];
            // For example, a magnitude of 0.1 becomes -20 dB before the gain is added. Zero,
            // negative or non-finite results fall back to silenceDecibels.
            const auto db = m > 0.0f ? 20.0f * std::log10 (m) : silenceDecibels;
            values[n] = (std::isfinite (db) ? db : silenceDecibels) + gain;
        }

        juce::FloatVectorOperations::negate (values, values, count);
    }
}
