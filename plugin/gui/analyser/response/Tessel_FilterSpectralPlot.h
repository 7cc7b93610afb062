#pragma once

#include "Tessel_ResponseCircuits.h"

#include <TesselModules.h>

#include <memory>

// The curve of the analyser's input tap while a unit is connected: per
// channel and FFT bin, minus the equaliser's computed response in dB and
// minus the channel's GAIN, so that the input spectrum is shown with the
// unit's equalisation taken out. A disengaged channel adds nothing.
//
// Prepared and recalculated by the engine on its analysis thread; it reads
// the circuit records it shares with the view's follower and registers
// nothing itself, so it may be deleted wherever the engine lets it go.
class Tessel_FilterSpectralPlot : public juce::ZrFilterSpectralPlot
{
public:
    explicit Tessel_FilterSpectralPlot (std::shared_ptr<Tessel_ResponseCircuits> circuits);

    int ploterInit (double sampleRate, int fftSize, std::vector<juce::MemoryBlock>& curveBlocks,
                    std::vector<juce::MemoryBlock>& frequencyBlocks) override;
    void recalculatePlotGraph (std::vector<juce::MemoryBlock>& curveBlocks,
                               std::vector<juce::MemoryBlock>& frequencyBlocks) override;

    double getPreparedSampleRate() const noexcept { return preparedSampleRate; }
    int getPreparedSize() const noexcept { return preparedSize; }

    // What a magnitude of 0, or one that is not a number, stands for in dB.
    static constexpr float silenceDecibels = -10000.0f;

private:
    std::shared_ptr<Tessel_ResponseCircuits> circuits;
    double preparedSampleRate = 44100.0;
    int preparedSize = 4096;
    std::array<PassiveEqGraphData, Tessel_ResponseCircuits::numChannels> graphs {};
};
