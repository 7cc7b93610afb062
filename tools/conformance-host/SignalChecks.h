#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace tessel::host
{
// A signal that tells channels apart and never rests on zero: a tone per
// channel at -6 dBFS with a little noise, continuing across blocks.
inline void fillTestSignal (juce::AudioBuffer<float>& buffer, juce::int64 firstSample, double sampleRate)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        juce::Random noise (firstSample * 31 + ch);
        const auto hz = 997.0 * (ch + 1);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto t = (double) (firstSample + i) / sampleRate;
            const auto tone = 0.5 * std::sin (juce::MathConstants<double>::twoPi * hz * t);
            buffer.setSample (ch, i, (float) (tone + 0.01 * (noise.nextDouble() - 0.5)));
        }
    }
}

// Samples the host must never receive: NaN, infinity, and subnormals (a
// filter decaying into them costs CPU in bursts and hides a missing flush).
struct SignalFaults
{
    int nonFinite = 0;
    int subnormal = 0;

    bool any() const noexcept { return nonFinite + subnormal > 0; }
};

inline SignalFaults findFaults (const juce::AudioBuffer<float>& buffer, int numChannels)
{
    SignalFaults faults;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = buffer.getSample (ch, i);

            if (! std::isfinite (x))
                ++faults.nonFinite;
            else if (std::fpclassify (x) == FP_SUBNORMAL)
                ++faults.subnormal;
        }
    }

    return faults;
}

// The first sample where the two differ, or -1 when they are identical.
inline int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int numChannels)
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return i;

    return -1;
}
} // namespace tessel::host
