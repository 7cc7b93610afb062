// The analyser view asks to be painted only while something on it changes:
// a moving spectrum, a fall on its way to the floor, a setting. A settled
// chart with nothing playing stays still.
#include "AnalyserTestSupport.h"

#include <support/InvalidatedArea.h>

using namespace tessel::test;
using namespace ParamData;

namespace
{
constexpr double frameMs = 1000.0 / 60.0;
constexpr int secondOfRefreshes = 60;

class AnalyserStillnessTest : public AnalyserFixture
{
protected:
    void SetUp() override
    {
        AnalyserFixture::SetUp();
        ASSERT_TRUE (prepareEngine());
        setting (analyserOnOff, true);
        view = makeView();
        ASSERT_TRUE (settle());
        nowMs = juce::Time::getMillisecondCounterHiRes();
        view->getChartBuilder().setFrameClock ([this] { return nowMs; });
        counter = new InvalidatedArea (view->getLocalBounds());
        view->setCachedComponentImage (counter);
    }

    void TearDown() override
    {
        host.reset();
        view.reset();
        AnalyserFixture::TearDown();
    }

    // Display refreshes at 60 a second of the view's own clock; returns the
    // repaints they asked for.
    int repaintsOver (int refreshes)
    {
        const auto before = counter->requests;

        for (int i = 0; i < refreshes; ++i)
        {
            nowMs += frameMs;
            view->refreshDisplay();
        }

        return counter->requests - before;
    }

    // Refreshes, with the message loop turning, until a second's worth in a
    // row asked for no repaint; returns the repaints asked for on the way,
    // or -1 when the view never came to rest.
    int repaintsUntilStill()
    {
        int asked = 0, still = 0;
        const auto rested = pumpUntil ([&] {
            const auto n = repaintsOver (1);
            asked += n;
            still = n == 0 ? still + 1 : 0;
            return still >= secondOfRefreshes;
        },
                                       std::chrono::milliseconds (20000));
        return rested ? asked : -1;
    }

    std::unique_ptr<Tessel_FftAnalyserView> view;
    std::unique_ptr<NoiseHost> host;
    InvalidatedArea* counter = nullptr; // owned by the view
    double nowMs = 0.0;
};
} // namespace

TEST_F (AnalyserStillnessTest, ASettledViewWithNothingPlayingAsksForNoRepaint)
{
    repaintsOver (2 * secondOfRefreshes);
    EXPECT_EQ (repaintsOver (secondOfRefreshes), 0);
}

TEST_F (AnalyserStillnessTest, AFallingSpectrumRepaintsUntilItReachesTheFloor)
{
    // Noise in real time until the input spectrum stands well above the floor.
    host = std::make_unique<NoiseHost> (*instance, blockSize, 0.5f);
    host->start();
    ASSERT_TRUE (pumpUntil ([&] {
        nowMs = juce::Time::getMillisecondCounterHiRes();
        view->refreshDisplay();
        const auto& path = view->getChartBuilder().getPath (0);
        return ! path.isEmpty() && path.getBounds().getY() < 150.0f;
    },
                            std::chrono::milliseconds (5000)));
    host->stop();

    // From here the engine's stop detection runs on the view's clock too.
    engine().setClockForTesting ([this] { return nowMs; });
    const auto fall = repaintsUntilStill();
    EXPECT_GT (fall, 10);

    // Once at rest it stays so.
    EXPECT_EQ (repaintsOver (secondOfRefreshes), 0);
}

TEST_F (AnalyserStillnessTest, ASettingShownOnTheChartRepaintsAtOnce)
{
    struct Case
    {
        int id;
        juce::var value;
    };

    const Case cases[] { { analyserZoom, -60.0 }, { analyserSlope, 3.0 }, { analyserChannel, 0 }, { analyserSpeed, 0.5 }, { analyserFreeze, true }, { mouseOverChart, true }, { chartCursorXYCoord, juce::Array<juce::var> { 100.0, 50.0 } } };

    repaintsOver (2 * secondOfRefreshes);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto before = counter->requests;
        setting (c.id, c.value);
        EXPECT_GT (counter->requests, before);
    }
}
