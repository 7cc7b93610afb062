/*
 * Checks that the audio callback neither allocates, frees nor locks while it runs. Each
 * processBlock call runs on a dedicated audio thread inside an AllocationGuard, while the test's
 * own thread pumps the message loop so the analyser and parameter traffic carry on. The counts
 * from every guard are summed into one total that must stay at zero across these cases: the
 * analyser on and off, FFT size changes, auditioning, wide channel layouts, and blocks longer than
 * the prepared size. Two tests check the audio itself: a split block with nothing auditioned comes
 * back unchanged, and an auditioned DC signal is removed. A last test checks that a guard counts
 * only its own thread's work.
 */
#include <gtest/gtest.h>

#include <meters/FftTestSupport.h>
#include <support/AllocationGuard.h>
#include <support/InstanceFixture.h>

#include <thread>

using namespace tessel::test;
using namespace std::chrono_literals;

namespace
{
using Counts = AllocationGuard::Counts;

// These are plain integer additions, so calling this while a guard is still armed adds nothing to
// its counts.
void add (Counts& total, const Counts& more)
{
    total.allocations += more.allocations;
    total.deallocations += more.deallocations;
    total.locks += more.locks;
}

// Runs blocks on a thread of its own, the guard armed around each call
// only, while the analysis thread and the message thread go on.
template <typename Process>
Counts countOnAudioThread (int blocks, int blockSize, Process&& process, int numChannels = 2)
{
    // Written only on the audio thread and read after join, which orders every write before the
    // return.
    Counts total;
    // pumpUntil polls this from the calling thread to learn when the last block is done.
    std::atomic<bool> finished { false };

    std::thread audio ([&] {
        // The buffers are built before any guard is armed, so their own allocation is never
        // counted.
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < blocks; ++b)
        {
            // The sine's phase runs on across blocks, at sample index b * blockSize + i. For
            // example, block 2 of 512 starts at 0.05 * 1024 = 51.2, so block edges show no jump.
            for (int i = 0; i < blockSize; ++i)
                for (int c = 0; c < numChannels; ++c)
                    block.setSample (c, i, std::sin (0.05f * (float) (b * blockSize + i)));

            {
                // The guard is armed around the processing call alone; the fill above and the
                // sleep below stay outside it.
                AllocationGuard guard;
                process (block, midi);
                add (total, guard.getCounts());
            }

            // The pause gives the message thread room to apply and deliver changes between blocks.
            std::this_thread::sleep_for (1ms);
        }

        finished.store (true);
    });

    // The message thread keeps applying and delivering meanwhile.
    pumpUntil ([&] { return finished.load(); }, 20000ms);
    // If pumpUntil gives up after 20 s, join still waits for every block, so total is complete
    // when returned.
    audio.join();
    return total;
}

struct RealtimeAudio : InstanceFixture
{
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Preparing for 512 samples makes 512 the promised block size; later tests also feed
        // 2000-sample blocks.
        instance->prepareToPlay (48000.0, 512);
        // The chart is built from the analyser engine after preparation. TearDown resets it before
        // the fixture's own teardown.
        chart = std::make_unique<TestChart> (instance->fftProcessor);
    }

    void TearDown() override
    {
        chart.reset();
        InstanceFixture::TearDown();
    }

    // Sets the analyser on or off, attaches the chart, then pumps for up to 3 s until the engine
    // has settled in the requested state. It returns false on timeout, which every caller asserts.
    bool switchAnalyser (bool on)
    {
        auto& engine = instance->fftProcessor;
        engine.setActive (on);
        chart->attach();
        return pumpUntil ([&] { return engine.isSettled() && engine.isAnalysing() == on; }, 3000ms);
    }

    std::unique_ptr<TestChart> chart;
};

// All three counts must be zero: one stray allocation, free or lock fails the case.
void expectNothingTaken (const Counts& counts)
{
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.deallocations, 0);
    EXPECT_EQ (counts.locks, 0);
}
} // namespace

