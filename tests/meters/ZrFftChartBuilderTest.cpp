/*
 * Drives ZrFftChartBuilder against a FakeChartEngine and a frame clock the test controls. It
 * checks how display points and bin points are laid out, how FFT bins group onto logarithmic
 * columns, and how shown levels move over time under speed, freeze, linear fall and long pauses.
 * It also checks how tilt and level range shape the path, and when the builder attaches to,
 * releases and detaches from the engine. Levels are pixel y values, so a larger value is quieter
 * and lies lower. The fixture builds every chart through make, advances nowMs in drawFrames before
 * each drawFrame, and reads bus 0 back through shownAt and curve.
 */
#include <gtest/gtest.h>

#include "FakeChartEngine.h"

#include <atomic>
#include <cmath>
#include <thread>

using tessel::test::FakeChartEngine;
using tessel::test::flatSpectra;
using tessel::test::pathPoints;

namespace
{
// One frame at 60 frames per second, in milliseconds. It is the default step of drawFrames, and
// the speed tests' per-frame shares are counted in it.
constexpr double frameMs = 16.666666;

struct ChartBuilderTest : ::testing::Test
{
    FakeChartEngine engine;
    // The time the frame clock returns. Only drawFrames advances it.
    double nowMs = 1000.0;
    // Reassigning this in make destroys the previous chart, which releases and detaches it, after
    // the new chart is built but before the new one attaches.
    std::unique_ptr<juce::ZrFftChartBuilder> builder;

    // Builds the chart as the window does: frequency range 10 Hz to 35 kHz, then a
    // size; a chart with a size is attached to the engine.
    juce::ZrFftChartBuilder& make (float width, float height, int maxPoints = 0)
    {
        builder = std::make_unique<juce::ZrFftChartBuilder> (engine);
        // The clock captures this, so the builder always reads the current nowMs rather than a
        // copy.
        builder->setFrameClock ([this] { return nowMs; });
        builder->setMaxPoints (maxPoints);
        builder->setFrequencyRange (10.0f, 35000.0f);
        builder->setBounds ({ 0.0f, 0.0f, width, height });
        builder->updateBounds();

        // A chart with a zero width or height is never attached, so engine.calls stays empty for
        // it.
        if (width > 0.0f && height > 0.0f)
            engine.attachChart (*builder);

        return *builder;
    }

    void drawFrames (const std::vector<juce::AudioBuffer<float>>& spectra, int frames, double stepMs = frameMs)
    {
        // Time moves forward before each draw, so even the first frame after make sees a step of
        // stepMs.
        for (int i = 0; i < frames; ++i)
        {
            nowMs += stepMs;
            builder->drawFrame (spectra);
        }
    }

    // The shown level of the display point at column x on bus 0.
    float shownAt (int x) const
    {
        const auto& xs = builder->getDisplayXs();
        // Display xs and a bus's display points share one order. At width 600 with no point limit,
        // x = 300 sits at index 301, because the xs start at -1.
        const auto i = (size_t) (std::find (xs.begin(), xs.end(), x) - xs.begin());
        return builder->getDisplayPoints (0)[i].y;
    }

    // The drawn curve of bus 0 without its start and closing points.
    std::vector<juce::Point<float>> curve() const
    {
        auto points = pathPoints (builder->getPath (0));
        // The path opens at (-1, bottom). Its last three points close it: the first of them sits
        // one pixel right of the curve's end, and the last returns to (-1, bottom).
        return { points.begin() + 1, points.end() - 3 };
    }
};
} // namespace

