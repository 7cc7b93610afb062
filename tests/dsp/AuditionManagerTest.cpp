/*
 * Checks how the EQ manager turns the hub's parameters and non-automatable settings into cutoffs,
 * modes and mutes on its audition chain. The fixture owns a plug-in instance, builds the manager
 * on its hub and prepares the chain. It then registers the listeners, switches auditing on and
 * unlinks the channels, after which each setParam or setSetting shows on the chain at once, so
 * most tests read the chain back without running audio. A side's audition band keeps that side's
 * filters and mutes the other channel, while linked channels that both audition stay unmuted. Two
 * tests use threads: one prepares and registers away from the message thread and waits for the
 * registration to happen as messages are pumped, and one processes audio while the message thread
 * switches bands.
 */
#include <gtest/gtest.h>

#include "AuditionSignal.h"
#include <support/MessageThread.h>

#include <core/Main.h>
#include <dsp/Tessel_DspEqManager.h>

#include <thread>

using namespace tessel::test;
using namespace ParamData;

namespace
{
// A plug-in instance for its hub, and the manager registered on it as
// playback preparation does.
struct AuditionFixture : ::testing::Test
{
    // Members initialise in declaration order, so the hub reference, the manager built on it and
    // the chain reference taken from the manager need this order.
    TesselPluginInstance instance;
    TesselParamsManager& hub = instance.paramsManager;
    Tessel_DspEqManager manager { hub };
    Tessel_DspEq<float>& chain = manager.getAuditionChain();

    void SetUp() override
    {
        chain.prepare (44100, 256, 2, 2);
        manager.addAllParamListeners();
        // Auditing must be on for the band settings below to reach the chain; a test below shows
        // that switching it off clears them.
        setSetting (auditingOption, true);
        // Unlinked, each side's audition mutes the other channel.
        setParam (channelLinked, 0.0f);
    }

    void setParam (int id, float value) { hub.setParamValue (nullptr, id, value); }
    void setSetting (int id, juce::var value) { hub.setNonAutomatableParamValue (nullptr, id, value); }

    // These read what the manager has stored in the chain, so a test sees the result of a setting
    // without processing audio.
    double highPass (int channel) { return chain.getHighPass().getCutoff (channel); }
    double lowPass (int channel) { return chain.getLowPass().getCutoff (channel); }
    int highPassMode (int channel) { return chain.getHighPass().getMode (channel); }
    int lowPassMode (int channel) { return chain.getLowPass().getMode (channel); }
};
} // namespace

TEST_F (AuditionFixture, HiBoostAuditionBandPassesOneChannelAndMutesTheOther)
{
    setParam (hiBoostKHzCh1, 3000.0f);
    setParam (hiBoostCurveCh1, 0.0f);
    setSetting (filterAuditionLeft, auditionHiBoost);

    // The same figures the chain test feeds in for HI BOOST 3 kHz with the curve at 0.
    EXPECT_NEAR (highPass (0), 1787.88, 0.01);
    EXPECT_NEAR (lowPass (0), 5863.64, 0.01);
    EXPECT_EQ (highPassMode (0), 2);
    EXPECT_EQ (lowPassMode (0), 2);
    EXPECT_TRUE (chain.isMuted (1));
    EXPECT_FALSE (chain.isMuted (0));

    // Channel 1 is down to -80 dB within 20 ms; channel 0 keeps the band.
    const auto probe = sine (3237.0, 44100);
    const auto muted = runChain (chain, 2, 44100, 0.1, 256, 1, probe);
    // The last 2205 samples are the final 50 ms of the 100 ms run; -80 dB is the mute floor of
    // 1e-4.
    EXPECT_NEAR (tailGainDb (muted, 2205), -80.0, 0.01);

    setSetting (filterAuditionLeft, auditionNone);
    EXPECT_FALSE (chain.isMuted (1));
    EXPECT_EQ (highPassMode (0), 0);
    EXPECT_EQ (lowPassMode (0), 0);
    // After 100 ms the glide back is over, and the last 1000 samples equal the input exactly.
    const auto back = runChain (chain, 2, 44100, 0.1, 256, 0, probe);
    for (size_t i = back.size() - 1000; i < back.size(); ++i)
        ASSERT_EQ (back[i], probe (0, (long) i)) << i;
}

