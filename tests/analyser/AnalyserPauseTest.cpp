#include "AnalyserTestSupport.h"

#include <atomic>
#include <cmath>

using namespace tessel::test;

namespace
{
// The view over a real engine whose no-data clock the test moves, fed one
// hop at a time by the test itself, so each hop finishes exactly one spectrum.
class AnalyserRefreshOnFastDisplay : public AnalyserFixture
{
protected:
    static constexpr int bin = 100;
    static constexpr int fftSize = 8192;
    static constexpr double refreshMs = 1000.0 / 144.0;

    void feedOneHop()
    {
        const auto hop = engine().getHopSize();
        std::vector<juce::AudioBuffer<float>> taps;

        for (int t = 0; t < engine().getNumTaps(); ++t)
            taps.emplace_back (juce::jmax (1, engine().getTapChannels (t)), hop);

        for (int i = 0; i < hop; ++i)
        {
            const auto value = (float) std::sin (phase);
            phase += juce::MathConstants<double>::twoPi * bin / fftSize;

            for (auto& tap : taps)
                for (int c = 0; c < tap.getNumChannels(); ++c)
                    tap.setSample (c, i, value);
        }

        engine().pushTapBuffers (taps, hop);
    }

    // The input spectrum's chart y at the sine's bin, as the display last took it.
    float shownY()
    {
        const auto* spectra = engine().pullGuiStorage();
        return spectra != nullptr ? (*spectra)[0].getSample (0, bin) : std::nanf ("");
    }

    std::atomic<double> now { 0.0 };
    double phase = 0.0;
};
} // namespace

// The largest frames at 48 kHz come 85 ms apart; a 144 Hz display refreshes
// 13 times in between. Neither the spectrum on display nor the next one,
// half built, may be thrown away before it comes.
TEST_F (AnalyserRefreshOnFastDisplay, SpectraFurtherApartThanTwelveRefreshesStayWhole)
{
    ASSERT_TRUE (prepareEngine());
    engine().setClockForTesting ([this] { return now.load(); });
    setting (ParamData::analyserResolution, 10);
    auto view = makeView();
    setting (ParamData::analyserOnOff, true);
    ASSERT_TRUE (pumpUntil ([this] { return engine().isSettled() && engine().isAnalysing() && engine().getInstalledFftSize() == fftSize; }));

    std::vector<float> taken;

    for (int spectrum = 0; spectrum < 5; ++spectrum)
    {
        SCOPED_TRACE (spectrum);
        feedOneHop();
        ASSERT_TRUE (pumpUntil ([this] { return engine().hasNewGuiStorage(); }));
        view->refreshDisplay();
        taken.push_back (shownY());

        for (int r = 0; r < 13; ++r)
        {
            now.store (now.load() + refreshMs);
            view->refreshDisplay();
        }

        EXPECT_EQ (shownY(), taken.back()) << "the spectrum on display was cleared";
    }

    // The first frame after the start is half silence; every later one is
    // whole and shows the full-scale sine at 0 dB.
    const auto scale = view->getChartBuilder().getPublishedScale();
    const auto decibelsAt = [&scale] (float y) {
        return scale.minDecibels + (scale.top + scale.height - y) * (scale.maxDecibels - scale.minDecibels) / scale.height;
    };

    for (size_t i = 1; i < taken.size(); ++i)
        EXPECT_NEAR (decibelsAt (taken[i]), 0.0f, 0.5f) << "spectrum " << i;
}