TEST_F (ChartBuilderTest, DisplayPointsFollowWidthAndPointLimit)
{
    struct Case
    {
        float width;
        int maxPoints, step, count, firstX;
    };

    // With no limit every pixel column gets a point, from x = -1 to width + 1: 600 gives -1..601,
    // which is 603 points. Both limits shown choose a step of 3 starting at -2, so 600 gives
    // -2..604 in 203 points and 2664 gives -2..2668 in 891 points. A width of 0.6 still gets 4
    // points, from -1 to 2.
    for (const auto& c : { Case { 600.0f, 0, 1, 603, -1 },
                           Case { 600.0f, 200, 3, 203, -2 },
                           Case { 1332.0f, 0, 1, 1335, -1 },
                           Case { 2664.0f, 1000, 3, 891, -2 },
                           Case { 0.6f, 0, 1, 4, -1 } })
    {
        auto& b = make (c.width, 300.0f, c.maxPoints);
        SCOPED_TRACE (c.width);

        EXPECT_EQ (b.getPixelStep(), c.step);
        ASSERT_EQ (b.getDisplayPointCount(), c.count);
        EXPECT_EQ (b.getDisplayXs().front(), c.firstX);
        EXPECT_EQ (b.getDisplayXs().back(), c.firstX + (c.count - 1) * c.step);
        // Every bus has as many display points as there are display xs.
        EXPECT_EQ ((int) b.getDisplayPoints (1).size(), c.count);
    }
}

TEST_F (ChartBuilderTest, AnEmptySizeChangesNothingAndDoesNotAttach)
{
    auto& b = make (0.0f, 300.0f);

    EXPECT_TRUE (engine.calls.empty());
    EXPECT_EQ (b.getNumBuses(), 0);
    EXPECT_EQ (b.getDisplayPointCount(), 0);

    // Spectra drawn while the chart has no size do not create buses.
    b.drawFrame (flatSpectra (2, 2048, 100.0f));
    EXPECT_EQ (b.getNumBuses(), 0);

    // A size with width but no height is empty too, so it still does not attach.
    b.setBounds ({ 0.0f, 0.0f, 600.0f, 0.0f });
    b.updateBounds();
    EXPECT_TRUE (engine.calls.empty());
}

TEST_F (ChartBuilderTest, BinsMapToLogarithmicColumnsAndGroupPerColumn)
{
    struct Case
    {
        int sampleRate, fftSize;
        float width;
        int firstBinPoint;
    };

    // 2048 at 44.1 kHz: the half bin (10.8 Hz) lies right of the first display point.
    // 4096: the half bin lies left of it, bin 1 right of it. 8192: bin 1 lies left of it.
    for (const auto& c : { Case { 44100, 2048, 600.0f, 2 }, Case { 44100, 4096, 600.0f, 1 },
                           Case { 44100, 8192, 600.0f, 0 }, Case { 48000, 16384, 2664.0f, 0 },
                           Case { 96000, 512, 1332.0f, 2 } })
    {
        SCOPED_TRACE (c.fftSize);
        engine.sampleRate = c.sampleRate;
        engine.fftSize = c.fftSize;
        auto& b = make (c.width, 300.0f);
        // At 44.1 kHz and 2048 bins, a bin is about 21.53 Hz wide and pixelsPerLog is 600 / ln
        // 3500, about 73.5. The half bin at 10.77 Hz therefore falls at column round(ln 1.077 ×
        // 73.5) = 5, right of the first display x, -1.
        b.drawFrame (flatSpectra (2, c.fftSize, 100.0f)); // applies the pending remap

        // The chart keeps its scales in float; columns on a half-pixel edge follow that.
        const auto binWidth = (double) ((float) c.sampleRate / (float) c.fftSize);
        const auto pixelsPerLog = (double) (c.width / std::log (35000.0f / 10.0f));
        // Maps 10 Hz to x = 0 and 35 kHz to x = width, because ln (35000 / 10) × width / ln 3500
        // equals the width.
        const auto column = [&] (double hz) { return (int) std::nearbyint (std::log (hz / 10.0) * pixelsPerLog); };

        // Expected groups: bin 0 at the half-bin column, then every bin at its own column,
        // neighbours on the same column sharing one bin point.
        std::vector<std::pair<int, int>> groups { { column (0.5 * binWidth), 1 } };
        for (int k = 1; k < c.fftSize / 2; ++k)
        {
            const auto x = column (k * binWidth);
            if (x == groups.back().first)
                ++groups.back().second;
            else
                groups.push_back ({ x, 1 });
        }

        ASSERT_EQ (b.getFirstBinPoint(), c.firstBinPoint);
        ASSERT_EQ (b.getBinPointEnd(), c.firstBinPoint + (int) groups.size());
        // The count leaves room for one point per bin plus two more, so 2048 bins give 1026. Only
        // indices from getFirstBinPoint up to getBinPointEnd hold measured groups.
        EXPECT_EQ (b.getBinPointCount(), c.fftSize / 2 + 2);

        const auto& points = b.getBinPoints (0);
        for (size_t i = 0; i < groups.size(); ++i)
        {
            const auto j = (size_t) c.firstBinPoint + i;
            ASSERT_EQ (points[j].x, groups[i].first) << i;
            ASSERT_EQ (b.getBinsPerPoint()[j], groups[i].second) << i;
        }

        const auto x0 = b.getDisplayXs().front();
        // Two edge points sit 20 and 10 pixels left of the first display x. A single edge point
        // sits 10 pixels left of the first bin group's column.
        if (c.firstBinPoint == 2)
        {
            EXPECT_EQ (points[0].x, x0 - 20);
            EXPECT_EQ (points[1].x, x0 - 10);
        }
        else if (c.firstBinPoint == 1)
        {
            EXPECT_EQ (points[0].x, groups.front().first - 10);
        }
    }
}

