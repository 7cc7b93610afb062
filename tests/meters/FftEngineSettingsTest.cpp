/*
 * Checks how ZrFftProcessor turns requested settings into installed ones, with no audio thread or
 * display involved. Sizes and overlaps snap to a power of two within fixed bounds. Setters called
 * before any preparation are only recorded. The layout class is derived from the two taps' channel
 * counts. Tests that need an installed size first prepare through TesselAudioCallbacks, then pump
 * the message thread until the engine reports settled with a size installed.
 */
#include <gtest/gtest.h>

#include "FftTestSupport.h"

using namespace tessel::test;

TEST (FftEngineSettings, SizesAndOverlapsRoundToTheNearestPowerOfTwo)
{
    struct Case
    {
        int requested, fftSize;
    };

    // The expected sizes round by exponent, not by plain distance: log2 3000 ≈ 11.55 goes up to
    // 4096 even though 3000 is nearer 2048, while log2 2800 ≈ 11.45 goes down. Zero and negative
    // requests give the lower bound 8, and 1 << 20 gives the upper bound 65536.
    const Case sizes[] = { { 2048, 2048 }, { 3000, 4096 }, { 2800, 2048 }, { 512, 512 }, { 0, 8 }, { -5, 8 }, { 1 << 20, 65536 } };

    for (auto& c : sizes)
    {
        juce::ZrFftProcessor engine;
        engine.setFftSize (c.requested);
        EXPECT_EQ (engine.getFftSize(), c.fftSize) << c.requested;
    }

    // The same exponent rounding applies here: 3 gives 4 and 5 gives 4, 0 gives 1, and 1000 is
    // capped at 64.
    const Case overlaps[] = { { 2, 2 }, { 3, 4 }, { 5, 4 }, { 0, 1 }, { 1000, 64 } };

    for (auto& c : overlaps)
    {
        juce::ZrFftProcessor engine;
        engine.setOverlap (c.requested);
        EXPECT_EQ (engine.getOverlap(), c.fftSize) << c.requested;
    }
}

TEST (FftEngineSettings, BeforeAnyPreparationSettersOnlyRecord)
{
    juce::ZrFftProcessor engine;
    engine.setFftSize (8192);
    engine.setActive (true);
    drainMessages();

    EXPECT_TRUE (engine.isSettled());
    EXPECT_EQ (engine.getInstalledFftSize(), 0);
    EXPECT_FALSE (engine.isAnalysing());
}

TEST (FftEngineSettings, LayoutClassFollowsTheTapChannelCounts)
{
    struct Case
    {
        int inputs, outputs, layoutClass;
    };

    // Only 1 in/1 out, 2 in/2 out and 1 in/2 out have classes of their own (0, 1, 2); the cases
    // expect no channels, 2 in with no outputs, and six each all to share class 3.
    const Case cases[] = { { 1, 1, 0 }, { 2, 2, 1 }, { 1, 2, 2 }, { 2, 0, 3 }, { 0, 0, 3 }, { 6, 6, 3 } };

    for (auto& c : cases)
    {
        juce::ZrFftProcessor engine;
        TesselAudioCallbacks audio { engine };
        audio.prepare (44100.0, 256, c.inputs, c.outputs);

        // Settled alone already holds before any preparation, as the previous test shows, so the
        // wait also needs an installed size.
        ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() > 0; }));
        EXPECT_EQ (engine.getLayoutClass(), c.layoutClass) << c.inputs << " in, " << c.outputs << " out";
        EXPECT_EQ (engine.getTapChannels (0), c.inputs);
        EXPECT_EQ (engine.getTapChannels (1), c.outputs);
    }
}

TEST (FftEngineSettings, AChangeWhileOffIsAppliedWithoutWaitingForTheSwitch)
{
    juce::ZrFftProcessor engine;
    TesselAudioCallbacks audio { engine };
    audio.prepare (48000.0, 512, 2, 2);
    ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() == 2048; }));

    // Nothing runs: every side is idle, so the change goes through at once.
    engine.setFftSize (4096);
    ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled(); }));
    EXPECT_EQ (engine.getInstalledFftSize(), 4096);
    EXPECT_FALSE (engine.isAnalysing());
}
