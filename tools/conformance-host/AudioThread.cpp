/*
 * Runs a plug-in's processBlock on a thread of its own, started in the constructor, feeding every
 * block a test signal and checking what comes out. The results build up in atomics that the
 * message thread reads through the getters. done is stored last, so once isDone() returns true the
 * counters are final. The destructor joins the thread, so run never outlives the object.
 */
#include "AudioThread.h"

#include "SignalChecks.h"

#include <support/AllocationGuard.h>

namespace tessel::host
{
// thread is declared after the counters, so the thread starts only once the instance reference and
// every atomic are initialised.
AudioThread::AudioThread (juce::AudioPluginInstance& instanceIn, double sampleRate, int blockSize, int numBlocks)
    : instance (instanceIn),
      thread ([this, sampleRate, blockSize, numBlocks] { run (sampleRate, blockSize, numBlocks); })
{
}

AudioThread::~AudioThread()
{
    waitUntilDone();
}

void AudioThread::waitUntilDone()
{
    if (thread.joinable())
        thread.join();
}

void AudioThread::run (double sampleRate, int blockSize, int numBlocks)
{
    // Sized for the wider of the two buses: 1 in and 2 out gives 2 channels.
    const auto numChannels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::AudioBuffer<float> input (numChannels, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    // The block length in milliseconds, at least 1: 256 samples at 48000 Hz gives 5.33 ms, so each
    // pass sleeps about 2.67 ms.
    const auto blockMs = juce::jmax (1.0, 1000.0 * blockSize / sampleRate);

    for (int block = 0; block < numBlocks; ++block)
    {
        // The signal's sample position continues across blocks, so block 3 of 256 samples starts
        // at sample 768.
        fillTestSignal (input, (juce::int64) block * blockSize, sampleRate);
        // The plug-in processes a copy, which leaves input untouched for the comparison below.
        buffer.makeCopyOf (input, true);
        midi.clear();

        // The host's own side sizes its channel lists in the first block.
        if (block > 0)
        {
            const test::AllocationGuard guard;
            instance.processBlock (buffer, midi);
            const auto counts = guard.getCounts();
            allocations += counts.allocations;
            locks += counts.locks;
        }
        else
        {
            instance.processBlock (buffer, midi);
        }

        if (findFaults (buffer, numChannels).any())
            ++blocksWithFaults;

        // A non-negative index means at least one sample differs from the input.
        if (firstDifference (buffer, input, numChannels) >= 0)
            ++blocksChanged;

        // A real device paces the callback; half the block's time keeps
        // the run short and the message thread busy alongside.
        std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (blockMs / 2));
    }

    done = true;
}
} // namespace tessel::host