TEST_F (ChartBuilderTest, ABinPointShowsTheLoudestOfItsBinsAndEdgePointsAreExtrapolated)
{
    auto& b = make (600.0f, 300.0f);
    auto spectra = flatSpectra (2, 2048, 200.0f);
    auto* data = spectra[0].getWritePointer (0);

    // The last bin points take many high bins each; make one bin in each louder.
    for (int k = 0; k < 1024; ++k)
        data[k] = 200.0f - (float) (k % 7);

    data[1] = 150.0f; // bin 1 and bin 2 give the slope the left edge continues
    data[2] = 160.0f;
    b.drawFrame (spectra);

    const auto& points = b.getBinPoints (0);
    const auto& bins = b.getBinsPerPoint();
    // Groups are consecutive runs of bins starting at bin 0, so index walks the spectrum in step
    // with the bin points.
    int index = 0;

    for (int j = b.getFirstBinPoint(); j < b.getBinPointEnd(); ++j)
    {
        // The loudest bin has the smallest value, because smaller y lies higher. min_element over
        // the group's bins finds it.
        const auto loudest = *std::min_element (data + index, data + index + bins[(size_t) j]);
        ASSERT_FLOAT_EQ (points[(size_t) j].y, loudest) << j;
        index += bins[(size_t) j];
    }

    // Left of the data the curve continues the line through the first two data points.
    const auto slope = (points[3].y - points[2].y) / (float) (points[3].x - points[2].x);
    EXPECT_NEAR (points[1].y, points[2].y - slope * (float) (points[2].x - points[1].x), 1.0e-3f);
    // Point 0 continues the line through points 1 and 2, so both edge points lie on the slope set
    // by the first two measured points.
    EXPECT_NEAR (points[0].y, points[1].y - (points[2].y - points[1].y) * (float) (points[1].x - points[0].x) / (float) (points[2].x - points[1].x), 1.0e-3f);
}

TEST_F (ChartBuilderTest, AFlatSpectrumGivesAFlatClosedPath)
{
    auto& b = make (600.0f, 300.0f);
    // Starting from the floor, a louder level closes half the remaining distance each frame. After
    // 40 frames the gap is below 1e-3 of its start.
    drawFrames (flatSpectra (2, 2048, 100.0f), 40);

    const auto points = curve();
    ASSERT_GT (points.size(), 500u);

    for (const auto& p : points)
        ASSERT_NEAR (p.y, 100.0f, 1.0e-3f) << p.x;

    // Display points right of the last bin point (about 22 kHz) are not drawn.
    EXPECT_LT (points.back().x, 600.0f);

    const auto all = pathPoints (b.getPath (0));
    // The closing points sit at 2.1 times the floor's y, well below the floor, so the filled shape
    // reaches past the bottom of the chart.
    const auto bottom = 2.1f * b.getFloorY();
    EXPECT_EQ (all.front(), juce::Point<float> (-1.0f, bottom));
    // The curve is carried one pixel past its last drawn point at the same level before the path
    // closes.
    EXPECT_EQ (all[all.size() - 3], juce::Point<float> (points.back().x + 1.0f, points.back().y));
    EXPECT_EQ (all.back(), juce::Point<float> (-1.0f, bottom));
}

