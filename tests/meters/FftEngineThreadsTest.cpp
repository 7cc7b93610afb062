/*
 * Runs ZrFftProcessor for real: a host audio thread plays a sine through TesselAudioCallbacks, and
 * the message thread pulls spectra the way the display does. Each test switches the analyser on
 * and waits until it settles. It then checks the spectra, reading ys as dB at 10 pixels per dB, or
 * checks the analysis state after settings change, a re-preparation, a detach or a pause.
 * Timing-dependent waits poll with timeouts, and the pause tests inject a clock so that only the
 * stored time counts.
 */
#include <gtest/gtest.h>

#include "FftTestSupport.h"

#include <random>

using namespace tessel::test;
using namespace std::chrono_literals;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The engine of one plug-in instance with its audio callback, a display and
// the host's audio thread, all running for real.
struct AnalyserRig
{
    juce::ZrFftProcessor engine;
    TestChart chart { engine };
    TesselAudioCallbacks audio { engine };
    TesselAudioCallbacks::NoAudition noAudition;
    // It is declared before host so it is initialised from the constructor's argument before
    // host's initialiser reads it; members are initialised in declaration order.
    const int hostBlockSize;
    AudioThread host { [this] (juce::AudioBuffer<float>& block) { audio.process (block, noAudition); }, 2, hostBlockSize, sampleRate };

    AnalyserRig (int inputs = 2, int outputs = 2, int blockLength = blockSize) : hostBlockSize (blockLength)
    {
        audio.prepare (sampleRate, hostBlockSize, inputs, outputs);
    }

    // The host thread is stopped first so no audio callback reaches the engine while the chart
    // detaches. The members are destroyed afterwards, in reverse order, so the engine goes last.
    ~AnalyserRig()
    {
        host.stop();
        chart.detach();
    }

    // The analyser switched on with the display attached, settled.
    bool switchOn()
    {
        // Analysing needs both the active flag and an attached chart: a later test shows detaching
        // stops the analysis and attaching again restarts it.
        engine.setActive (true);
        chart.attach();
        return pumpUntil ([this] { return engine.isSettled() && engine.isAnalysing(); }, 3000ms);
    }

    // The host plays a sine from now on.
    void play (double frequency, float amplitude)
    {
        host.setSine (frequency, amplitude);
        host.start();
    }

    // For example, bin 100 at 2048 points and 48 kHz is 2343.75 Hz, a whole number of cycles per
    // frame, so the sine lands on one bin centre.
    static double binCentre (int bin, int fftSize) { return bin * sampleRate / fftSize; }
};

bool levelsNear (const Spectra& s, int bin, float tap0, float tap1, float tolerance = 0.3f)
{
    // levelAt returns -1000 dB for a tap or bin not yet present, so this stays false until both
    // taps have spectra.
    return std::abs (levelAt (s, 0, bin) - tap0) < tolerance && std::abs (levelAt (s, 1, bin) - tap1) < tolerance;
}
} // namespace

TEST (FftEngineThreads, SineAtBinCentreShowsAtItsBinAndLevelOnBothTaps)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    ASSERT_EQ (rig.engine.getInstalledFftSize(), 2048);

    constexpr int bin = 100;
    rig.play (AnalyserRig::binCentre (bin, 2048), 0.5f);

    // Amplitude 0.5 reads about -6.02 dB, with full scale at 0 dB.
    const auto expected = 20.0f * std::log10 (0.5f);
    const auto spectra = refreshUntil (rig.engine, [&] (const Spectra& s) { return levelsNear (s, bin, expected, expected); });

    EXPECT_NEAR (levelAt (spectra, 0, bin), expected, 0.3f);
    EXPECT_NEAR (levelAt (spectra, 1, bin), expected, 0.3f);
    // The loudest bin has the smallest y, because y grows downward as the level falls.
    EXPECT_EQ (loudestBin (spectra, 0), bin);
    EXPECT_EQ (loudestBin (spectra, 1), bin);
    // Far from the sine, Blackman-Harris leaves nothing above the chart's floor range.
    EXPECT_LT (levelAt (spectra, 0, bin + 40), -90.0f);
}

