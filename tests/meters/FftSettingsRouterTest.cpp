/*
 * Checks how the settings router turns the analyser resolution parameter into an FFT size, and
 * that hub parameter changes reach an instance's engine. Values are recorded before preparation
 * and installed after it.
 */
#include <gtest/gtest.h>

#include <support/InstanceFixture.h>

using namespace tessel::test;

TEST (FftSettingsRouter, ResolutionMapsToAnFftSizeAndAnythingElseTo2048)
{
    struct Case
    {
        juce::var resolution;
        int fftSize;
    };

    // The resolution is read as an exponent, with size = 2^(resolution + 3): 8 gives 2048, 0 gives
    // 8 and 13 gives 65536. Values outside 0–13, NaN, strings and void all fall back to 2048,
    // while an integral double such as 9.0 is accepted.
    const Case cases[] = {
        { 8, 2048 },
        { 6, 512 },
        { 10, 8192 },
        { 0, 8 },
        { 13, 65536 },
        { 14, 2048 },
        { -1, 2048 },
        { 9.0, 4096 },
        { juce::var ((juce::int64) 1 << 40), 2048 },
        { std::numeric_limits<double>::quiet_NaN(), 2048 },
        { "10", 2048 },
        { juce::var(), 2048 },
    };

    for (auto& c : cases)
        EXPECT_EQ (juce::ZrFftSettingsRouter::fftSizeForResolution (c.resolution), c.fftSize) << c.resolution.toString();
}

using FftSettingsRouting = InstanceFixture;

TEST_F (FftSettingsRouting, TheHubsAnalyserSettingsReachTheInstancesEngine)
{
    auto& engine = instance->fftProcessor;
    EXPECT_EQ (engine.getFftSize(), 2048);
    EXPECT_FALSE (engine.isActive());

    hub().setNonAutomatableParamValue (nullptr, ParamData::analyserResolution, 10);
    hub().setNonAutomatableParamValue (nullptr, ParamData::analyserOnOff, true);
    // Before prepareToPlay the engine only records the request, but getFftSize already reports it.
    EXPECT_EQ (engine.getFftSize(), 8192);
    EXPECT_TRUE (engine.isActive());

    // Once prepared, the change is applied, not only recorded.
    instance->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() == 8192; }));

    hub().setNonAutomatableParamValue (nullptr, ParamData::analyserResolution, 7);
    // Resolution 7 gives 2^10 = 1024.
    ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() == 1024; }));
}
