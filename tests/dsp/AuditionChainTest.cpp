/*
 * Checks the audition chain by running real blocks through it with runChain and comparing the
 * output with closed-form figures. Steady-state gain is compared with butterworthDb, per-sample
 * jumps with the slope of the 20 ms multiplicative ramps, and every sample is checked for being
 * finite and below 100 in magnitude. Each test builds its own chain and calls prepare. It then
 * sets targets through setTargets, which writes both filters of one channel and ends with publish;
 * mutes likewise go through setMuted followed by publish. Re-preparation, unprepared chains,
 * channels beyond the prepared layout and blocks longer than the prepared size are covered too.
 */
#include <gtest/gtest.h>

#include "AuditionSignal.h"

#include <dsp/AuditionBands.h>

#include <random>

using namespace tessel::test;

namespace
{
using Stage = Tessel_DspFilterStage;

struct Targets
{
    // The expected gains below pass a mode to butterworthDb as its section count, and leave a
    // filter whose mode is 0 out of the sum.
    int highPassMode;
    double highPassHz;
    int lowPassMode;
    double lowPassHz;
};

void setTargets (Tessel_DspEq<float>& chain, int channel, const Targets& t)
{
    // Cutoffs and modes of both filters are written for the one channel, then publish is called
    // once for all four, as every test here does before it processes audio.
    chain.getHighPass().setCutoff (channel, t.highPassHz);
    chain.getHighPass().setMode (channel, t.highPassMode);
    chain.getLowPass().setCutoff (channel, t.lowPassHz);
    chain.getLowPass().setMode (channel, t.lowPassMode);
    chain.publish (channel);
}

double maxJump (const std::vector<float>& out, size_t from = 1)
{
    // Starts at index 1 at the least so that out[i - 1] exists; an empty or one-sample vector
    // yields 0.
    double jump = 0.0;
    for (size_t i = std::max<size_t> (from, 1); i < out.size(); ++i)
        jump = std::max (jump, (double) std::abs (out[i] - out[i - 1]));
    return jump;
}

bool allFinite (const std::vector<float>& out)
{
    // The limit of 100 also fails a filter that has run away but not yet reached infinity.
    return std::all_of (out.begin(), out.end(), [] (float x) { return std::isfinite (x) && std::abs (x) < 100.0f; });
}
} // namespace

TEST (AuditionChain, EachBandPassesItsRegionAndAttenuatesAsItsFiltersSay)
{
    struct Case
    {
        const char* band;
        double sampleRate;
        Targets targets;
        double effectiveHighPass, effectiveLowPass; // after the 5 Hz .. 0.49 fs limit
        double probeHz;
    };

    // The effective columns hold 0 where the mode is 0 and the cutoff is unused. The limit shows
    // in the last two rows: 30000 Hz at 44100 Hz becomes 0.49 × 44100 = 21609 Hz, and 2 Hz becomes
    // 5 Hz.
    const Case cases[] {
        { "HI BOOST 3 kHz, centre", 44100, { 2, 1787.88, 2, 5863.64 }, 1787.88, 5863.64, 3237.0 },
        { "HI BOOST 3 kHz, below", 44100, { 2, 1787.88, 2, 5863.64 }, 1787.88, 5863.64, 894.0 },
        { "HI BOOST 3 kHz, above", 44100, { 2, 1787.88, 2, 5863.64 }, 1787.88, 5863.64, 11727.0 },
        { "low band at 20 Hz, inside", 48000, { 0, 10.0, 1, 70.0 }, 0, 70.0, 30.0 },
        { "low band at 20 Hz, above", 48000, { 0, 10.0, 1, 70.0 }, 0, 70.0, 700.0 },
        { "HI CUT 5 kHz, inside", 96000, { 1, 3000.0, 0, 22000.0 }, 3000.0, 0, 12000.0 },
        { "HI CUT 5 kHz, below", 96000, { 1, 3000.0, 0, 22000.0 }, 3000.0, 0, 300.0 },
        { "low-pass asked above Nyquist", 44100, { 0, 10.0, 1, 30000.0 }, 0, 21609.0, 15000.0 },
        { "high-pass asked below 5 Hz", 44100, { 1, 2.0, 0, 22000.0 }, 5.0, 0, 10.0 },
    };

    for (const auto& c : cases)
    {
        Tessel_DspEq<float> chain;
        chain.prepare (c.sampleRate, 512, 2, 2);
        setTargets (chain, 0, c.targets);

        // Long enough for the ramp and the slowest filter to settle.
        const auto out = runChain (chain, 2, c.sampleRate, 1.0, 512, 0, sine (c.probeHz, c.sampleRate));

        // The two filters are in series, so their gains add in dB.
        double expected = 0.0;
        if (c.targets.highPassMode > 0)
            expected += butterworthDb (true, c.effectiveHighPass, c.probeHz, c.sampleRate, c.targets.highPassMode);
        if (c.targets.lowPassMode > 0)
            expected += butterworthDb (false, c.effectiveLowPass, c.probeHz, c.sampleRate, c.targets.lowPassMode);

        // Only the last tenth of a second of the one-second run is measured, so the ramps and the
        // filters' transients are over; 0.1 dB is the allowed error.
        EXPECT_NEAR (tailGainDb (out, (size_t) (c.sampleRate / 10)), expected, 0.1) << c.band;
    }
}

