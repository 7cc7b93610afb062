/*
 * Sizes the piece buffer for blocks longer than promised and installs the engine's tap layout, one
 * entry per bus with the input count first; a block size below one becomes one sample.
 */
#include "TesselAudioCallbacks.h"

void TesselAudioCallbacks::prepare (double sampleRate, int newMaxBlockSize, int inputChannels, int outputChannels)
{
    maxBlockSize = juce::jmax (1, newMaxBlockSize);
    widerBusChannels = inputChannels <= outputChannels ? outputChannels : inputChannels;

    // The host's blocks carry the wider bus's channels.
    pieceChannels = widerBusChannels;
    pieceBuffer.setSize (pieceChannels, maxBlockSize, false, true, true);

    juce::ZrFftBufferSetLayout layout;
    layout.sampleRate = (int) sampleRate;
    layout.blockSize = maxBlockSize;
    layout.appendLayout (true, inputChannels, true);
    layout.appendLayout (false, outputChannels, true);

    engine.prepareToPlay (sampleRate, layout);
}
