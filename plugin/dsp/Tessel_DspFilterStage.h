#pragma once

#include <TesselModules.h>
#include "Tessel_DspRamp.h"

#include <atomic>

// One stage of the audition chain (all high-pass or all low-pass) for up to
// two channels: a 12 dB/oct section, optionally followed by a second one for
// 24 dB/oct. Cutoff and section count change through 20 ms ramps that blend
// the dry, one-section and two-section signals, so a band can be switched in
// and out without a click.
//
// The message thread writes targets (value, then its changed flag); the
// audio thread takes them in applyCutoffChange / applyModeChange.
class Tessel_DspFilterStage
{
public:
    static constexpr int maxChannels = 2;
    static constexpr bool isChannel (int channel) noexcept { return channel >= 0 && channel < maxChannels; }

    // 0 off (audio unchanged), 1 one section, 2 two sections.
    enum Mode : int
    {
        off = 0,
        oneSection = 1,
        twoSections = 2
    };

    Tessel_DspFilterStage (juce::dsp::StateVariableTPTFilterType type, double initialCutoffHz);

    // Message thread. Channels outside 0..1 are ignored.
    void setCutoff (int channel, double hz) noexcept;
    void setMode (int channel, int mode) noexcept;
    double getCutoff (int channel) const noexcept;
    int getMode (int channel) const noexcept;

    // Preparation: stands every ramp still at the targets asked for (cutoff kept
    // inside 5 Hz .. 0.49 x sample rate) and clears the sections.
    void prepare (int channel, int sampleRate, int samplesPerBlock, int rampSteps);

    // Audio thread.
    void applyCutoffChange (int channel) noexcept;
    void applyModeChange (int channel) noexcept;
    void process (float* samples, int numSamples, int channel) noexcept;

    // Installs the steady processing of the mode the blend has reached.
    void installSteadyProcessing (int channel) noexcept;

private:
    enum class Processing
    {
        bypass,
        oneSection,
        twoSections,
        ramping
    };

    double limitCutoff (double hz) const noexcept;
    void processRamping (float* samples, int numSamples, int channel) noexcept;

    const juce::dsp::StateVariableTPTFilterType type;
    int sampleRate = 44100;

    std::atomic<double> cutoffs[maxChannels];
    std::atomic<int> modes[maxChannels] {};
    std::atomic<bool> cutoffChanged[maxChannels] {};
    std::atomic<bool> modeChanged[maxChannels] {};

    // Audio thread only.
    Tessel_DspRamp cutoffRamps[maxChannels];
    Tessel_DspRamp oneSectionWeights[maxChannels];
    Tessel_DspRamp twoSectionWeights[maxChannels];
    juce::dsp::StateVariableTPTFilter<double> firstSections[maxChannels];
    juce::dsp::StateVariableTPTFilter<double> secondSections[maxChannels];
    Processing processing[maxChannels] { Processing::bypass, Processing::bypass };
    int appliedModes[maxChannels] {};
    bool ramping[maxChannels] {};
};
