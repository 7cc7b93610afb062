#pragma once

#include <dsp/Tessel_DspEq.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

// Drives the audition chain with real blocks and measures what comes out.
namespace tessel::test
{
constexpr double pi = 3.141592653589793;

// Runs `seconds` of the signal through the chain in blocks; returns every
// output sample of one channel. The signal gets (channel, sample index).
inline std::vector<float> runChain (Tessel_DspEq<float>& chain, int numChannels, double sampleRate,
                                    double seconds, int blockSize, int channel,
                                    const std::function<float (int, long)>& signal,
                                    const std::function<void (long)>& beforeBlock = {})
{
    const long total = (long) (seconds * sampleRate);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    std::vector<float> out;
    out.reserve ((size_t) total);

    for (long start = 0; start < total; start += blockSize)
    {
        if (beforeBlock)
            beforeBlock (start);

        const int n = (int) std::min<long> (blockSize, total - start);
        block.setSize (numChannels, n, false, false, true);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                block.setSample (c, i, signal (c, start + i));

        chain.process (block);

        for (int i = 0; i < n; ++i)
            out.push_back (block.getSample (channel, i));
    }

    return out;
}

inline std::function<float (int, long)> sine (double hz, double sampleRate, float amplitude = 1.0f)
{
    return [=] (int, long n) { return amplitude * (float) std::sin (2.0 * pi * hz * (double) n / sampleRate); };
}

// Gain in dB of the last `tail` samples against a sine of the given amplitude.
inline double tailGainDb (const std::vector<float>& out, size_t tail, float amplitude = 1.0f)
{
    double sum = 0.0;
    for (size_t i = out.size() - tail; i < out.size(); ++i)
        sum += (double) out[i] * out[i];

    const double rms = std::sqrt (sum / (double) tail);
    return 20.0 * std::log10 (rms / (amplitude / std::sqrt (2.0)));
}

// Closed-form magnitude of the chain's sections: a second-order Butterworth
// section under the bilinear transform with the cutoff prewarped, which is
// what a TPT state-variable section at resonance 1/sqrt 2 computes.
inline double butterworthDb (bool highPass, double cutoff, double hz, double sampleRate, int sections)
{
    const double w = std::tan (pi * hz / sampleRate) / std::tan (pi * cutoff / sampleRate);
    const std::complex<double> s (0.0, w);
    const auto h = (highPass ? s * s : std::complex<double> (1.0)) / (s * s + std::sqrt (2.0) * s + 1.0);
    return sections * 20.0 * std::log10 (std::abs (h));
}
} // namespace tessel::test
