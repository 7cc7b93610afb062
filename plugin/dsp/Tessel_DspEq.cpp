/*
 * Runs the audition chain for each channel in turn: a mute gain ramp, then the high-pass and
 * low-pass stages. The message thread writes mute and filter targets, then sets the channel's
 * pending flag through publish. At the start of each block, process takes that flag and only then
 * moves the ramps toward the new targets, so a group of targets is picked up together. prepare
 * must run before process: until then channelCount is -1 and process touches no channel.
 */
#include "Tessel_DspEq.h"
#include "Tessel_DspChannels.h"

namespace
{
using TesselDspChannels::at;
} // namespace

template <typename SampleType>
Tessel_DspEq<SampleType>::Tessel_DspEq()
{
    // Gains stand still at unity, so an unprepared or unmuted channel passes unchanged.
    for (auto& ramp : gainRamps)
        ramp.reset (1.0);
}

template <typename SampleType>
void Tessel_DspEq<SampleType>::prepare (double sampleRateIn, int samplesPerBlock, int totalInputChannels, int totalOutputChannels)
{
    // A rate below 1 Hz cannot be filtered: nothing is processed then.
    if (! (sampleRateIn >= 1.0 && sampleRateIn < 1.0e7))
    {
        // A NaN rate also fails the test. With zero channels, process leaves every block
        // untouched.
        channelCount = 0;
        return;
    }

    // Truncated, so 44100.9 becomes 44100, and the ramp step count below is derived from this
    // whole-number rate.
    sampleRate = (int) sampleRateIn;
    // The wider of the two layouts, clamped to 0..2: one input and two outputs prepare 2 channels.
    channelCount = juce::jlimit (0, maxChannels, std::max (totalInputChannels, totalOutputChannels));
    // At 48000 Hz this gives 960 samples for each 20 ms ramp.
    const int steps = (int) (sampleRate * rampSeconds);
    const int blockLength = std::max (1, samplesPerBlock);

    for (int channel = 0; channel < channelCount; ++channel)
    {
        const auto c = at (channel);

        // Start where the targets already stand, so a re-preparation during an
        // audition neither lets a muted channel through nor drops the filters.
        gainRamps[c].setStepsToTarget (steps);
        gainRamps[c].reset (muted[c].load() ? mutedGain : 1.0);
        // One prepared block of ramp values per channel, so applyGain never allocates.
        gainBuffers[c].setSize (1, blockLength);
        gainBuffers[c].clear();

        highPass.prepare (channel, sampleRate, blockLength, steps);
        lowPass.prepare (channel, sampleRate, blockLength, steps);
    }
}

template <typename SampleType>
void Tessel_DspEq<SampleType>::setMuted (int channel, bool shouldBeMuted) noexcept
{
    // Channels outside 0..1 are ignored; the mute is heard only after publish for the channel.
    if (! Tessel_DspFilterStage::isChannel (channel))
        return;

    muted[at (channel)].store (shouldBeMuted);
    muteChanged[at (channel)].store (true);
}

template <typename SampleType>
void Tessel_DspEq<SampleType>::publish (int channel) noexcept
{
    if (Tessel_DspFilterStage::isChannel (channel))
        pending[at (channel)].store (true);
}

template <typename SampleType>
bool Tessel_DspEq<SampleType>::isMuted (int channel) const noexcept
{
    // Reports the mute asked for, not how far the gain ramp has moved.
    return Tessel_DspFilterStage::isChannel (channel) && muted[at (channel)].load();
}

template <typename SampleType>
void Tessel_DspEq<SampleType>::process (juce::AudioBuffer<SampleType>& block) noexcept
{
    const int numSamples = block.getNumSamples();
    const int channels = std::min (channelCount, block.getNumChannels());

    for (int channel = 0; channel < channels; ++channel)
    {
        const auto c = at (channel);

        // Cutoff changes are applied before mode changes, and mute is retargeted only under a
        // publish.
        if (pending[c].exchange (false))
        {
            highPass.applyCutoffChange (channel);
            lowPass.applyCutoffChange (channel);
            highPass.applyModeChange (channel);
            lowPass.applyModeChange (channel);

            if (muteChanged[c].exchange (false))
                gainRamps[c].setTarget (muted[c].load() ? mutedGain : 1.0);
        }

        // Per channel the order is gain, then high-pass, then low-pass.
        auto* samples = block.getWritePointer (channel);
        applyGain (channel, samples, numSamples);
        highPass.process (samples, numSamples, channel);
        lowPass.process (samples, numSamples, channel);
    }
}

template <typename SampleType>
void Tessel_DspEq<SampleType>::applyGain (int channel, SampleType* samples, int numSamples) noexcept
{
    auto& ramp = gainRamps[at (channel)];

    // A still ramp at unity costs nothing; a still mute multiplies by its constant gain.
    if (! ramp.isMoving())
    {
        if (ramp.getCurrentValue() != 1.0)
            juce::FloatVectorOperations::multiply (samples, (SampleType) ramp.getCurrentValue(), numSamples);
        return;
    }

    // A block longer than the prepared one is taken in pieces the buffer holds.
    auto* gains = gainBuffers[at (channel)].getWritePointer (0);
    const int capacity = gainBuffers[at (channel)].getNumSamples();

    // A 1000-sample block with a 512-sample buffer runs as 512 and then 488.
    for (int start = 0; start < numSamples; start += capacity)
    {
        const int n = std::min (capacity, numSamples - start);
        ramp.render (gains, n);
        juce::FloatVectorOperations::multiply (samples + start, gains, n);
    }
}

template class Tessel_DspEq<float>;