TEST_F (ChartBuilderTest, TiltLiftsEachOctaveAboveOneKilohertzByItsSlope)
{
    for (const auto tilt : { -6.0f, -1.5f, 0.0f, 3.0f, 6.0f })
    {
        SCOPED_TRACE (tilt);
        auto& b = make (2664.0f, 450.0f);
        b.setTilt (tilt);
        drawFrames (flatSpectra (2, 8192, 100.0f), 40);

        const auto pixelsPerDb = 450.0f / 90.0f;
        const auto octave = std::log (2.0f) * b.getPixelsPerLogFrequency();
        // At width 2664, pixelsPerLog is about 326.4, so the 1 kHz pivot is at round(ln 100 ×
        // 326.4) = 1503 and an octave spans about 226 pixels.
        const auto pivot = std::nearbyint (std::log (1000.0f / 10.0f) * b.getPixelsPerLogFrequency());

        // The stored levels stay untilted; the path carries the tilt.
        EXPECT_NEAR (shownAt ((int) pivot + 300), 100.0f, 1.0e-3f);

        for (const auto& p : curve())
        {
            // Each octave right of the pivot raises the curve by tilt × pixels per dB. A flat
            // level of 100 drawn with a 6 dB/octave tilt lies at 100 - 6 × 5 = 70 one octave above
            // 1 kHz.
            const auto expected = 100.0f - tilt * pixelsPerDb * (p.x - pivot) / octave;
            ASSERT_NEAR (p.y, expected, 1.0e-2f) << p.x;
        }
    }

    // The floor lies 20 dB per dB/octave of tilt further down, so a tilted silence stays hidden.
    auto& b = make (600.0f, 300.0f);
    const auto flatFloor = b.getFloorY();
    b.setTilt (3.0f);
    // With a 3 dB/octave tilt the floor moves 60 dB down, which is 60 × 300 / 90 = 200 pixels on
    // this chart.
    EXPECT_NEAR (b.getFloorY() - flatFloor, 60.0f * 300.0f / 90.0f, 1.0e-3f);
}

TEST_F (ChartBuilderTest, QuieterLevelsFallAtTheRateOfTheAnalyserSpeed)
{
    struct Case
    {
        float speed, shareOfDistancePerFrame;
    };

    // A fall takes 13 frames at full speed and 153 at speed 0, on a log scale of
    // the speed in between: at 0.75, 13 + 140 (1 - log10 (75.25) / 2) = 21.6445 frames.
    for (const auto& c : { Case { 1.0f, 1.0f / 13.0f }, Case { 0.75f, 1.0f / 21.6445f }, Case { 0.0f, 1.0f / 153.0f } })
    {
        SCOPED_TRACE (c.speed);
        auto& b = make (600.0f, 300.0f);
        b.setSpeed (c.speed);

        drawFrames (flatSpectra (2, 2048, 50.0f), 40);
        // After 40 frames at a level of 50, the shown level has settled there before the fall
        // begins.
        ASSERT_NEAR (shownAt (300), 50.0f, 1.0e-3f);

        const auto quiet = flatSpectra (2, 2048, 150.0f);
        auto expected = 50.0f;

        for (int frame = 0; frame < 5; ++frame)
        {
            drawFrames (quiet, 1);
            // Each frame closes the same share of the distance left. At speed 1 the first frame
            // moves 50 to 50 + 100 / 13, about 57.69.
            expected += (150.0f - expected) * c.shareOfDistancePerFrame;
            ASSERT_NEAR (shownAt (300), expected, 1.0e-2f) << frame;
        }

        // A louder level is met halfway in one frame, whatever the speed.
        drawFrames (flatSpectra (2, 2048, 20.0f), 1);
        EXPECT_NEAR (shownAt (300), expected + (20.0f - expected) * 0.5f, 1.0e-2f);
    }
}