TEST (AuditionChain, MutesAndUnmutesOverTwentyMillisecondsWithoutAJump)
{
    constexpr double rate = 44100;
    Tessel_DspEq<float> chain;
    chain.prepare (rate, 256, 2, 2);

    // 20 ms at 44100 Hz.
    const int steps = (int) (rate * 0.02); // 882
    const auto dc = [] (int, long) { return 1.0f; };
    // Setting the mute from the block callback at start 0 makes the ramp begin with the first
    // processed sample, so sample steps - 1 is its last. A DC input of 1 makes channel 1's output
    // equal to its gain.
    auto out = runChain (chain, 2, rate, 0.01, 256, 1, dc, [&] (long start) {
        if (start == 0)
        {
            chain.setMuted (1, true);
            chain.publish (1);
        }
    });
    // A second 40 ms run on the same chain shows that the gain stays at its floor once the ramp is
    // over.
    auto more = runChain (chain, 2, rate, 0.04, 256, 1, dc);
    out.insert (out.end(), more.begin(), more.end());

    // The mute floor is 1e-4, that is -80 dB, not silence.
    EXPECT_FLOAT_EQ (out[(size_t) steps - 1], 0.0001f);
    EXPECT_FLOAT_EQ (out.back(), 0.0001f);

    // The largest step of a multiplicative ramp from 1 to 1e-4 is its first one.
    const double slope = 1.0 - std::pow (1e-4, 1.0 / steps);
    // With 882 steps the ratio per sample is 1e-4^(1/882) ≈ 0.98961, so the first step is about
    // 0.0104; the factor 1.0001 allows for float rounding.
    EXPECT_LE (maxJump (out), slope * 1.0001);

    chain.setMuted (1, false);
    chain.publish (1);
    const auto back = runChain (chain, 2, rate, 0.03, 256, 1, dc);
    EXPECT_FLOAT_EQ (back[(size_t) steps - 1], 1.0f);
    // Going up, no step exceeds the per-sample ratio minus 1, about 0.0105 here, because the gain
    // never exceeds 1.
    EXPECT_LE (maxJump (back), (std::pow (1e4, 1.0 / steps) - 1.0) * 1.0001);
}

TEST (AuditionChain, SwitchingABandInAndOutGlidesInsteadOfClicking)
{
    // Every switch: from nothing into each band, between bands, and back out.
    const Targets sequence[] {
        { 1, 3000.0, 0, 22000.0 },
        { 2, 1787.88, 2, 5863.64 },
        { 0, 10.0, 1, 70.0 },
        { 2, 16900.0, 2, 21000.0 },
        { 0, 10.0, 0, 22000.0 },
    };

    for (double rate : { 44100.0, 96000.0 })
    {
        Tessel_DspEq<float> chain;
        chain.prepare (rate, 480, 2, 2);

        const double hz = 440.0;
        // Truncated to whole samples: 882 steps at 44100 Hz and 1920 at 96000 Hz.
        const double steps = (double) (int) (rate * 0.02);
        int next = 0;
        // Targets change only at block boundaries. The first block starting at or after each
        // quarter second takes the next entry, five times over the 1.5 s, and the guard on next
        // keeps the index inside sequence.
        const auto out = runChain (chain, 2, rate, 1.5, 480, 0, sine (hz, rate), [&] (long start) {
            if (start >= (long) (rate * 0.25) * (next + 1) && next < 5)
                setTargets (chain, 0, sequence[next++]);
        });

        // A blend weight moves at most by this much per sample (1e-6 .. 1 in 20 ms);
        // the dry and the filtered signal differ by at most twice the amplitude.
        const double weightStep = std::pow (1e6, 1.0 / steps) - 1.0;
        const double sineStep = 2.0 * pi * hz / rate;
        // At 44100 Hz the weight step is 1e6^(1/882) - 1 ≈ 0.0158 and the sine's own step is
        // 2π·440/44100 ≈ 0.0627, so the bound is about 0.126.
        EXPECT_LE (maxJump (out), sineStep + 2.0 * 2.0 * weightStep) << rate;
        EXPECT_TRUE (allFinite (out));
    }
}

