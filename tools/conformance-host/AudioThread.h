#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace tessel::host
{
// The host's audio thread: calls processBlock on its own thread at roughly
// real-time pace until the block count is reached, checking every output
// block and counting what the audio thread allocated inside processBlock
// (from the second block on).
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& instance, double sampleRate, int blockSize, int numBlocks);
    ~AudioThread();

    bool isDone() const noexcept { return done.load(); }
    void waitUntilDone();

    int getBlocksWithFaults() const noexcept { return blocksWithFaults.load(); }
    int getBlocksChanged() const noexcept { return blocksChanged.load(); }
    long getAllocations() const noexcept { return allocations.load(); }
    long getLocks() const noexcept { return locks.load(); }

private:
    void run (double sampleRate, int blockSize, int numBlocks);

    juce::AudioPluginInstance& instance;
    std::atomic<bool> done { false };
    std::atomic<int> blocksWithFaults { 0 };
    std::atomic<int> blocksChanged { 0 };
    std::atomic<long> allocations { 0 };
    std::atomic<long> locks { 0 };
    std::thread thread;
};
} // namespace tessel::host
