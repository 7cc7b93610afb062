#pragma once

#include "Tessel_DspFilterStage.h"

// The audition chain: per channel (at most two) a gain ramp for the mute,
// then a high-pass and a low-pass stage. The message thread sets targets and
// publishes them per channel; the audio thread applies them at its next block
// with 20 ms ramps. process() never allocates, locks or waits.
template <typename SampleType>
class Tessel_DspEq
{
    static_assert (std::is_same_v<SampleType, float>, "the audition chain runs on float blocks");

public:
    static constexpr int maxChannels = Tessel_DspFilterStage::maxChannels;
    static constexpr double rampSeconds = 0.02;
    static constexpr double mutedGain = 0.0001; // -80 dB

    Tessel_DspEq();

    // Preparation thread, never during process().
    void prepare (double sampleRate, int samplesPerBlock, int totalInputChannels, int totalOutputChannels);

    // Audio thread.
    void process (juce::AudioBuffer<SampleType>& block) noexcept;
    void updateFilterHpfFunc (int& channel) noexcept { highPass.installSteadyProcessing (channel); }
    void updateFilterLpfFunc (int& channel) noexcept { lowPass.installSteadyProcessing (channel); }

    // Message thread: write a group of targets, then publish it for the channel.
    Tessel_DspFilterStage& getHighPass() noexcept { return highPass; }
    Tessel_DspFilterStage& getLowPass() noexcept { return lowPass; }
    void setMuted (int channel, bool shouldBeMuted) noexcept;
    void publish (int channel) noexcept;

    bool isMuted (int channel) const noexcept;
    int getNumChannels() const noexcept { return channelCount; }
    int getSampleRate() const noexcept { return sampleRate; }

private:
    void applyGain (int channel, SampleType* samples, int numSamples) noexcept;

    int channelCount = -1;
    int sampleRate = 44100;
    std::atomic<bool> pending[maxChannels] {};
    std::atomic<bool> muted[maxChannels] {};
    Tessel_DspRamp gainRamps[maxChannels];
    std::atomic<bool> muteChanged[maxChannels] {};
    Tessel_DspFilterStage highPass { juce::dsp::StateVariableTPTFilterType::highpass, 10.0 };
    Tessel_DspFilterStage lowPass { juce::dsp::StateVariableTPTFilterType::lowpass, 22000.0 };
    juce::AudioBuffer<SampleType> gainBuffers[maxChannels];
};

extern template class Tessel_DspEq<float>;