TEST_F (ChartBuilderTest, ALongPauseLandsOnTheTargetInsteadOfPassingIt)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 50.0f), 40);

    // A 10-second step is 600 frames. A per-frame share of 1/13 applied that many times over would
    // pass far beyond one, so this checks that the level stops exactly on the target.
    drawFrames (flatSpectra (2, 2048, 150.0f), 1, 10000.0);
    EXPECT_FLOAT_EQ (shownAt (300), 150.0f);
    EXPECT_LE (shownAt (300), b.getFloorY());
}

TEST_F (ChartBuilderTest, FreezeOnlyLetsTheCurveRise)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 50.0f), 40);

    b.setFreeze (true);
    drawFrames (flatSpectra (2, 2048, 150.0f), 10);
    // While frozen, quieter spectra leave the shown level where it was.
    EXPECT_FLOAT_EQ (shownAt (300), 50.0f);

    drawFrames (flatSpectra (2, 2048, 10.0f), 1);
    // A louder level is taken in full within one frame while frozen, not halfway.
    EXPECT_FLOAT_EQ (shownAt (300), 10.0f);

    b.setFreeze (false);
    drawFrames (flatSpectra (2, 2048, 150.0f), 1);
    // After unfreezing, the default fall closes 1/13 of the distance in one frame: 10 + 140 / 13,
    // about 20.77. This matches speed 1.
    EXPECT_NEAR (shownAt (300), 10.0f + 140.0f / 13.0f, 1.0e-3f);
}

TEST_F (ChartBuilderTest, LinearFallStopsOnTheTarget)
{
    auto& b = make (600.0f, 300.0f);
    b.setFallMode (1);
    drawFrames (flatSpectra (2, 2048, 50.0f), 40);

    // 48 dB per second on a 90 dB range of 300 pixels: 160 pixels per second.
    drawFrames (flatSpectra (2, 2048, 150.0f), 1, 100.0);
    // A 100 ms step at 160 pixels per second is 16 pixels, so 50 moves to 66.
    EXPECT_NEAR (shownAt (300), 66.0f, 1.0e-3f);

    drawFrames (flatSpectra (2, 2048, 150.0f), 10, 100.0);
    // Ten more 100 ms steps could move 160 pixels, but only 84 remain, so the level stops on 150.
    EXPECT_FLOAT_EQ (shownAt (300), 150.0f);
}

TEST_F (ChartBuilderTest, AnUnengagedBusKeepsItsPathAndStopsItsTap)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 100.0f), 3);
    const auto before = pathPoints (b.getPath (1));

    b.setEngagedBus (1, false);
    // Disengaging a bus also disables that bus's tap in the engine.
    EXPECT_FALSE (engine.tapsEnabled[1]);
    EXPECT_FALSE (b.isBusEngaged (1));

    drawFrames (flatSpectra (2, 2048, 30.0f), 3);
    // The disengaged bus keeps its old path while bus 0 goes on following the new spectra.
    EXPECT_EQ (pathPoints (b.getPath (1)), before);
    EXPECT_NE (pathPoints (b.getPath (0)), before);

    b.setEngagedBus (2, true);
    b.setEngagedBus (-1, true);
    // Indices 2 and -1 lie outside the two buses, so they neither add a bus nor a tap.
    EXPECT_EQ (b.getNumBuses(), 2);
    EXPECT_EQ (engine.tapsEnabled.size(), 2u);
}

TEST_F (ChartBuilderTest, ResetCurvesPutsEverythingBackOnTheFloor)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 100.0f), 5);

    b.resetCurves();
    EXPECT_TRUE (b.getPath (0).isEmpty());

    // After a reset, every display point of every bus sits at the floor, and the paths are empty.
    for (const auto& p : b.getDisplayPoints (1))
        ASSERT_EQ (p.y, b.getFloorY());
}

