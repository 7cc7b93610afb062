/*
 * Tests that hub settings reach the analyser view, its chart builder, its ruler and the analysis
 * engine, checking each through the getters of the object that must react. Most tests make a view
 * and then drive it only through setting or restoreSetting, so what is tested is the view's
 * response to setting changes. Some tests make the view before prepareEngine and others after, to
 * check that state holds whichever order the two happen in.
 */
#include "AnalyserTestSupport.h"

#include <gui/analyser/response/Tessel_FilterSpectralPlot.h>

#include <cmath>

using namespace tessel::test;
using namespace ParamData;
using Curve = Tessel_FftAnalyserView::TapCurve;

namespace
{
class AnalyserViewTest : public AnalyserFixture
{
};

// The fall coefficient expected for a speed in 0..1. Speed 0 gives log10(1) = 0, so 1 / 153 /
// 16.666666 ≈ 0.000392; speed 1 gives log10(100) = 2, so 1 / 13 / 16.666666 ≈ 0.00462, the fastest
// fall.
float fallCoefficientFor (float speed)
{
    return 1.0f / ((1.0f - 0.5f * std::log10 (99.0f * speed + 1.0f)) * 140.0f + 13.0f) / 16.666666f;
}
} // namespace

TEST_F (AnalyserViewTest, ResolutionChoosesTheFftSize)
{
    auto view = makeView();

    struct Case
    {
        int resolution, size;
    };

    // The in-range sizes fit 512 doubling per step, so 8 gives 2048 and 10 gives 8192; the
    // out-of-range 14 and -1 both give 2048, the same as 8.
    for (auto c : { Case { 6, 512 }, Case { 8, 2048 }, Case { 10, 8192 }, Case { 14, 2048 }, Case { -1, 2048 } })
    {
        SCOPED_TRACE (c.resolution);
        // Setting 7 first makes each tested value a change, so a value the view ignored cannot
        // pass by keeping the size of the case before.
        setting (analyserResolution, 7);
        setting (analyserResolution, c.resolution);
        EXPECT_EQ (engine().getFftSize(), c.size);
    }
}

TEST_F (AnalyserViewTest, ChannelEngagesTheBuses)
{
    ASSERT_TRUE (prepareEngine());
    auto view = makeView();
    auto& builder = view->getChartBuilder();
    ASSERT_EQ (builder.getNumBuses(), 2);

    struct Case
    {
        int channel;
        bool input, output;
    };

    // Bus 0 and tap 0 follow the input flag, bus 1 and tap 1 the output flag: 0 is input only, 1
    // output only, 2 both, 3 neither, and the out-of-range 7 shows both, in builder and engine
    // alike.
    for (auto c : { Case { 0, true, false }, Case { 1, false, true }, Case { 2, true, true }, Case { 3, false, false },
                    Case { 7, true, true } })
    {
        SCOPED_TRACE (c.channel);
        setting (analyserChannel, c.channel);
        EXPECT_EQ (builder.isBusEngaged (0), c.input);
        EXPECT_EQ (builder.isBusEngaged (1), c.output);
        EXPECT_EQ (engine().isTapEnabled (0), c.input);
        EXPECT_EQ (engine().isTapEnabled (1), c.output);
    }
}

TEST_F (AnalyserViewTest, RestoredChannelNumbersNoIntHoldsShowBoth)
{
    ASSERT_TRUE (prepareEngine());
    auto view = makeView();
    auto& builder = view->getChartBuilder();

    for (const auto& value : { juce::var ((juce::int64 (1) << 32) + 1), juce::var (1.0e300), juce::var (-1.0e300) })
    {
        SCOPED_TRACE (value.toString());
        // Setting 3 first disengages both buses, so finding both engaged afterwards can only come
        // from the restored value.
        setting (analyserChannel, 3);
        restoreSetting (analyserChannel, value);
        EXPECT_TRUE (builder.isBusEngaged (0));
        EXPECT_TRUE (builder.isBusEngaged (1));
    }
}

TEST_F (AnalyserViewTest, AChannelChosenBeforeTheEngineIsPreparedStillHolds)
{
    // The channel is chosen before the view exists and before the engine has taps, so output-only
    // must survive both the view's construction and the engine's later preparation.
    setting (analyserChannel, 1);
    auto view = makeView();
    ASSERT_TRUE (prepareEngine());

    EXPECT_FALSE (view->getChartBuilder().isBusEngaged (0));
    EXPECT_TRUE (view->getChartBuilder().isBusEngaged (1));
}