TEST (FftEngineThreads, PlotCurveShiftsItsOwnTapOnly)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());

    // The plot adds -6 dB on tap 0 only, so tap 1 keeps the 0 dB of a full-scale sine.
    auto plot = std::make_unique<ConstantCurvePlot> (-6.0f);
    plot->plotOwner = &rig.engine;
    plot->tapIndex = 0;
    rig.engine.attachFilterSpectralPlot (0, std::move (plot));

    constexpr int bin = 64;
    rig.play (AnalyserRig::binCentre (bin, 2048), 1.0f);

    const auto spectra = refreshUntil (rig.engine, [&] (const Spectra& s) { return levelsNear (s, bin, -6.0f, 0.0f); });

    EXPECT_NEAR (levelAt (spectra, 0, bin), -6.0f, 0.3f);
    EXPECT_NEAR (levelAt (spectra, 1, bin), 0.0f, 0.3f);
}

TEST (FftEngineThreads, AuditionActsOnTheOutputTapOnly)
{
    juce::ZrFftProcessor engine;
    TestChart chart { engine };
    TesselAudioCallbacks audio { engine };
    // The audition halves only what reaches the output tap: tap 0 should stay at 0 dB and tap 1
    // drop to about -6.02 dB.
    GainAudition halve;
    AudioThread host ([&] (juce::AudioBuffer<float>& block) { audio.process (block, halve); }, 2, blockSize, sampleRate);

    audio.prepare (sampleRate, blockSize, 2, 2);
    engine.setActive (true);
    chart.attach();
    ASSERT_TRUE (pumpUntil ([&] { return engine.isSettled() && engine.isAnalysing(); }, 3000ms));

    constexpr int bin = 32;
    host.setSine (AnalyserRig::binCentre (bin, 2048), 1.0f);
    host.start();

    const auto halfDb = 20.0f * std::log10 (0.5f);
    const auto spectra = refreshUntil (engine, [&] (const Spectra& s) { return levelsNear (s, bin, 0.0f, halfDb); });

    EXPECT_NEAR (levelAt (spectra, 0, bin), 0.0f, 0.3f);
    EXPECT_NEAR (levelAt (spectra, 1, bin), halfDb, 0.3f);

    host.stop();
    chart.detach();
}

TEST (FftEngineThreads, ManySettingChangesWhileAudioAndFramesRunSettleOnTheLast)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    rig.play (1000.0, 0.5f);

    // The fixed seed repeats the same sequence of changes on every run; only the thread timing
    // between them varies.
    std::mt19937 random (1234);
    const int sizes[] = { 512, 1024, 2048, 4096, 8192, 16384 };
    const int overlaps[] = { 1, 2, 4, 8 };

    for (int change = 0; change < 300; ++change)
    {
        switch (random() % 5)
        {
            case 0: rig.engine.setFftSize (sizes[random() % std::size (sizes)]); break;
            case 1: rig.engine.setOverlap (overlaps[random() % std::size (overlaps)]); break;
            case 2: rig.engine.setWindowType ((int) (random() % 8)); break;
            // About one change in three of this kind switches the analyser off.
            case 3: rig.engine.setActive (random() % 3 != 0); break;
            default: rig.engine.setChartType (juce::zrFftChartSpectrum); break;
        }

        // Let some applies through in between, at random moments.
        pumpFor (std::chrono::milliseconds (random() % 12));
        // Pulling here keeps the display side taking frames while the settings churn, as a live
        // chart would.
        rig.engine.pullGuiStorage();
    }

    rig.engine.setFftSize (8192);
    rig.engine.setOverlap (4);
    rig.engine.setWindowType (5);
    rig.engine.setActive (true);

    ASSERT_TRUE (pumpUntil ([&] { return rig.engine.isSettled() && rig.engine.isAnalysing(); }, 3000ms));
    EXPECT_EQ (rig.engine.getInstalledFftSize(), 8192);
    // The hop is 8192 / 4 = 2048 samples.
    EXPECT_EQ (rig.engine.getHopSize(), 2048);
    // 8192 / 2 + 2 = 4098 points, so the chart builder was re-prepared for the final size.
    EXPECT_EQ (rig.chart.builder.getBinPointCount(), 8192 / 2 + 2);

    // And it analyses at the new size: a sine on a bin centre of 8192 points.
    constexpr int bin = 400;
    // Bin 400 at 8192 points is 2343.75 Hz, the same tone as bin 100 at 2048.
    rig.host.setSine (AnalyserRig::binCentre (bin, 8192), 0.5f);
    const auto expected = 20.0f * std::log10 (0.5f);
    const auto spectra = refreshUntil (rig.engine, [&] (const Spectra& s) { return levelsNear (s, bin, expected, expected); });

    EXPECT_NEAR (levelAt (spectra, 0, bin), expected, 0.3f);
    EXPECT_EQ (loudestBin (spectra, 0), bin);
}