TEST_F (AuditionFixture, BandsSetTheirCutoffsFromTheirControls)
{
    struct Case
    {
        const char* what;
        int param;
        float value;
        int band;
        double highPass, lowPass;
        int hpMode, lpMode;
    };
    // -1 marks a cutoff the case does not check. The LO band puts its low-pass 50 Hz above LO Hz
    // (20 → 70), and HI CUT puts its high-pass 2000 Hz below its frequency (5000 → 3000). HI BOOST
    // at 28 kHz stores a low-pass of 54250 Hz, above the fixture's 22050 Hz Nyquist, and getCutoff
    // reports it as set.
    const Case cases[] {
        { "LO Hz 20", loHzCh2, 20.0f, auditionLowBand, -1, 70.0, 0, 1 },
        { "LO Hz 100", loHzCh2, 100.0f, auditionLowBand, -1, 150.0, 0, 1 },
        { "HI CUT 5 kHz", hiCutKHzCh2, 5000.0f, auditionHiCut, 3000.0, -1, 1, 0 },
        { "HI CUT 20 kHz", hiCutKHzCh2, 20000.0f, auditionHiCut, 18000.0, -1, 1, 0 },
        { "HI BOOST 28 kHz", hiBoostKHzCh2, 28000.0f, auditionHiBoost, 16888.89, 54250.0, 2, 2 },
    };

    for (const auto& c : cases)
    {
        setParam (c.param, c.value);
        setSetting (filterAuditionRight, c.band);

        if (c.highPass > 0)
        {
            EXPECT_NEAR (highPass (1), c.highPass, 0.05) << c.what;
        }
        if (c.lowPass > 0)
        {
            EXPECT_NEAR (lowPass (1), c.lowPass, 0.05) << c.what;
        }
        EXPECT_EQ (highPassMode (1), c.hpMode) << c.what;
        EXPECT_EQ (lowPassMode (1), c.lpMode) << c.what;
        EXPECT_TRUE (chain.isMuted (0)) << c.what;

        // Ending each audition before the next case means every case starts unmuted and with no
        // band.
        setSetting (filterAuditionRight, auditionNone);
        EXPECT_FALSE (chain.isMuted (0)) << c.what;
    }
}

TEST_F (AuditionFixture, LinkedChannelsAuditionTogetherAndUnlinkingMutesTheOther)
{
    // Both sides audition the same band while linked, so neither channel is muted and both carry
    // the HI BOOST filters.
    setParam (channelLinked, 1.0f);
    setSetting (filterAuditionLeft, auditionHiBoost);
    setSetting (filterAuditionRight, auditionHiBoost);
    EXPECT_FALSE (chain.isMuted (0));
    EXPECT_FALSE (chain.isMuted (1));
    EXPECT_EQ (highPassMode (0), 2);
    EXPECT_EQ (highPassMode (1), 2);

    setSetting (filterAuditionLeft, auditionNone);
    setParam (channelLinked, 0.0f);
    // Unlinked, with only the right side auditioning, channel 0 is muted.
    EXPECT_TRUE (chain.isMuted (0));

    // Linking again leaves channel 0 muted until channel 1's audition ends.
    setParam (channelLinked, 1.0f);
    EXPECT_TRUE (chain.isMuted (0));
    setSetting (filterAuditionRight, auditionNone);
    EXPECT_FALSE (chain.isMuted (0));
}

TEST_F (AuditionFixture, AMovedControlSwitchesTheFiltersOnlyDuringAnAudition)
{
    // Without an audition the LO controls change no filter.
    setParam (loHzCh1, 60.0f);
    setParam (loBoostCh1, 3.0f);
    EXPECT_EQ (lowPassMode (0), 0);
    EXPECT_EQ (highPassMode (0), 0);

    setSetting (filterAuditionLeft, auditionHiCut);
    EXPECT_EQ (highPassMode (0), 1);
    // During a HI CUT audition, moving LO BOOST turns the filters to the low band: low-pass at LO
    // Hz 60 + 50 = 110 Hz and high-pass off. The reported band stays HI CUT.
    setParam (loBoostCh1, 4.0f);
    EXPECT_EQ (highPassMode (0), 0);
    EXPECT_EQ (lowPassMode (0), 1);
    EXPECT_NEAR (lowPass (0), 110.0, 1e-9);
    EXPECT_EQ (manager.getAuditionBand (0), auditionHiCut);
}