TEST_F (AnalyserViewTest, ZoomSetsBuilderAndRullerRanges)
{
    auto view = makeView();
    auto& builder = view->getChartBuilder();

    struct Case
    {
        double zoom;
        float low;
    };

    // Restored values outside the panel's range are brought back into it.
    for (auto c : { Case { -30.0, -30.0f }, Case { -90.0, -90.0f }, Case { -120.0, -120.0f }, Case { 0.0, -30.0f },
                    Case { 12.0, -30.0f }, Case { -500.0, -120.0f } })
    {
        SCOPED_TRACE (c.zoom);
        // The restored zoom becomes the low end once held within -120..-30, so 0 and 12 give -30
        // and -500 gives -120; the top stays at 0 dB, and builder and ruler must agree.
        restoreSetting (analyserZoom, c.zoom);
        EXPECT_EQ (builder.getMinDecibels(), c.low);
        EXPECT_EQ (builder.getMaxDecibels(), 0.0f);
        EXPECT_EQ (view->getRuller().getScale().minDecibels, c.low);
        EXPECT_EQ (view->getRuller().getScale().maxDecibels, 0.0f);
        EXPECT_TRUE (std::isfinite (builder.getFloorY()));
        EXPECT_TRUE (std::isfinite (builder.getLinearFallPixelsPerSecond()));
    }
}

TEST_F (AnalyserViewTest, SpeedSetsTheFallCoefficientWithinItsRange)
{
    auto view = makeView();
    auto& builder = view->getChartBuilder();

    struct Case
    {
        double speed;
        float expectedSpeed;
    };

    // Speeds below 0 and above 1 act as 0 and 1, so -2 gives the slowest coefficient and 3 the
    // fastest.
    for (auto c : { Case { 0.0, 0.0f }, Case { 0.5, 0.5f }, Case { 1.0, 1.0f }, Case { -2.0, 0.0f }, Case { 3.0, 1.0f } })
    {
        SCOPED_TRACE (c.speed);
        setting (analyserSpeed, c.speed);
        EXPECT_FLOAT_EQ (builder.getFallCoefficient(), fallCoefficientFor (c.expectedSpeed));
    }
}

TEST_F (AnalyserViewTest, SlopeTiltsAboutOneKilohertz)
{
    auto view = makeView();
    setting (analyserZoom, -90.0);
    setting (analyserSlope, 3.0);

    auto& builder = view->getChartBuilder();
    // Builder x is the natural log of frequency over 10 Hz times px, so 1 kHz sits at ln(100) * px
    // and each octave is ln(2) * px wide.
    const auto px = builder.getPixelsPerLogFrequency();
    const auto x1k = std::round (std::log (1000.0f / 10.0f) * px);
    // 296 pixels of height span the 90 dB zoom, so 3 dB moves about 9.87 pixels.
    const auto dbPerPx = 296.0f / 90.0f;
    const auto& tilt = builder.getTiltTransform();

    const auto at = [&] (float x) {
        auto y = 100.0f;
        tilt.transformPoint (x, y);
        return y - 100.0f;
    };
    // At 3 dB per octave the tilt pivots at 1 kHz: an octave above rises by about 9.87 pixels and
    // an octave below falls by as much.
    EXPECT_NEAR (at (x1k), 0.0f, 1.0e-3f);
    EXPECT_NEAR (at (x1k + std::log (2.0f) * px), -3.0f * dbPerPx, 1.0e-2f);
    EXPECT_NEAR (at (x1k - std::log (2.0f) * px), 3.0f * dbPerPx, 1.0e-2f);

    // Steeper than the panel allows is held at its end.
    setting (analyserSlope, 40.0);
    EXPECT_EQ (builder.getTilt(), 6.0f);
}

TEST_F (AnalyserViewTest, OnOffSetsVisibilityAndTheRefreshCallback)
{
    auto view = makeView();
    EXPECT_FALSE (view->isVisible());
    EXPECT_FALSE (view->isRefreshAttached());

    setting (analyserOnOff, true);
    EXPECT_TRUE (view->isVisible());
    EXPECT_TRUE (view->isRefreshAttached());
    EXPECT_TRUE (view->isOpaque());

    setting (analyserOnOff, false);
    EXPECT_FALSE (view->isVisible());
    EXPECT_FALSE (view->isRefreshAttached());

    // The window shows the view (grid and labels) until ON/OFF next changes;
    // a unit connecting meanwhile does not hide it.
    view->setVisible (true);
    setting (isConnected, true);
    EXPECT_TRUE (view->isVisible());
    EXPECT_FALSE (view->isRefreshAttached());
}

