// Audio through the hosted plug-in: every common rate and block size, a block
// larger than announced, and the mono and stereo layouts.
#include "HostFixture.h"
#include "SignalChecks.h"

#include <support/AllocationGuard.h>

namespace tessel::host
{
namespace
{
// Plays a signal and then silence through the instance in blocks of
// blockSize, checking every block against its input: with nothing
// auditioned the plug-in hands its input on untouched. Every call after
// the first (in which the host's own side sizes its channel lists) is
// counted for allocations on both sides of the format boundary, as a host
// that checks a plug-in's audio call does.
void playAndCompare (juce::AudioPluginInstance& instance, int numChannels, double sampleRate, int blockSize,
                     int totalSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::AudioBuffer<float> input (numChannels, blockSize);
    juce::MidiBuffer midi;
    long allocations = 0;
    int countedBlocks = 0;

    for (juce::int64 start = 0; start < totalSamples; start += blockSize)
    {
        // The second half is silence: a decaying state would show as subnormals there.
        if (start < totalSamples / 2)
            fillTestSignal (input, start, sampleRate);
        else
            input.clear();

        buffer.makeCopyOf (input, true);
        midi.clear();

        if (start == 0)
        {
            instance.processBlock (buffer, midi);
        }
        else
        {
            const test::AllocationGuard guard;
            instance.processBlock (buffer, midi);
            allocations += guard.getCounts().allocations;
            ++countedBlocks;
        }

        const auto faults = findFaults (buffer, numChannels);
        ASSERT_FALSE (faults.any()) << "at sample " << start << ": " << faults.nonFinite << " non-finite, "
                                    << faults.subnormal << " subnormal";
        ASSERT_EQ (firstDifference (buffer, input, numChannels), -1) << "output differs from input in the block at " << start;
    }

    EXPECT_EQ (allocations, 0) << "allocations inside processBlock, over " << countedBlocks << " blocks";
}

struct RateAndBlock
{
    double sampleRate;
    int blockSize;
};

std::vector<RateAndBlock> allRatesAndBlocks()
{
    std::vector<RateAndBlock> cases;

    for (auto rate : { 44100.0, 48000.0, 96000.0 })
        for (auto block : { 1, 64, 250, 512, 1024 })
            cases.push_back ({ rate, block });

    return cases;
}
} // namespace

class Processing : public HostFixture,
                   public ::testing::WithParamInterface<RateAndBlock>
{
};

TEST_P (Processing, PassesInputThroughUntouchedWithFiniteOutput)
{
    const auto [rate, block] = GetParam();
    auto instance = createPrepared (rate, block);
    ASSERT_NE (instance, nullptr);

    // Block size 1 gets fewer samples: the check is the call pattern, not the length.
    playAndCompare (*instance, 2, rate, block, block == 1 ? 2048 : 16 * 1024);
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, Processing, ::testing::ValuesIn (allRatesAndBlocks()),
                          [] (const auto& testCase) {
                              return std::to_string ((int) testCase.param.sampleRate) + "Hz_"
                                     + std::to_string (testCase.param.blockSize);
                          });

using OversizedBlock = HostFixture;

// Some hosts send more samples than they announced in prepareToPlay.
TEST_F (OversizedBlock, IsHandledWithoutFaults)
{
    // VST3 makes the announced maximum a hard limit, and JUCE's VST3
    // wrapper copies every block into scratch space of exactly that size:
    // a longer block overruns the heap before the plug-in's code runs.
    if (! isLv2())
        GTEST_SKIP() << "VST3 forbids blocks longer than the announced maximum";

    constexpr int announced = 256;
    auto instance = createPrepared (48000.0, announced);
    ASSERT_NE (instance, nullptr);

    playAndCompare (*instance, 2, 48000.0, announced * 4, announced * 16);
}

using Layouts = HostFixture;

TEST_F (Layouts, StereoIsTheDefault)
{
    auto instance = createPrepared();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2);
}

TEST_F (Layouts, MonoProcessesWhereTheFormatOffersIt)
{
    juce::String error;
    auto instance = format().createInstance (48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());

    if (! instance->checkBusesLayoutSupported (mono))
    {
        // An LV2 bundle fixes its audio ports when it is built.
        EXPECT_TRUE (isLv2()) << "mono in, mono out refused";
        GTEST_SKIP() << format().getFormatName() << " offers no mono layout";
    }

    ASSERT_TRUE (instance->setBusesLayout (mono));
    instance->prepareToPlay (48000.0, 512);
    EXPECT_EQ (instance->getMainBusNumInputChannels(), 1);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 1);

    playAndCompare (*instance, 1, 48000.0, 512, 8192);
    instance->releaseResources();
}
} // namespace tessel::host
