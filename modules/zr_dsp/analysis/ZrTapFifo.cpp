/*
 * A single-producer, single-consumer ring of audio samples for several taps, each with its own
 * multi-channel buffer, all moving under one write position and one read position. The writer
 * calls prepareToWrite, then writeTap for each tap with that region, then finishedWrite; the
 * reader calls prepareToRead, reads both spans through getReadPointer, then finishedRead. Release
 * stores of the positions, paired with acquire loads, publish the samples. allocate must come
 * first, since it creates the taps.
 */
namespace juce
{
void ZrTapFifo::allocate (const std::vector<int>& channelsPerTap, int newCapacity)
{
    // Kept at 2 or more because one slot stays empty: a capacity of 2 holds one sample.
    capacity = jmax (2, newCapacity);
    writePosition.store (0);
    readPosition.store (0);

    rings.resize (channelsPerTap.size());

    for (size_t t = 0; t < rings.size(); ++t)
    {
        // Negative channel counts become 0; the trailing true asks the buffer to reuse its memory
        // when it is large enough.
        rings[t].setSize (jmax (0, channelsPerTap[t]), capacity, false, false, true);
        rings[t].clear();
    }
}

void ZrTapFifo::reset() noexcept
{
    writePosition.store (0);
    readPosition.store (0);

    for (auto& ring : rings)
        ring.clear();
}

int ZrTapFifo::getNumChannels (int tap) const noexcept
{
    return tap >= 0 && tap < getNumTaps() ? rings[(size_t) tap].getNumChannels() : 0;
}

int ZrTapFifo::getNumReady() const noexcept
{
    const auto start = readPosition.load (std::memory_order_acquire);
    const auto end = writePosition.load (std::memory_order_acquire);
    return samplesBetween (start, end);
}

int ZrTapFifo::samplesBetween (int start, int end) const noexcept
{
    // Wrap example: capacity 8, start 6, end 2 gives 8 − 4 = 4 samples (slots 6, 7, 0, 1).
    return end >= start ? end - start : capacity - (start - end);
}

int ZrTapFifo::advance (int position, int count) const noexcept
{
    position += count;
    // One subtraction suffices only while count ≤ capacity: position 6 + 3 with capacity 8 gives
    // 1.
    return position >= capacity ? position - capacity : position;
}

ZrTapFifo::Region ZrTapFifo::toRegion (int start, int count, int ringCapacity) noexcept
{
    Region region;
    region.start1 = start;
    // Example: capacity 8, start 6, count 4 gives slots 6–7, then 2 from slot 0.
    region.size1 = jmin (count, ringCapacity - start);
    region.start2 = 0;
    region.size2 = count - region.size1;
    return region;
}

ZrTapFifo::Region ZrTapFifo::prepareToWrite (int numSamples) const noexcept
{
    // One slot always stays empty, so a full ring never looks empty.
    const auto end = writePosition.load (std::memory_order_relaxed);
    const auto start = readPosition.load (std::memory_order_acquire);
    // Capacity 8 holding 3 leaves 8 − 3 − 1 = 4 free; the acquire load lets the writer see the
    // reader's frees before reusing slots.
    const auto freeSpace = capacity - samplesBetween (start, end) - 1;
    // A larger request is cut to the free space, so callers must use the region's total.
    return toRegion (end, jlimit (0, freeSpace, numSamples), capacity);
}

void ZrTapFifo::finishedWrite (const Region& region) noexcept
{
    const auto end = writePosition.load (std::memory_order_relaxed);
    // The release store publishes the samples writeTap wrote before it.
    writePosition.store (advance (end, region.getTotal()), std::memory_order_release);
}

ZrTapFifo::Region ZrTapFifo::prepareToRead (int numSamples) const noexcept
{
    const auto start = readPosition.load (std::memory_order_relaxed);
    // Pairs with the release store in finishedWrite.
    const auto end = writePosition.load (std::memory_order_acquire);
    return toRegion (start, jlimit (0, samplesBetween (start, end), numSamples), capacity);
}

void ZrTapFifo::finishedRead (const Region& region) noexcept
{
    const auto start = readPosition.load (std::memory_order_relaxed);
    readPosition.store (advance (start, region.getTotal()), std::memory_order_release);
}

void ZrTapFifo::discardAll() noexcept
{
    // Drops every ready sample by moving the read position onto the write position.
    readPosition.store (writePosition.load (std::memory_order_acquire), std::memory_order_release);
}

void ZrTapFifo::writeTap (const Region& region, int tap, const AudioBuffer<float>& source, int sourceStart) noexcept
{
    if (tap < 0 || tap >= getNumTaps() || region.getTotal() == 0)
        return;

    auto& ring = rings[(size_t) tap];
    const auto available = source.getNumSamples() - sourceStart;

    if (sourceStart < 0 || available <= 0)
        return;

    // Never read past the source, whatever the region says.
    const auto size1 = jmin (region.size1, available);
    // Region 3 + 4 with 5 available samples gives spans of 3 and 2.
    const auto size2 = jmax (0, jmin (region.size2, available - size1));
    // Channels beyond the smaller count are left untouched.
    const auto numChannels = jmin (ring.getNumChannels(), source.getNumChannels());
    auto* const* destinations = ring.getArrayOfWritePointers();
    const auto* const* sources = source.getArrayOfReadPointers();
    // A source marked clear counts as silence, as JUCE's own copies treat it.
    const auto silent = source.hasBeenCleared();

    // At most two plain copies (or fills) per channel, one either side of the wrap.
    for (int c = 0; c < numChannels; ++c)
    {
        auto* first = destinations[c] + region.start1;
        auto* second = destinations[c] + region.start2;

        if (silent)
        {
            std::memset (first, 0, (size_t) size1 * sizeof (float));
            std::memset (second, 0, (size_t) size2 * sizeof (float));
            continue;
        }

        const auto* from = sources[c] + sourceStart;
        std::memcpy (first, from, (size_t) size1 * sizeof (float));
        std::memcpy (second, from + size1, (size_t) size2 * sizeof (float));
    }
}

const float* ZrTapFifo::getReadPointer (int tap, int channel) const noexcept
{
    // Does no bounds check: the tap and channel must both be valid.
    return rings[(size_t) tap].getReadPointer (channel);
}
} // namespace juce