TEST_F (RealtimeAudio, ProcessBlockTakesNothingWithTheAnalyserOnOrOff)
{
    for (bool on : { true, false })
    {
        ASSERT_TRUE (switchAnalyser (on));

        // 200 blocks of 512 samples are run in each state, with the guard summed over all of them.
        const auto counts = countOnAudioThread (200, 512, [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) { instance->processBlock (block, midi); });
        SCOPED_TRACE (on ? "analyser on" : "analyser off");
        expectNothingTaken (counts);
    }
}

// Blocks of silence run without pause from their own thread, while this thread changes the FFT
// size and the analyser state eight times.
TEST_F (RealtimeAudio, ProcessBlockTakesNothingWhileSettingsChange)
{
    ASSERT_TRUE (switchAnalyser (true));
    auto& engine = instance->fftProcessor;

    std::atomic<bool> done { false };
    Counts counts;

    // counts is written only here and read after join.
    std::thread audio ([&] {
        juce::AudioBuffer<float> block (2, 512);
        block.clear();
        juce::MidiBuffer midi;

        while (! done.load())
        {
            {
                AllocationGuard guard;
                instance->processBlock (block, midi);
                add (counts, guard.getCounts());
            }

            std::this_thread::sleep_for (1ms);
        }
    });

    // Four sizes are cycled by round % 4.
    const int sizes[] = { 1024, 4096, 2048, 16384 };

    for (int round = 0; round < 8; ++round)
    {
        engine.setFftSize (sizes[round % 4]);
        // round % 3 != 1 turns the analyser off on rounds 1, 4 and 7 and on otherwise, so sizes
        // change both while analysing and while idle.
        engine.setActive (round % 3 != 1);
        // Each change gets 150 ms of message handling while blocks keep arriving.
        pumpFor (150ms);
    }

    done.store (true);
    audio.join();
    expectNothingTaken (counts);
}

TEST_F (RealtimeAudio, AuditionedBlocksTakeNothing)
{
    ASSERT_TRUE (switchAnalyser (true));

    // The left channel auditions its HI BOOST band; the right one is muted.
    hub().setNonAutomatableParamValue (nullptr, ParamData::auditingOption, true);
    // Unlinking the channels lets the left-only audition setting differ from the right.
    hub().setParamValue (nullptr, ParamData::channelLinked, 0.0f);
    hub().setNonAutomatableParamValue (nullptr, ParamData::filterAuditionLeft, (int) ParamData::auditionHiBoost);
    // The settings are fully applied before any block is counted.
    drainMessages();

    // Blocks of the promised size and larger ones, which are cut into pieces.
    for (int blockSize : { 512, 2000 })
    {
        const auto counts = countOnAudioThread (100, blockSize, [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) { instance->processBlock (block, midi); });
        SCOPED_TRACE (blockSize);
        expectNothingTaken (counts);
    }
}

TEST_F (RealtimeAudio, WideLayoutsTakeNothing)
{
    // Every layout the host proposes is accepted, however many channels it has.
    struct Layout
    {
        const char* name;
        juce::AudioChannelSet channels;
    };

    const Layout layouts[] {
        { "5.1", juce::AudioChannelSet::create5point1() },
        { "64 channels", juce::AudioChannelSet::discreteChannels (64) },
    };

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.channels);
        buses.outputBuses.add (layout.channels);
        // A rejected layout stops this case at once.
        ASSERT_TRUE (instance->setBusesLayout (buses));

        const auto numChannels = layout.channels.size();
        instance->prepareToPlay (48000.0, 512);
        ASSERT_TRUE (switchAnalyser (true));
        // Waits until the output tap (index 1) reports the layout's channel count, so the analyser
        // has rebuilt for it before counting.
        ASSERT_TRUE (pumpUntil ([&] { return instance->fftProcessor.getTapChannels (1) == numChannels; }, 3000ms));

        // Blocks of the promised size and larger ones, which are cut into pieces.
        for (int blockSize : { 512, 2000 })
        {
            // Passing numChannels sizes the audio thread's buffer to the layout.
            const auto counts = countOnAudioThread (
                50, blockSize, [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) { instance->processBlock (block, midi); },
                numChannels);
            SCOPED_TRACE (blockSize);
            expectNothingTaken (counts);
        }
    }
}