TEST_F (AuditionFixture, SwitchingAuditingOffEndsTheAuditionAndStopsListening)
{
    setSetting (filterAuditionLeft, auditionHiCut);
    EXPECT_TRUE (chain.isMuted (1));

    // Switching auditing off also writes 0 back into the stored setting, clears the band, turns
    // the filters off and unmutes.
    setSetting (auditingOption, false);
    EXPECT_EQ ((int) hub.getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ (manager.getAuditionBand (0), 0);
    EXPECT_EQ (highPassMode (0), 0);
    EXPECT_FALSE (chain.isMuted (1));

    // Afterwards the manager no longer reacts to band settings or controls.
    setSetting (filterAuditionLeft, auditionLowBand);
    setParam (loHzCh1, 100.0f);
    EXPECT_EQ (manager.getAuditionBand (0), 0);
    EXPECT_EQ (lowPassMode (0), 0);
}

TEST_F (AuditionFixture, OddSettingValuesAreStoredButChangeNoFilter)
{
    // An integer that names no band, a string, NaN and a huge double; each is reset to none before
    // the next.
    for (const juce::var& value : { juce::var (7), juce::var ("junk"), juce::var (std::nan ("")), juce::var (1.0e300) })
    {
        setSetting (filterAuditionLeft, value);
        EXPECT_EQ (highPassMode (0), 0);
        EXPECT_EQ (lowPassMode (0), 0);
        setSetting (filterAuditionLeft, auditionNone);
    }
}

TEST_F (AuditionFixture, PreparationOnAnotherThreadRegistersOnTheMessageThread)
{
    // A fresh manager whose first preparation happens on the host's thread.
    setSetting (filterAuditionRight, auditionHiCut);
    setSetting (filterAuditionRight, auditionNone);
    Tessel_DspEqManager other { hub };
    setSetting (filterAuditionLeft, auditionHiBoost);

    std::thread preparation ([&] {
        other.getAuditionChain().prepare (48000, 256, 2, 2);
        other.addAllParamListeners();
    });
    preparation.join();

    // Nothing touched the hub from that thread; the message thread does it.
    EXPECT_EQ (other.getAuditionBand (0), 0);
    ASSERT_TRUE (pumpUntil ([&] { return other.getAuditionBand (0) == auditionHiBoost; }));
    EXPECT_EQ (other.getAuditionChain().getHighPass().getMode (0), 2);
    EXPECT_TRUE (other.getAuditionChain().isMuted (1));

    // A re-preparation off the message thread keeps playing the audition.
    std::thread again ([&] { other.getAuditionChain().prepare (48000, 256, 2, 2); other.addAllParamListeners(); });
    again.join();
    // The first block of channel 1 after the second preparation stays under the 1e-4 floor, so the
    // mute is kept rather than ramped again.
    const auto firstBlock = runChain (other.getAuditionChain(), 2, 48000, 256 / 48000.0, 256, 1, sine (1000.0, 48000));
    for (float x : firstBlock)
        EXPECT_LE (std::abs (x), 0.0001f);
    // Runs any messages still queued before the test ends.
    drainMessages();
}

TEST_F (AuditionFixture, AudioThreadPlaysWhileTheMessageThreadSwitchesBands)
{
    std::atomic<bool> running { true }, sane { true };

    // A second thread processes 256-sample sine blocks in a loop and clears sane on any non-finite
    // sample; both flags are atomic because two threads use them.
    std::thread audio ([&] {
        juce::AudioBuffer<float> block (2, 256);
        long n = 0;
        while (running.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    block.setSample (c, i, (float) std::sin (0.05 * (double) (n + i)));
            n += 256;
            chain.process (block);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (block.getSample (c, i)))
                        sane = false;
        }
    });

    const int sequence[] { auditionHiBoost, auditionLowBand, auditionHiCut, auditionNone };
    // Eight rounds alternate the side, step through all four bands, change the HI BOOST frequency
    // and link the channels on rounds 0, 3 and 6. Pumping for 3 ms lets message-thread work run
    // while the audio thread processes.
    for (int round = 0; round < 8; ++round)
    {
        for (int band : sequence)
        {
            setSetting (round % 2 == 0 ? filterAuditionLeft : filterAuditionRight, band);
            setParam (hiBoostKHzCh1, (float) hiBoostKHzValues[round % 10]);
            setParam (channelLinked, (float) (round % 3 == 0));
            pumpFor (std::chrono::milliseconds (3));
        }
    }

    // The audio thread is stopped and joined before sane is read.
    running = false;
    audio.join();
    EXPECT_TRUE (sane.load());
}