TEST (FftEngineThreads, SwitchingOffStopsTheThreadAndOnResumesFromSilence)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    rig.play (AnalyserRig::binCentre (50, 2048), 1.0f);
    // This waits until tap 0 reads near full scale, so the off switch interrupts a running
    // analysis.
    refreshUntil (rig.engine, [] (const Spectra& s) { return levelAt (s, 0, 50) > -1.0f; });

    rig.engine.setActive (false);
    ASSERT_TRUE (pumpUntil ([&] { return rig.engine.isSettled() && ! rig.engine.isAnalysing(); }, 3000ms));

    rig.engine.setActive (true);
    ASSERT_TRUE (pumpUntil ([&] { return rig.engine.isSettled() && rig.engine.isAnalysing(); }, 3000ms));
    // The host keeps playing, so once analysis is running again bin 50 returns to about 0 dB.
    const auto spectra = refreshUntil (rig.engine, [] (const Spectra& s) { return std::abs (levelAt (s, 0, 50)) < 0.3f; });
    EXPECT_NEAR (levelAt (spectra, 0, 50), 0.0f, 0.3f);
}

TEST (FftEngineThreads, DetachingTheDisplayStopsTheThreadBeforeReturning)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    rig.play (1000.0, 0.5f);
    pumpFor (50ms);

    // A chart that is not the attached one changes nothing.
    struct OtherChart : juce::ZrFftChartTarget
    {
        // Only the target's pure virtuals are implemented. Its address differs from the builder's,
        // so detachChart ignores it.
        juce::ZrFftChartScale getPublishedScale() const noexcept override { return {}; }
        void prepareToDraw (int, int, int) override {}
        void setEngagedBus (int, bool) override {}
    } other;

    rig.engine.detachChart (other);
    EXPECT_TRUE (rig.engine.isAnalysing());

    rig.chart.detach();
    // No pumping in between: the analysis has stopped by the time detachChart returns.
    EXPECT_FALSE (rig.engine.isAnalysing());

    // Attaching again starts it again.
    rig.chart.attach();
    EXPECT_TRUE (rig.engine.isAnalysing());
}

TEST (FftEngineThreads, ReplacedPlotsAreDeletedOnTheMessageThread)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    rig.play (1000.0, 0.5f);

    // -1 means not yet deleted; the destructor stores 1 on the message thread and 0 elsewhere.
    std::atomic<int> firstDeleted { -1 }, secondDeleted { -1 };

    auto first = std::make_unique<ConstantCurvePlot> (-6.0f);
    first->deletedOnMessageThread = &firstDeleted;
    first->plotOwner = &rig.engine;
    first->tapIndex = 0;
    rig.engine.attachFilterSpectralPlot (0, std::move (first));
    // Waiting for spectra from both taps shows the analysis thread has already worked with the
    // first plot.
    refreshUntil (rig.engine, [] (const Spectra& s) { return s.size() == 2 && levelAt (s, 0, 0) > -1000.0f; });
    // No pending plot left means the first plot has moved into use, so the next attach has to swap
    // it out.
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.engine.hasPendingPlot (0); }));

    // The analysis thread swaps the first plot out; it must come back here to die.
    auto second = std::make_unique<ConstantCurvePlot> (-12.0f);
    second->deletedOnMessageThread = &secondDeleted;
    rig.engine.attachFilterSpectralPlot (0, std::move (second));
    ASSERT_TRUE (pumpUntil ([&] { return firstDeleted.load() != -1; }));
    EXPECT_EQ (firstDeleted.load(), 1);

    // A dummy replaces the second; the engine's own teardown is on this thread too.
    rig.engine.attachFilterSpectralPlot (0, std::make_unique<juce::ZrDummyFilterSpectralPlot>());
    ASSERT_TRUE (pumpUntil ([&] { return secondDeleted.load() != -1; }));
    EXPECT_EQ (secondDeleted.load(), 1);
}

