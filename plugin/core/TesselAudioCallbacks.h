#pragma once

#include <TesselModules.h>

// The audio side of the plug-in instance: every block passes the audition
// chain on its way through, and the analyser is fed the block as it arrives
// (tap 0, the input) and as it leaves (tap 1, the output). The taps go
// straight into the analysis engine's FIFO, so no tap can be shorter than the
// block the host sends.
class TesselAudioCallbacks
{
public:
    explicit TesselAudioCallbacks (juce::ZrFftProcessor& engineToFeed) : engine (engineToFeed) {}

    // Host's preparation thread, while no block runs: installs the tap layout
    // (both taps enabled; which one the analyser shows is the display's
    // business) and remembers the block size the host promised.
    void prepare (double sampleRate, int maxBlockSize, int inputChannels, int outputChannels);

    // Audio thread. Allocates nothing, takes no lock, waits for nothing. The
    // chain is anything with process (juce::AudioBuffer<float>&); a block longer
    // than the prepared size is handled in pieces of that size, so the chain
    // never sees more than it was prepared for.
    template <typename AuditionChain>
    void process (juce::AudioBuffer<float>& block, AuditionChain& audition) noexcept
    {
        const auto total = block.getNumSamples();

        if (total <= maxBlockSize)
        {
            processPiece (block, audition);
            return;
        }

        // The pieces go through a buffer sized in prepare: a buffer that only
        // referred to the block would allocate its channel list for wide
        // layouts (32 channels and more).
        const auto channels = juce::jmin (block.getNumChannels(), pieceChannels);

        for (int start = 0; start < total; start += maxBlockSize)
        {
            const auto length = juce::jmin (maxBlockSize, total - start);
            pieceBuffer.setSize (channels, length, false, false, true);

            for (int c = 0; c < channels; ++c)
                pieceBuffer.copyFrom (c, 0, block, c, start, length);

            processPiece (pieceBuffer, audition);

            for (int c = 0; c < channels; ++c)
                block.copyFrom (c, start, pieceBuffer, c, 0, length);
        }
    }

    // The channel count of the wider main bus, as PROCESSOR BUS COUNT shows it.
    int getWiderBusChannelCount() const noexcept { return widerBusChannels; }

    // An audition chain that leaves the audio as it is.
    struct NoAudition
    {
        void process (juce::AudioBuffer<float>&) noexcept {}
    };

private:
    template <typename AuditionChain>
    void processPiece (juce::AudioBuffer<float>& piece, AuditionChain& audition) noexcept
    {
        auto feed = engine.beginFeed (piece.getNumSamples());
        feed.writeTap (inputTap, piece);
        audition.process (piece);
        feed.writeTap (outputTap, piece);
    }

    static constexpr int inputTap = 0;
    static constexpr int outputTap = 1;
    // Before the first preparation a block of any length passes whole.
    static constexpr int unpreparedBlockSize = 1 << 30;

    juce::ZrFftProcessor& engine;
    int maxBlockSize = unpreparedBlockSize;
    int widerBusChannels = 0;
    // Holds one piece of a block longer than the prepared size.
    juce::AudioBuffer<float> pieceBuffer;
    int pieceChannels = 0;
};
