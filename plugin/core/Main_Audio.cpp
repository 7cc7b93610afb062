#include "Main.h"

void TesselPluginInstance::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto channelsOf = [this] (bool isInput) {
        auto* bus = getBus (isInput, 0);
        return bus != nullptr ? bus->getNumberOfChannels() : 0;
    };

    // The audition chain first, then its targets from the hub (delivered at
    // once), then the analyser's taps around it.
    dspEqManager.getAuditionChain().prepare (sampleRate, samplesPerBlock,
                                             getTotalNumInputChannels(), getTotalNumOutputChannels());
    dspEqManager.addAllParamListeners();
    audioCallbacks.prepare (sampleRate, samplesPerBlock, channelsOf (true), channelsOf (false));
    busCountMailbox.setValue (audioCallbacks.getWiderBusChannelCount());

    // The LV2 client tells its host a value only on a reported change, and it
    // starts listening after construction, just before this (its only)
    // preparation: report every value once, or the host shows none of them.
    if (wrapperType == wrapperType_LV2)
        reportAllParameterValues();
}

void TesselPluginInstance::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    audioCallbacks.process (buffer, dspEqManager.getAuditionChain());
}