TEST (FftEngineThreads, PreparingAgainWhileTheThreadRunsInstallsTheNewLayout)
{
    AnalyserRig rig;
    ASSERT_TRUE (rig.switchOn());
    rig.play (1000.0, 0.5f);
    pumpFor (50ms);

    // The host stops its blocks and prepares again, from a thread of its own,
    // while the analysis thread keeps running.
    rig.host.stop();
    // Joining before pumping means the new layout can only be installed by the message-thread
    // pumping that follows.
    std::thread preparation ([&] { rig.audio.prepare (44100.0, 256, 1, 1); });
    preparation.join();

    // With 1 in and 1 out, the layout class is expected to be 0, as in the settings test; there
    // are still two taps.
    ASSERT_TRUE (pumpUntil ([&] { return rig.engine.isSettled() && rig.engine.getTapChannels (0) == 1; }, 3000ms));
    EXPECT_EQ (rig.engine.getNumTaps(), 2);
    EXPECT_EQ (rig.engine.getTapChannels (1), 1);
    EXPECT_EQ (rig.engine.getLayoutClass(), 0);
    EXPECT_DOUBLE_EQ (rig.engine.getSampleRate(), 44100.0);
    EXPECT_TRUE (rig.engine.isAnalysing());
}

TEST (FftEngineThreads, DisplayFallsToTheFloorAfterAPauseWithoutSpectra)
{
    AnalyserRig rig;
    std::atomic<double> now { 0.0 };
    // The clock stays at 0 until the test stores a new time, so real time spent pumping does not
    // count towards the pause.
    rig.engine.setClockForTesting ([&] { return now.load(); });
    ASSERT_TRUE (rig.switchOn());

    rig.play (AnalyserRig::binCentre (20, 2048), 1.0f);
    refreshUntil (rig.engine, [] (const Spectra& s) { return levelAt (s, 0, 20) > -1.0f; });
    rig.host.stop();
    pumpFor (100ms);
    rig.engine.pullGuiStorage();

    // However many refreshes come, only elapsed time counts.
    now.store (now.load() + juce::ZrFftProcessor::noDataClearMs - 50.0);
    for (int i = 0; i < 50; ++i)
        rig.engine.pullGuiStorage();

    auto spectra = copySpectra (*rig.engine.pullGuiStorage(), 1024);
    EXPECT_GT (levelAt (spectra, 0, 20), -1.0f);

    // The total is now 10 ms past noDataClearMs, so the next pull drops both taps to the floor y
    // of 930.
    now.store (now.load() + 60.0);
    spectra = copySpectra (*rig.engine.pullGuiStorage(), 1024);
    EXPECT_EQ (spectra[0][20], TestChart::floorY);
    EXPECT_EQ (spectra[1][20], TestChart::floorY);
}

TEST (FftEngineThreads, SpectraFarApartAreNotTakenForAPause)
{
    // Large frames, or host blocks longer than a hop, bring spectra further
    // apart than the shortest pause: a gap that is normal for the settings
    // must not drop the chart to the floor between two spectra.
    struct Case
    {
        const char* what;
        int fftSize;
        int hostBlockSize;
    };

    const Case cases[] {
        { "32768-point frames", 32768, blockSize },
        { "400 ms host blocks", 2048, 19200 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // 19200 samples at 48 kHz make 400 ms blocks.
        AnalyserRig rig (2, 2, c.hostBlockSize);
        std::atomic<double> now { 0.0 };
        rig.engine.setClockForTesting ([&] { return now.load(); });
        rig.engine.setFftSize (c.fftSize);
        ASSERT_TRUE (rig.switchOn());
        ASSERT_EQ (rig.engine.getInstalledFftSize(), c.fftSize);

        constexpr int bin = 40;
        rig.play (AnalyserRig::binCentre (bin, c.fftSize), 1.0f);
        refreshUntil (rig.engine, [] (const Spectra& s) { return levelAt (s, 0, bin) > -20.0f; });
        rig.host.stop();
        pumpFor (50ms);
        rig.engine.pullGuiStorage();

        // The next spectrum is half a gap late.
        const auto gapMs = 1000.0 * std::max (c.fftSize / juce::ZrFftProcessor::defaultOverlap, c.hostBlockSize) / sampleRate;
        now.store (now.load() + 1.5 * gapMs);
        auto spectra = copySpectra (*rig.engine.pullGuiStorage(), bin + 1);
        EXPECT_GT (levelAt (spectra, 0, bin), -20.0f);

        // A real pause still clears.
        now.store (now.load() + 10000.0);
        spectra = copySpectra (*rig.engine.pullGuiStorage(), bin + 1);
        EXPECT_EQ (spectra[0][bin], TestChart::floorY);
    }
}
