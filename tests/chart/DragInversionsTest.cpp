/*
 * Checks that each DragInversions function turns a level read off the chart back into a knob
 * position, with HI BOOST also taking the CURVE setting. Every inversion is wrapped as a
 * one-argument std::function, HI BOOST with its curve bound, so one table covers all bands.
 */
#include <gtest/gtest.h>

#include <gui/chart/DragInversions.h>

#include <functional>

TEST (DragInversions, LevelsReadOffTheChartGiveTheUnitsKnobPositions)
{
    using Inversion = std::function<float (float)>;
    const Inversion loBoost = DragInversions::loBoost;
    const Inversion loCut = DragInversions::loCut;
    const Inversion hiCut = DragInversions::hiCut;
    auto hiBoost = [] (float curve) { return Inversion ([curve] (float db) { return DragInversions::hiBoost (db, curve); }); };

    struct Case
    {
        const char* name;
        Inversion invert;
        float db;
        float knob;
        float tolerance;
    };
    // LO results are not kept inside 0 to 10: 0 dB gives slightly negative positions and 20 dB of
    // LO BOOST gives 58.6. HI BOOST gives exactly 10 where a curve tops out and exactly 0 below
    // the flat line, with zero tolerance.
    const Case cases[] {
        { "LO BOOST at 0 dB", loBoost, 0.0f, -0.0066f, 1e-4f },
        { "LO BOOST at the lower piece's end", loBoost, 10.495f, 7.879f, 2e-3f },
        { "LO BOOST just above it", loBoost, 10.4951f, 7.864f, 2e-3f },
        { "LO BOOST at 14 dB", loBoost, 14.0f, 9.73f, 0.01f },
        { "LO BOOST at the top", loBoost, 20.0f, 58.6f, 0.1f },
        { "LO CUT at 0 dB", loCut, 0.0f, 0.0154f, 1e-4f },
        { "LO CUT where the pieces meet", loCut, -10.822f, 7.914f, 2e-3f },
        { "LO CUT just below", loCut, -10.8221f, 7.914f, 2e-3f },
        { "LO CUT at the bottom", loCut, -20.0f, 10.76f, 0.01f },
        { "HI CUT near 0 dB is linear", hiCut, -0.05f, 0.319f, 1e-3f },
        { "HI CUT at the bottom", hiCut, -20.0f, 11.15f, 0.01f },
        { "HI BOOST CURVE 0 at 0 dB", hiBoost (0.0f), 0.0f, 0.007f, 1e-3f },
        { "HI BOOST CURVE 0 at 10 dB", hiBoost (0.0f), 10.0f, 7.59f, 0.01f },
        { "HI BOOST CURVE 0 at 20 dB", hiBoost (0.0f), 20.0f, 9.97f, 0.01f },
        { "HI BOOST CURVE 5 tops out near 9.9 dB", hiBoost (5.0f), 10.0f, 10.0f, 1e-6f },
        { "HI BOOST CURVE 10 tops out near 6.9 dB", hiBoost (10.0f), 7.0f, 10.0f, 1e-6f },
        { "HI BOOST below the flat line", hiBoost (0.0f), -3.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.invert (c.db), c.knob, c.tolerance) << c.name;

    // Just under each curve's top the result is still below 10.
    EXPECT_LT (DragInversions::hiBoost (9.7f, 5.0f), 10.0f);
    EXPECT_LT (DragInversions::hiBoost (6.7f, 10.0f), 10.0f);
}
