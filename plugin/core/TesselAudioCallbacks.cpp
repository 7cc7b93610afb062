#include "TesselAudioCallbacks.h"

void TesselAudioCallbacks::prepare (double sampleRate, int newMaxBlockSize, int inputChannels, int outputChannels)
{
    maxBlockSize = juce::jmax (1, newMaxBlockSize);
    widerBusChannels = inputChannels <= outputChannels ? outputChannels : inputChannels;

    juce::ZrFftBufferSetLayout layout;
    layout.sampleRate = (int) sampleRate;
    layout.blockSize = maxBlockSize;
    layout.appendLayout (true, inputChannels, true);
    layout.appendLayout (false, outputChannels, true);

    engine.prepareToPlay (sampleRate, layout);
}
