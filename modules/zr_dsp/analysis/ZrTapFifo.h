#pragma once

namespace juce
{
    // The single-writer, single-reader ring of tapped audio between the audio
    // thread and the analysis thread. Every tap has its own ring of the same
    // capacity; one write position and one read position serve all taps, so a
    // block of every tap is published at once.
    //
    // allocate() and reset() need both sides idle. Writing happens on the
    // audio thread only, reading and discarding on the analysis thread only.
    class ZrTapFifo
    {
    public:
        // Where one write or read lands in the rings: two ranges, the second
        // one starting at 0 after a wrap.
        struct Region
        {
            int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
            int getTotal() const noexcept { return size1 + size2; }
        };

        void allocate (const std::vector<int>& channelsPerTap, int capacity);
        void reset() noexcept;

        int getCapacity() const noexcept { return capacity; }
        int getNumTaps() const noexcept { return (int) rings.size(); }
        int getNumChannels (int tap) const noexcept;
        int getNumReady() const noexcept { return fifo.getNumReady(); }

        // Audio thread. Grants at most the free space; the rest of a block is dropped.
        Region prepareToWrite (int numSamples) const noexcept;
        // Copies samples [sourceStart, sourceStart + region total) of the source's
        // channels into the tap's ring; channels the tap lacks are ignored.
        void writeTap (const Region& region, int tap, const AudioBuffer<float>& source, int sourceStart = 0) noexcept;
        void finishedWrite (const Region& region) noexcept { fifo.finishedWrite (region.getTotal()); }

        // Analysis thread.
        Region prepareToRead (int numSamples) const noexcept;
        const float* getReadPointer (int tap, int channel) const noexcept;
        void finishedRead (const Region& region) noexcept { fifo.finishedRead (region.getTotal()); }
        void discardAll() noexcept { fifo.finishedRead (fifo.getNumReady()); }

    private:
        static Region toRegion (int start1, int size1, int start2, int size2) noexcept;

        AbstractFifo fifo { 1 };
        std::vector<AudioBuffer<float>> rings;
        int capacity = 0;
    };
}
