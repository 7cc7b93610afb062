#include "Main.h"

// AUDITION SEAM: the audition chain (Tessel_DspEqManager's Tessel_DspEq) is
// prepared, registered with the hub and run here once it is part of the
// instance; until then blocks pass unchanged between the two taps.

void TesselPluginInstance::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto channelsOf = [this] (bool isInput)
    {
        auto* bus = getBus (isInput, 0);
        return bus != nullptr ? bus->getNumberOfChannels() : 0;
    };

    audioCallbacks.prepare (sampleRate, samplesPerBlock, channelsOf (true), channelsOf (false));
    busCountMailbox.setValue (audioCallbacks.getWiderBusChannelCount());
}

void TesselPluginInstance::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    TesselAudioCallbacks::NoAudition passThrough;
    audioCallbacks.process (buffer, passThrough);
}