TEST_F (AnalyserViewTest, TheResponseIsInstalledOnlyWhileConnectedAndOn)
{
    ASSERT_TRUE (prepareEngine());
    auto view = makeView();
    // The response needs both a connection and ON/OFF; neither alone installs it.
    EXPECT_NE (view->getInstalledCurve(), Curve::response);

    setting (isConnected, true);
    EXPECT_NE (view->getInstalledCurve(), Curve::response);

    setting (analyserOnOff, true);
    EXPECT_EQ (view->getInstalledCurve(), Curve::response);
    const auto* follower = view->getResponseFollower();
    ASSERT_NE (follower, nullptr);

    // Connected again: the same provider stays.
    setting (isConnected, true);
    EXPECT_EQ (view->getResponseFollower(), follower);

    // Losing the connection swaps in the dummy curve and drops the follower, and reconnecting
    // while off keeps the dummy.
    setting (isConnected, false);
    EXPECT_EQ (view->getInstalledCurve(), Curve::dummy);
    EXPECT_EQ (view->getResponseFollower(), nullptr);

    setting (isConnected, true);
    setting (analyserOnOff, false);
    EXPECT_EQ (view->getInstalledCurve(), Curve::dummy);
}

TEST_F (AnalyserViewTest, AViewMadeConnectedAndOnInstallsTheResponseAtOnce)
{
    ASSERT_TRUE (prepareEngine());
    setting (isConnected, true);
    setting (analyserOnOff, true);

    auto view = makeView();
    // Both conditions hold before construction, so the constructor itself installs the response
    // and queues a plot on tap 0.
    EXPECT_EQ (view->getInstalledCurve(), Curve::response);
    EXPECT_TRUE (engine().hasPendingPlot (0));
}

TEST_F (AnalyserViewTest, BeforeTheEngineHasTapsTheResponseWaitsForARefresh)
{
    setting (isConnected, true);
    setting (analyserOnOff, true);
    auto view = makeView();
    // With no taps yet the view installs nothing, not even the dummy; the first refresh after
    // preparation completes the install.
    EXPECT_EQ (view->getInstalledCurve(), Curve::none);

    ASSERT_TRUE (prepareEngine());
    view->refreshDisplay();
    EXPECT_EQ (view->getInstalledCurve(), Curve::response);

    // The analysis thread takes it in and prepares it for the engine's size;
    // its slots are looked at once the thread has stopped.
    ASSERT_TRUE (pumpUntil ([this] { return ! engine().hasPendingPlot (0); }));
    engine().detachChart (view->getChartBuilder());
    const auto* plot = dynamic_cast<const Tessel_FilterSpectralPlot*> (engine().getActivePlot (0));
    ASSERT_NE (plot, nullptr);
    EXPECT_EQ (plot->curveLength, engine().getInstalledFftSize());
}

TEST_F (AnalyserViewTest, ResizingScalesStrokeGridAndFonts)
{
    setting (scaleFactor, 2.0);
    auto view = makeView (2664, 788);

    // At scale factor 2 the output stroke is 2 pixels and the ruler's thickness and font follow
    // that scale; the ruler spans the full width and the builder takes the view's whole bounds.
    EXPECT_EQ (view->getOutputStrokeWidth(), 2.0f);
    EXPECT_NEAR (view->getRuller().lineThickness, 0.4508f, 1.0e-5f);
    EXPECT_NEAR (view->getRuller().labelFont.getHeight(), 22.54f, 1.0e-3f);
    EXPECT_EQ (view->getRuller().getWidth(), 2664.0f);
    EXPECT_EQ (view->getChartBuilder().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 2664.0f, 788.0f));
    EXPECT_TRUE (view->getRuller().cursorLevelImage.isValid());
}

TEST_F (AnalyserViewTest, CursorFollowsOnlyTwoNumberArrays)
{
    auto view = makeView();
    auto& ruller = view->getRuller();
    setting (chartCursorXYCoord, juce::var (juce::Array<juce::var> { juce::var (100.0), juce::var (50.0) }));
    // Labels from a valid x, y pair are the reference; each malformed value after it must leave
    // both label texts unchanged.
    const auto labels = ruller.getCursorLabels();

    const juce::var bad3 = juce::Array<juce::var> { juce::var (1.0), juce::var (2.0), juce::var (3.0) };
    const juce::var textAndNumber = juce::Array<juce::var> { juce::var ("a"), juce::var (2.0) };
    const juce::var single = juce::Array<juce::var> { juce::var (300.0) };

    for (const auto& bad : { single, bad3, juce::var ("300,40"), textAndNumber })
    {
        setting (chartCursorXYCoord, bad);
        const auto now = ruller.getCursorLabels();
        EXPECT_EQ (now[0].text, labels[0].text);
        EXPECT_EQ (now[1].text, labels[1].text);
    }
}