TEST_F (ChartBuilderTest, ANewSizeFromTheEngineIsDrawnWithoutReadingPastTheSpectra)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 100.0f), 3);

    // The engine switched to 8192 bins; a block of the old size may still arrive once.
    b.prepareToDraw (44100, 8192, 2);
    // One block of the old 2048 size arrives after the switch to 8192 and must not be read as 8192
    // bins.
    drawFrames (flatSpectra (2, 2048, 100.0f), 1);
    drawFrames (flatSpectra (2, 8192, 100.0f), 1);
    EXPECT_FALSE (b.getPath (0).isEmpty());

    // A third bus while the chart has no size still gets display points.
    b.setBounds ({});
    b.prepareToDraw (44100, 2048, 3);
    b.setEngagedBus (2, true);
    drawFrames (flatSpectra (3, 2048, 100.0f), 1);
    // A bus added while the chart has no size still gets as many display points as bus 0.
    EXPECT_EQ (b.getDisplayPoints (2).size(), b.getDisplayPoints (0).size());
}

TEST_F (ChartBuilderTest, ANewLayoutFromTheEngineLeavesNoBusShowingWhatItNoLongerGets)
{
    auto& b = make (600.0f, 300.0f);
    drawFrames (flatSpectra (2, 2048, 100.0f), 3);

    // Prepared again with no channels on bus 0: its spectra come empty.
    b.prepareToDraw (44100, 2048, 2);
    auto spectra = flatSpectra (2, 2048, 120.0f);
    spectra[0].setSize (0, 0);
    // Bus 0's spectra have no channels after the new layout, so its path must not keep showing its
    // last level.
    drawFrames (spectra, 3);

    EXPECT_TRUE (b.getPath (0).isEmpty());
    // Bus 1 still draws its level, well above the floor.
    EXPECT_LT (b.getPath (1).getBounds().getY(), 0.5f * b.getFloorY());
}

TEST_F (ChartBuilderTest, ResizingLeavesTheEngineAlone)
{
    auto& b = make (600.0f, 300.0f);
    ASSERT_EQ (engine.calls, (std::vector<std::string> { "attach" }));

    b.setBounds ({ 0.0f, 0.0f, 900.0f, 400.0f });
    b.updateBounds();

    // A resize changes only the builder's own layout and makes no new engine calls.
    EXPECT_EQ (engine.calls, (std::vector<std::string> { "attach" }));
    EXPECT_EQ (engine.attached, &b);
}

TEST_F (ChartBuilderTest, DestructionReleasesTheEnginesPlotsThenDetaches)
{
    make (600.0f, 300.0f);
    builder.reset();

    // The builder releases the engine's plots before it detaches itself from the engine.
    EXPECT_EQ (engine.calls, (std::vector<std::string> { "attach", "release", "detach" }));
    EXPECT_EQ (engine.attached, nullptr);
}

TEST_F (ChartBuilderTest, NoCoordinateIsEverNonFinite)
{
    juce::Random random (7);

    for (const auto tilt : { -6.0f, 0.0f, 6.0f })
        for (const auto zoom : { -120.0f, -30.0f })
            for (const auto speed : { 0.0f, 1.0f })
                for (const auto width : { 1.0f, 37.0f, 2664.0f })
                    for (const auto fftSize : { 512, 16384 })
                        for (const auto sampleRate : { 44100, 192000 })
                        {
                            engine.sampleRate = sampleRate;
                            engine.fftSize = fftSize;
                            // A width below 2 gets a height of 1, the smallest chart that still
                            // attaches.
                            auto& b = make (width, width < 2.0f ? 1.0f : 300.0f);
                            b.setTilt (tilt);
                            b.setLevelRange (zoom, juce::jmax (0.0f, zoom));
                            b.setSpeed (speed);

                            auto spectra = flatSpectra (2, fftSize, 0.0f);
                            for (int frame = 0; frame < 3; ++frame)
                            {
                                for (auto& s : spectra)
                                    for (int k = 0; k < fftSize / 2; ++k)
                                        s.setSample (0, k, juce::jmin (b.getFloorY(), random.nextFloat() * 1000.0f - 500.0f));

                                // The first frame steps 1e7 ms, so the long-pause path runs
                                // together with every setting.
                                drawFrames (spectra, 1, frame == 0 ? 1.0e7 : frameMs);
                            }

                            for (int bus = 0; bus < 2; ++bus)
                                for (const auto& p : pathPoints (b.getPath (bus)))
                                    ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y))
                                        << tilt << " " << zoom << " " << width << " " << fftSize;
                        }
}

