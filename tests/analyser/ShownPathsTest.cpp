#include <gui/analyser/view/Tessel_ShownPaths.h>
#include <meters/FakeChartEngine.h>

#include <gtest/gtest.h>

#include <functional>

using tessel::test::FakeChartEngine;
using tessel::test::flatSpectra;
using tessel::test::pathPoints;

namespace
{
// A chart settled on flat spectra, already taken as shown.
struct SettledChart
{
    FakeChartEngine engine;
    juce::ZrFftChartBuilder builder { engine };
    Tessel_ShownPaths shown;
    double nowMs = 1000.0;

    SettledChart()
    {
        builder.setFrameClock ([this] { return nowMs; });
        builder.setFrequencyRange (10.0f, 35000.0f);
        builder.setBounds ({ 0.0f, 0.0f, 600.0f, 300.0f });
        builder.updateBounds();
        engine.attachChart (builder);
        frames (100.0f, 30);
        shown.takeIfMoved (builder);
    }

    void frames (float y, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            nowMs += 1000.0;
            builder.drawFrame (flatSpectra (2, 2048, y));
        }
    }

    // What the builder has to show: a hidden bus shows nothing.
    bool showsTheBuilder() const
    {
        if (shown.getNumBuses() != builder.getNumBuses())
            return false;

        for (int bus = 0; bus < builder.getNumBuses(); ++bus)
        {
            const auto expected = builder.isBusEngaged (bus) ? pathPoints (builder.getPath (bus)) : std::vector<juce::Point<float>> {};

            if (pathPoints (shown.getPath (bus)) != expected)
                return false;
        }

        return true;
    }
};
} // namespace

// Every change of what the builder would show is taken at the next look, by
// the display refresh or by any other paint; a look that finds nothing new,
// or paths within the tolerance, keeps what is shown.
TEST (ShownPaths, EveryChangeOfTheBuilderIsTakenAndNothingElse)
{
    struct Case
    {
        const char* name;
        std::function<void (SettledChart&)> change;
        bool moves;
    };

    const Case cases[] {
        { "nothing", [] (auto&) {}, false },
        { "the same spectra again", [] (auto& t) { t.frames (100.0f); }, false },
        { "spectra within the tolerance", [] (auto& t) { t.frames (100.0f - 0.5f * Tessel_ShownPaths::tolerancePx); }, false },
        { "louder spectra", [] (auto& t) { t.frames (60.0f); }, true },
        { "the curves started again", [] (auto& t) { t.builder.resetCurves(); }, true },
        { "a spectrum hidden", [] (auto& t) { t.builder.setEngagedBus (1, false); }, true },
        { "a spectrum hidden and shown again",
          [] (auto& t) {
              t.builder.setEngagedBus (1, false);
              t.shown.takeIfMoved (t.builder);
              t.builder.setEngagedBus (1, true);
          },
          true },
        { "the engine's layout again", [] (auto& t) { t.builder.prepareToDraw (44100, 2048, 2); }, true },
        { "a third bus", [] (auto& t) { t.builder.prepareToDraw (44100, 2048, 3); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettledChart t;
        const auto before = pathPoints (t.shown.getPath (0));
        ASSERT_TRUE (t.showsTheBuilder());

        c.change (t);
        EXPECT_EQ (t.shown.takeIfMoved (t.builder), c.moves);

        if (c.moves)
            EXPECT_TRUE (t.showsTheBuilder());
        else
            EXPECT_EQ (pathPoints (t.shown.getPath (0)), before);

        // Looked at again with nothing new, nothing moves.
        EXPECT_FALSE (t.shown.takeIfMoved (t.builder));
    }
}

// Small steps add up: each is measured from what is shown, not from the
// frame before, so a slow drift is shown once it has gone past the tolerance.
TEST (ShownPaths, ASlowDriftIsShownOnceItPassesTheTolerance)
{
    SettledChart t;
    const auto step = 0.4f * Tessel_ShownPaths::tolerancePx;
    auto y = 100.0f;
    int taken = 0;

    for (int i = 0; i < 9; ++i)
    {
        t.frames (y -= step, 30); // settled on each step
        taken += t.shown.takeIfMoved (t.builder) ? 1 : 0;
    }

    EXPECT_EQ (taken, 3);
    EXPECT_TRUE (t.showsTheBuilder());
}
