// The host's two threads at once: parameters changed from the message thread
// while the audio thread processes. Runs under ThreadSanitizer too.
#include "AudioThread.h"
#include "HostFixture.h"

namespace tessel::host
{
namespace
{
// Moves random parameters as a user's automation edits would, with
// gestures, and reads them back as a host's display does, until the
// audio thread has played all its blocks. The format's bypass switch
// is left alone: while it is set, the wrappers pass the audio by the
// plug-in's processBlock, and those blocks would check nothing of it.
int changeParametersUntilDone (juce::AudioPluginInstance& instance, const AudioThread& audio)
{
    juce::Random random (1234);
    auto params = instance.getParameters();
    params.removeFirstMatchingValue (instance.getBypassParameter());
    int changes = 0;

    while (! audio.isDone())
    {
        for (int i = 0; i < 4; ++i, ++changes)
        {
            auto* p = params[random.nextInt (params.size())];
            p->beginChangeGesture();
            p->setValueNotifyingHost (random.nextFloat());
            p->endChangeGesture();

            auto* shown = params[random.nextInt (params.size())];
            juce::ignoreUnused (shown->getText (shown->getValue(), 64), shown->getName (64));
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return changes;
}

// JUCE 7.0.5's VST3 wrapper frees its edit controller's parameters in
// terminate(), on the host's thread, without waiting for the plug-in's
// own message thread, which may still be telling the host about a
// snapshot it re-applies. A VST3 instance is given time to finish that
// first. The LV2 wrapper has no such gap: its instances are deleted
// straight away, with the plug-in's message-thread work still running.
void letVst3WrapperSettle()
{
    if (! HostFixture::isLv2())
        HostFixture::pumpFor (300);
}

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// What JUCE 7.0.5's VST3 wrapper allocates on the audio thread by
// itself, outside the plug-in's code: once per audio thread, the
// wrapper's thread_local, which glibc allocates on first use in a loaded
// library. (Its per-block copy of the input channel map is compiled out:
// cmake/Vst3WrapperNoCopy.cmake.) Anything beyond this is the plug-in's own.
constexpr long vst3WrapperAllocations = 1;

// What JUCE 7.0.5's LV2 host allocates on the audio thread by itself:
// it copies every output event of the plug-in (a linked channel following
// a change, say) into a buffer for the editor, which its message thread
// empties sixty times a second. The buffer starts at 8 KB and keeps its
// size; when a loaded machine holds the message thread back, it doubles
// in processBlock, once per doubling: three let it hold 64 KB of events
// behind a stalled message thread. Anything beyond these is the plug-in's
// own.
constexpr long lv2HostAllocations = 3;
} // namespace

using Concurrency = HostFixture;

TEST_F (Concurrency, ParameterChangesWhileProcessingKeepAudioIntact)
{
    auto instance = createPrepared (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);

    AudioThread audio (*instance, sampleRate, blockSize, 400);
    const auto changes = changeParametersUntilDone (*instance, audio);
    audio.waitUntilDone();
    letVst3WrapperSettle();

    EXPECT_GT (changes, 100);
    EXPECT_EQ (audio.getBlocksWithFaults(), 0);
    EXPECT_EQ (audio.getBlocksChanged(), 0) << "blocks whose output differs from their input";
    instance->releaseResources();

    // Deleted on this thread while, on Linux, the plug-in's own message
    // thread may still be re-applying a snapshot or delivering settings.
    instance.reset();
}

using AllocationFree = HostFixture;

TEST_F (AllocationFree, ProcessBlockUnderParameterChanges)
{
    auto instance = createPrepared (sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);

    constexpr int blocks = 200;
    AudioThread audio (*instance, sampleRate, blockSize, blocks);
    changeParametersUntilDone (*instance, audio);
    audio.waitUntilDone();
    letVst3WrapperSettle();

    // Counted through both sides of the format boundary: the host's
    // replacement allocator stands in for the plug-in's as well.
    const auto allowed = isLv2() ? lv2HostAllocations : vst3WrapperAllocations;
    EXPECT_LE (audio.getAllocations(), allowed) << "allocations on the audio thread inside processBlock";
    RecordProperty ("allocations", (int) audio.getAllocations());
    RecordProperty ("locks", (int) audio.getLocks());
    instance->releaseResources();
}
} // namespace tessel::host