TEST_F (ChartBuilderTest, BrokenRestoredSettingsAreClampedToTheAnalyserPanelsRanges)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    auto& b = make (600.0f, 300.0f);

    b.setLevelRange (0.0f, 0.0f);
    // An empty level range falls back to -30..0 dB.
    EXPECT_EQ (b.getMinDecibels(), -30.0f);
    EXPECT_EQ (b.getMaxDecibels(), 0.0f);

    b.setLevelRange (-500.0f, nan);
    // -500 dB is clamped to -120, and a NaN maximum becomes 0.
    EXPECT_EQ (b.getMinDecibels(), -120.0f);
    EXPECT_EQ (b.getMaxDecibels(), 0.0f);

    b.setFrequencyRange (0.0f, 0.0f);
    EXPECT_GT (b.getMinFrequency(), 0.0f);
    // A zero frequency range gets a positive minimum and a maximum at least an octave above it.
    EXPECT_GE (b.getMaxFrequency(), 2.0f * b.getMinFrequency());

    b.setTilt (inf);
    EXPECT_EQ (b.getTilt(), 0.0f);
    b.setTilt (40.0f);
    EXPECT_EQ (b.getTilt(), 6.0f);

    b.setSpeed (-3.0f);
    EXPECT_TRUE (std::isfinite (b.getFallCoefficient()));
    // The coefficient is a share per millisecond: speed 0's 1/153 share per frame divided by the
    // frame length. So -3 is clamped to speed 0.
    EXPECT_NEAR (b.getFallCoefficient(), 1.0f / 153.0f / 16.666666f, 1.0e-7f);

    auto spectra = flatSpectra (2, 2048, 100.0f);
    // A NaN in one bin must not turn any path coordinate non-finite.
    spectra[0].setSample (0, 40, nan);
    drawFrames (spectra, 3);

    for (const auto& p : pathPoints (b.getPath (0)))
        ASSERT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));

    EXPECT_TRUE (std::isfinite (b.getFloorY()));
    EXPECT_TRUE (std::isfinite (b.getPixelsPerLogFrequency()));
}

TEST_F (ChartBuilderTest, TheAnalysisThreadReadsTheScaleWhileTheWindowChangesIt)
{
    auto& b = make (600.0f, 300.0f);
    std::atomic<bool> stop { false };
    std::atomic<int> badReads { 0 };

    std::thread analysis ([&] {
        while (! stop.load())
        {
            // getPublishedScale is read on another thread while the window thread keeps changing
            // the scale.
            const auto scale = b.getPublishedScale();
            // Each value is published by itself, so a read may mix old and new values,
            // but every value is a whole one from some consistent state.
            if (! std::isfinite (scale.floorY) || ! (scale.floorY > scale.top) || ! (scale.height >= 200.0f)
                || ! (scale.maxDecibels > scale.minDecibels))
                ++badReads;
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        // Every state set here passes the reader's checks: a span of 30 to 119 dB, a tilt from -6
        // to 6 and a height from 200 to 299. A read that mixes fields from different states still
        // passes, as long as each field is whole.
        b.setLevelRange (-30.0f - (float) (i % 90), 0.0f);
        b.setTilt ((float) (i % 13) - 6.0f);
        b.setBounds ({ 0.0f, 0.0f, 600.0f, 200.0f + (float) (i % 100) });
        b.updateBounds();
    }

    stop = true;
    analysis.join();
    EXPECT_EQ (badReads.load(), 0);

    const auto scale = b.getPublishedScale();
    // After the join, the published values equal the builder's current ones.
    EXPECT_EQ (scale.floorY, b.getFloorY());
    EXPECT_EQ (scale.height, b.getBounds().getHeight());
}
