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
// Each side owns one position: it reads its own without synchronising and
// the other side's with acquire, and publishes its own with release. The
// two positions sit on separate cache lines, so neither side's publish
// evicts the line the other one keeps reading.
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
    // Any thread; exact on the reader's side, a snapshot elsewhere.
    int getNumReady() const noexcept;

    // Audio thread. Grants at most the free space; the rest of a block is dropped.
    Region prepareToWrite (int numSamples) const noexcept;
    // Copies samples [sourceStart, sourceStart + region total) of the source's
    // channels into the tap's ring; channels the tap lacks are ignored.
    void writeTap (const Region& region, int tap, const AudioBuffer<float>& source, int sourceStart = 0) noexcept;
    void finishedWrite (const Region& region) noexcept;

    // Analysis thread.
    Region prepareToRead (int numSamples) const noexcept;
    const float* getReadPointer (int tap, int channel) const noexcept;
    void finishedRead (const Region& region) noexcept;
    void discardAll() noexcept;

private:
    static Region toRegion (int start, int count, int capacity) noexcept;
    int advance (int position, int count) const noexcept;
    // The samples written and not yet read between a read and a write position.
    int samplesBetween (int start, int end) const noexcept;

    std::vector<AudioBuffer<float>> rings;
    int capacity = 2;

    // Written by the audio thread only.
    alignas (64) std::atomic<int> writePosition { 0 };
    // Written by the analysis thread only.
    alignas (64) std::atomic<int> readPosition { 0 };
};
} // namespace juce