TEST (AuditionChain, NeverProducesNaNOrInfAtAnyRateOrBandIncludingARePreparation)
{
    // A fixed seed keeps the noise the same on every run; the generator is shared, so each chain
    // gets the next stretch of the one sequence.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const auto white = [&] (int, long) { return noise (rng); };

    // Cutoffs as the manager places them, from 5 Hz up to far above any Nyquist.
    using namespace AuditionBands;
    std::vector<Targets> bands;
    // Each HI BOOST frequency is taken with the curve knob at 0 and at full scale, so both the
    // narrowest and the widest band are run.
    for (double f : ParamData::hiBoostKHzValues)
        for (double k : { 0.0, (double) knobFullScale })
        {
            const double w = hiBoostWidthPerHz * f + hiBoostWidthOffsetHz;
            const double bw = w * (1.0 + k / knobFullScale * hiBoostCurveWideningTenths / 10.0);
            bands.push_back ({ 2, f - bw / hiBoostHighPassDivisor, 2, f + hiBoostLowPassFactor * bw });
        }
    for (double hz : ParamData::loHzValues)
        bands.push_back ({ 0, 10.0, 1, hz + lowBandAboveLoHz });
    for (double hz : ParamData::hiCutKHzValues)
        bands.push_back ({ 1, hz - hiCutBelowHz, 0, 22000.0 });
    // Cutoffs no band would ask for: negative, far above any rate, NaN and infinity.
    bands.push_back ({ 2, -100.0, 2, 1.0e9 });
    bands.push_back ({ 1, std::nan (""), 1, std::numeric_limits<double>::infinity() });

    for (double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (const auto& band : bands)
        {
            Tessel_DspEq<float> chain;
            chain.prepare (rate, 256, 2, 2);
            setTargets (chain, 0, band);
            auto out = runChain (chain, 2, rate, 0.05, 256, 0, white);

            // The host re-prepares in the middle of the audition, maybe at another rate.
            chain.prepare (rate == 22050.0 ? 192000.0 : 22050.0, 256, 2, 2);
            const auto after = runChain (chain, 2, rate, 0.05, 256, 0, white);
            out.insert (out.end(), after.begin(), after.end());

            // ASSERT stops at the first bad run instead of reporting every remaining one.
            ASSERT_TRUE (allFinite (out)) << rate << " Hz, high-pass " << band.highPassHz << ", low-pass " << band.lowPassHz;
        }
}

TEST (AuditionChain, ARePreparationKeepsTheAuditionAndTheMute)
{
    constexpr double rate = 48000;
    Tessel_DspEq<float> chain;
    chain.prepare (rate, 256, 2, 2);
    setTargets (chain, 0, { 1, 3000.0, 0, 22000.0 });
    chain.setMuted (1, true);
    chain.publish (1);
    runChain (chain, 2, rate, 0.1, 256, 0, sine (300.0, rate));

    // Re-preparing at the same rate must keep both the mute and the high-pass; the probe restarts
    // at sample 0.
    chain.prepare (rate, 256, 2, 2);
    const auto probe = sine (300.0, rate);
    const auto first = runChain (chain, 2, rate, 256 / rate, 256, 1, probe);
    const auto filtered = runChain (chain, 2, rate, 0.2, 256, 0, probe);

    // Every sample of channel 1's first block after prepare stays at or under the 1e-4 floor, so
    // the muted gain does not start again from unity.
    for (float x : first)
        EXPECT_LE (std::abs (x), 0.0001f);

    // One section at 3 kHz against a 300 Hz probe at 48 kHz gives about -40 dB; the last 4800
    // samples are the final 100 ms.
    EXPECT_NEAR (tailGainDb (filtered, 4800), butterworthDb (true, 3000.0, 300.0, rate, 1), 0.1);
}

TEST (AuditionChain, PassesAudioUnchangedBeforePreparationAndOutsideItsChannels)
{
    Tessel_DspEq<float> chain;
    setTargets (chain, 0, { 1, 3000.0, 0, 22000.0 });
    const auto probe = sine (300.0, 44100);

    // Not prepared: nothing is processed.
    auto out = runChain (chain, 2, 44100, 0.01, 128, 0, probe);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], probe (0, (long) i));

    // A mono layout prepares one channel; the second is never touched.
    chain.prepare (44100, 128, 1, 1);
    setTargets (chain, 1, { 1, 3000.0, 0, 22000.0 });
    chain.setMuted (1, true);
    chain.publish (1);
    EXPECT_EQ (chain.getNumChannels(), 1);
    // Channel 1's targets and mute were set but lie outside the single prepared channel, so its
    // output is unchanged too.
    out = runChain (chain, 2, 44100, 0.05, 128, 1, probe);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], probe (1, (long) i));

    // A block longer than the prepared one is still ramped and filtered whole.
    const auto longBlocks = runChain (chain, 2, 44100, 0.2, 2048, 0, probe);
    // The 2048-sample blocks are 16 times the prepared 128; the last 4410 samples are 100 ms.
    EXPECT_NEAR (tailGainDb (longBlocks, 4410), butterworthDb (true, 3000.0, 300.0, 44100, 1), 0.1);
}
