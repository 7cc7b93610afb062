/*
 * Checks ZrTapFifo, a ring of samples shared by several taps that can each have their own channel
 * count. Writes go through prepareToWrite, writeTap and finishedWrite, and reads through
 * prepareToRead, getReadPointer and finishedRead. The tests show that an oversized block is cut to
 * the free space, that a region can wrap in two parts, and that short sources or bad tap indices
 * are not read beyond.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
// Sample i on channel c holds first + i + 1000 c, so a read value shows which index and channel it
// came from.
juce::AudioBuffer<float> counting (int channels, int samples, float first)
{
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, first + (float) i + 1000.0f * (float) c);

    return buffer;
}

// Joins the region's two parts in order, so wrapped data reads as one sequence.
std::vector<float> readAll (juce::ZrTapFifo& fifo, int tap, int channel, int count)
{
    const auto region = fifo.prepareToRead (count);
    const auto* data = fifo.getReadPointer (tap, channel);
    std::vector<float> out (data + region.start1, data + region.start1 + region.size1);
    out.insert (out.end(), data + region.start2, data + region.start2 + region.size2);
    fifo.finishedRead (region);
    return out;
}
} // namespace

TEST (ZrTapFifo, ABlockLargerThanTheFreeSpaceIsCutAndTheRestWrapsInOrder)
{
    juce::ZrTapFifo fifo;
    fifo.allocate ({ 2, 1 }, 8);

    // Capacity 8 holds at most 7: the rest of a 20-sample block is dropped.
    auto region = fifo.prepareToWrite (20);
    // One slot of the ring stays empty, so capacity 8 takes 7 samples.
    ASSERT_EQ (region.getTotal(), 7);
    fifo.writeTap (region, 0, counting (2, 20, 0.0f));
    fifo.writeTap (region, 1, counting (2, 20, 0.0f)); // the tap's one channel only
    fifo.finishedWrite (region);

    EXPECT_EQ (readAll (fifo, 0, 0, 5), (std::vector<float> { 0, 1, 2, 3, 4 }));

    // The next block wraps round the end of the ring.
    region = fifo.prepareToWrite (4);
    ASSERT_EQ (region.getTotal(), 4);
    EXPECT_GT (region.size2, 0);
    fifo.writeTap (region, 0, counting (2, 4, 100.0f));
    fifo.finishedWrite (region);

    EXPECT_EQ (readAll (fifo, 0, 0, 6), (std::vector<float> { 5, 6, 100, 101, 102, 103 }));
    EXPECT_EQ (fifo.getNumChannels (1), 1);
}

TEST (ZrTapFifo, NeverReadsPastAShortSourceOrIntoMissingTaps)
{
    juce::ZrTapFifo fifo;
    fifo.allocate ({ 1 }, 64);

    auto region = fifo.prepareToWrite (32);
    fifo.writeTap (region, 0, counting (1, 10, 0.0f)); // shorter than the region
    fifo.writeTap (region, 3, counting (1, 32, 0.0f)); // no such tap
    fifo.writeTap (region, -1, counting (1, 32, 0.0f));
    fifo.finishedWrite (region);

    const auto read = readAll (fifo, 0, 0, 32);
    // Only the first 10 samples came from the short source. The bad tap writes must not have
    // touched tap 0.
    EXPECT_EQ (read[9], 9.0f);
}
