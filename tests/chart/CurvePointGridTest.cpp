/*
 * Checks CurvePointGrid's one log-spaced frequency per column, its decibel conversion with a floor
 * for zero, negative and NaN magnitudes, and that setting it up again with zero width empties it.
 */
#include <gtest/gtest.h>

#include <gui/chart/CurvePointGrid.h>

#include <cmath>
#include <limits>

TEST (CurvePointGrid, OnePointPerColumnFromTheBottomToOneStepBelowTheTop)
{
    struct Case
    {
        float lo, hi;
        int width;
    };
    // The 10.9 to 35000.7 case shows the ends truncated to 10 and 35000. With width 1 the step is
    // log10(3500), so the only point, index 0, sits at 10 Hz.
    const Case cases[] { { 10.0f, 35000.0f, 1332 }, { 10.0f, 35000.0f, 2664 }, { 10.9f, 35000.7f, 7 }, { 10.0f, 35000.0f, 1 } };

    for (const auto& c : cases)
    {
        CurvePointGrid grid;
        grid.setup ({ c.lo, c.hi }, c.width);
        ASSERT_EQ (grid.size(), c.width);

        // The ends count in whole hertz, and the step divides by N, not N - 1.
        const double step = (std::log10 (std::trunc (c.hi)) - std::log10 (std::trunc (c.lo))) / c.width;
        EXPECT_NEAR (grid.frequencyAt (0), std::trunc (c.lo), 1e-4);
        EXPECT_NEAR (grid.frequencyAt (c.width - 1), std::pow (10.0, std::log10 (std::trunc (c.hi)) - step),
                     std::trunc (c.hi) * 1e-5)
            << c.width;
    }
}

TEST (CurvePointGrid, LevelsInDecibelsWithAFloorForSilenceAndNaN)
{
    struct Case
    {
        float magnitude;
        float db;
    };
    const Case cases[] {
        { 1.0f, 0.0f },
        { 10.0f, 20.0f },
        { 0.1f, -20.0f },
        { 0.0f, CurvePointGrid::floorDb },
        { -1.0f, CurvePointGrid::floorDb },
        { std::numeric_limits<float>::quiet_NaN(), CurvePointGrid::floorDb },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CurvePointGrid::toDecibels (c.magnitude), c.db, 1e-5) << c.magnitude;
}

TEST (CurvePointGrid, AnEmptyWidthGivesNoPoints)
{
    CurvePointGrid grid;
    grid.setup ({ 10.0f, 35000.0f }, 100);
    grid.setup ({ 10.0f, 35000.0f }, 0);
    EXPECT_EQ (grid.size(), 0);
}