TEST_F (RealtimeAudio, ABlockCutIntoPiecesLeavesAsItCame)
{
    // Nothing auditions, so every channel of a block longer than the promised
    // size, cut into pieces and put back, must come out unchanged.
    juce::AudioProcessor::BusesLayout buses;
    // 40 discrete channels, with blocks of 1300 samples against a promised 512, give pieces of
    // 512, 512 and 276.
    buses.inputBuses.add (juce::AudioChannelSet::discreteChannels (40));
    buses.outputBuses.add (juce::AudioChannelSet::discreteChannels (40));
    ASSERT_TRUE (instance->setBusesLayout (buses));
    instance->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> block (40, 1300), original (40, 1300);

    for (int c = 0; c < 40; ++c)
        for (int i = 0; i < 1300; ++i)
            original.setSample (c, i, (float) c + 0.001f * (float) i);

    block.makeCopyOf (original);
    juce::MidiBuffer midi;
    instance->processBlock (block, midi);

    // Indices 0, 511, 512, 1023, 1024 and 1299 are the first and last samples of each piece.
    for (int c = 0; c < 40; ++c)
        for (int i : { 0, 511, 512, 1023, 1024, 1299 })
            EXPECT_EQ (block.getSample (c, i), original.getSample (c, i)) << "channel " << c << ", sample " << i;
}

TEST_F (RealtimeAudio, AnAuditionChangesTheBlockItPasses)
{
    hub().setNonAutomatableParamValue (nullptr, ParamData::auditingOption, true);
    hub().setParamValue (nullptr, ParamData::channelLinked, 0.0f);
    // Same audition setup as AuditionedBlocksTakeNothing: left hears HI BOOST alone, the channels
    // are unlinked.
    hub().setNonAutomatableParamValue (nullptr, ParamData::filterAuditionLeft, (int) ParamData::auditionHiBoost);
    drainMessages();

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;

    // 100 ms of full-scale DC: the band-pass and the mute take it away.
    for (int b = 0; b < 10; ++b)
    {
        // The buffer is refilled every time because processBlock works in place.
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (block.getWritePointer (c), 1.0f, 512);

        instance->processBlock (block, midi);
    }

    // Only the last block is measured, after the earlier blocks have let the filter settle.
    EXPECT_LT (block.getMagnitude (0, 0, 512), 0.01f);
    EXPECT_LT (block.getMagnitude (1, 0, 512), 0.01f);
}

namespace
{
// Storing into a volatile pointer is an observable write, so the allocation it holds must really
// happen.
void* volatile escape = nullptr;
}

TEST (AllocationGuard, SeesAllocationsAndLocksOnItsOwnThreadOnly)
{
    AllocationGuard::Counts counts, other;
    std::mutex mutex;

    {
        AllocationGuard guard;
        auto* p = new int (3);
        escape = p; // kept observable, so the pair is not elided
        delete p;
        {
            std::lock_guard<std::mutex> lock (mutex);
        }
        counts = guard.getCounts();
    }

    EXPECT_EQ (counts.allocations, 1);
    EXPECT_EQ (counts.deallocations, 1);
    // Lock counting is checked only where the guard reports it can count locks.
    EXPECT_EQ (counts.locks, AllocationGuard::countsLocks() ? 1 : 0);

    // Another thread's allocations are not this guard's business.
    {
        AllocationGuard guard;
        // Whatever the worker thread allocates and frees must not reach this guard.
        std::thread ([] { delete new int (4); }).join();
        other = guard.getCounts();
    }

    // Starting a thread allocates on the caller; only the worker's own new/delete must not show.
    EXPECT_LT (other.deallocations, 2);

    // HeapBlock takes its memory from malloc rather than new, so this is checked only when the
    // guard hooks malloc.
    if (AllocationGuard::countsMalloc())
    {
        AllocationGuard guard;
        juce::HeapBlock<float> block (100);
        escape = block.get();
        EXPECT_EQ (guard.getCounts().allocations, 1);
    }
}
