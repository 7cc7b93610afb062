/*
 * Tests how the audio callbacks prepare and pass audio for several bus layouts. prepareWithLayout
 * sets one input and one output bus, prepares the instance, and pumps messages until the analyser
 * engine has settled on an installed FFT size. The tests then check the engine's two taps, the bus
 * count posted to the hub, that blocks with nothing auditioned pass unchanged, and that preparing
 * twice with the same arguments gives the same state.
 */
#include <gtest/gtest.h>

#include <support/InstanceFixture.h>

using namespace tessel::test;

namespace
{
juce::AudioChannelSet channelSet (int channels)
{
    // 0 maps to a disabled bus; any other count maps to JUCE's canonical set, such as mono for 1
    // and stereo for 2.
    return channels == 0 ? juce::AudioChannelSet::disabled()
                         : juce::AudioChannelSet::canonicalChannelSet (channels);
}

struct AudioCallbacks : InstanceFixture
{
    bool prepareWithLayout (int inputs, int outputs, double rate = 48000.0, int block = 512)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (channelSet (inputs));
        layout.outputBuses.add (channelSet (outputs));

        // A rejected layout returns false before preparing, so the caller's assertion names the
        // failing case.
        if (! instance->setBusesLayout (layout))
            return false;

        instance->prepareToPlay (rate, block);
        auto& engine = instance->fftProcessor;
        // Preparation counts as done only once the engine is settled and has a nonzero FFT size
        // installed.
        return pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() > 0; });
    }

    // Sample i of channel c is (c + 1) * i / samples. For example, channel 1 at sample 500 of 1000
    // holds 1.0, and channels differ by a factor, so a swap is visible.
    static juce::AudioBuffer<float> ramp (int channels, int samples)
    {
        juce::AudioBuffer<float> block (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                block.setSample (c, i, (float) (c + 1) * (float) i / (float) samples);

        return block;
    }
};
} // namespace

TEST_F (AudioCallbacks, PreparationInstallsBothTapsAndPostsTheWiderBus)
{
    struct Case
    {
        int inputs, outputs, busCount;
    };

    // Stereo, mono, mono in with stereo out, and no buses at all.
    const Case cases[] = { { 2, 2, 2 }, { 1, 1, 1 }, { 1, 2, 2 }, { 0, 0, 0 } };

    // The same instance is re-laid-out and re-prepared for each case in turn.
    for (auto& c : cases)
    {
        ASSERT_TRUE (prepareWithLayout (c.inputs, c.outputs)) << c.inputs << " in, " << c.outputs << " out";

        auto& engine = instance->fftProcessor;
        // Both taps exist even when the layout has no buses.
        EXPECT_EQ (engine.getNumTaps(), 2);
        EXPECT_EQ (engine.getTapChannels (0), c.inputs);
        EXPECT_EQ (engine.getTapChannels (1), c.outputs);
        EXPECT_TRUE (engine.isTapEnabled (0) == (c.inputs > 0) || c.inputs == 0);

        // The bus count reaches the hub through messages, so it is polled. It is the wider of the
        // two buses: 1 in with 2 out posts 2.
        ASSERT_TRUE (pumpUntil ([&] { return (int) hub().getNonAutomatableParamValue (ParamData::processorBusCount) == c.busCount; }))
            << c.inputs << " in, " << c.outputs << " out";
    }
}

TEST_F (AudioCallbacks, BlocksPassUnchangedWhileNothingIsAuditioned)
{
    ASSERT_TRUE (prepareWithLayout (2, 2, 44100.0, 256));

    // One block the size promised, one far larger than promised.
    for (int samples : { 256, 1000 })
    {
        auto block = ramp (2, samples);
        // A copy is taken before processing, because processBlock rewrites the buffer in place.
        const auto original = block;
        juce::MidiBuffer midi;
        instance->processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < samples; ++i)
                ASSERT_EQ (block.getSample (c, i), original.getSample (c, i)) << samples;
    }
}

TEST_F (AudioCallbacks, PreparingTwiceWithTheSameArgumentsLeavesTheSameState)
{
    ASSERT_TRUE (prepareWithLayout (2, 2));
    ASSERT_TRUE (prepareWithLayout (2, 2));

    auto& engine = instance->fftProcessor;
    EXPECT_EQ (engine.getNumTaps(), 2);
    // The repeated preparation must install the same 2048-point FFT and keep both taps and the bus
    // count.
    EXPECT_EQ (engine.getInstalledFftSize(), 2048);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (ParamData::processorBusCount), 2);
}
