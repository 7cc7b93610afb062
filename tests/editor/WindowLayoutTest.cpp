/*
 * Tests the pure layout helpers for the editor window. heightAtScale1 is checked for each of the
 * 32 part combinations, and windowSize is checked at six scales against integer design-unit
 * arithmetic rounded half to even. The tests also cover the chart, hint-bar and grip rectangles
 * derived from a window size, the resize limits, the panel offsets, and how a stored scale setting
 * is limited when read back. designHeight and halfToEven are independent integer references that
 * the float results are compared with.
 */
#include <gtest/gtest.h>

#include <gui/editor/WindowLayout.h>

#include <set>

namespace
{
namespace Layout = TesselWindowLayout;
using Parts = Layout::Parts;

// Every scale is a whole number of quarters, so scale × 4 is exact and the expected sizes can be
// computed in integers.
constexpr float scales[] { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f };

// The 32 combinations: analyser off, or on at one of its three heights.
std::vector<Parts> allCombinations()
{
    std::vector<Parts> result;
    // Bits 1, 2 and 4 set the first, second and last flags. The analyser value runs from -1 to 2:
    // -1 is off with height 0, and 0 to 2 pick a height. That gives 8 × 4 = 32 parts.
    for (int bits = 0; bits < 8; ++bits)
        for (int analyser = -1; analyser < 3; ++analyser)
            result.push_back ({ (bits & 1) != 0, (bits & 2) != 0, analyser >= 0, std::max (analyser, 0), (bits & 4) != 0 });
    return result;
}

// The window's height in design units (twice its pixels at scale 1).
int designHeight (const Parts& p)
{
    // The three analyser heights are 197, 295.5 and 394 pixels at scale 1. Only the middle one is
    // odd in design units, so it makes the half-pixel heights.
    constexpr int analyser[] { 394, 591, 788 };
    // The base of 444 is the 222-pixel default window. With every part at its largest the total is
    // 444 + 396 + 180 + 788 + 80 = 1888, which is 944 pixels.
    return 444 + (p.doubleWindow ? 396 : 0) + (p.snapshotsBarShown ? 180 : 0)
           + (p.analyserOn ? analyser[p.analyserHeight] : 0) + (p.hintsVisible ? 80 : 0);
}

// design × quarters / 8, rounded half to even in whole numbers.
int halfToEven (long numerator, long denominator)
{
    // Example: 444 at scale 0.75 is 1332 / 8. Here whole is 166 and twiceRest is 8, a tie on an
    // even number, so the result stays 166. For 1035 at scale 1 (4140 / 8), whole is 517 and odd,
    // so the tie goes up to 518.
    const auto whole = numerator / denominator;
    const auto twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0))
        return (int) whole + 1;
    return (int) whole;
}

TEST (WindowLayout, EveryCombinationAtEveryScaleHasTheRoundedSize)
{
    // The sets gather distinct results to check afterwards that no two combinations share a height
    // or a key.
    std::set<float> heights;
    std::set<int> keys;

    for (const auto& parts : allCombinations())
    {
        const auto height = Layout::heightAtScale1 (parts);
        // Doubling the float height must reproduce the integer design height exactly, which holds
        // only if heights are whole or half pixels.
        EXPECT_EQ (height * 2.0f, (float) designHeight (parts));
        heights.insert (height);
        keys.insert (Layout::layoutKey (parts));

        for (auto scale : scales)
        {
            const auto quarters = (long) (scale * 4.0f);
            const auto size = Layout::windowSize (height, scale);
            ASSERT_TRUE (size.has_value());
            // 1332 is a multiple of 4, so the width is exact at every quarter scale, for example
            // 999 at 0.75.
            EXPECT_EQ (size->x, (int) (1332 * quarters / 4)) << "scale " << scale;
            EXPECT_EQ (size->y, halfToEven ((long) designHeight (parts) * quarters, 8))
                << "scale " << scale << ", height " << height;
        }
    }

    // 32 distinct heights means the height tells every combination apart.
    EXPECT_EQ (heights.size(), 32u);
    EXPECT_EQ (*heights.begin(), 222.0f);
    EXPECT_EQ (*heights.rbegin(), 944.0f);
    // Exactly the 8 combinations with analyser height 1 have an odd design height, so only they
    // end in a half pixel.
    EXPECT_EQ (std::count_if (heights.begin(), heights.end(), [] (float h) { return h != std::floor (h); }), 8);
    EXPECT_EQ (keys.size(), 32u);
    EXPECT_EQ (keys.count (0), 0u); // 0 means "not laid out yet"
}

TEST (WindowLayout, AnalyserHeightCountsOnlyWhileTheAnalyserIsOn)
{
    // Out-of-range 7 is included to show that an unused height is ignored rather than checked.
    for (auto height : { 0, 1, 2, 7 })
    {
        const Parts off { false, false, false, height, false };
        EXPECT_EQ (Layout::heightAtScale1 (off), 222.0f);
        // The key of the default Parts matches every analyser-off part regardless of its stored
        // height.
        EXPECT_EQ (Layout::layoutKey (off), Layout::layoutKey ({}));
    }

    // Anything but 0 and 1 is the tallest.
    EXPECT_EQ (Layout::heightAtScale1 ({ false, false, true, 7, false }), 222.0f + 394.0f);
    // The key treats an out-of-range height the same as height 2, matching the height calculation
    // above.
    EXPECT_EQ (Layout::layoutKey ({ false, false, true, 7, false }), Layout::layoutKey ({ false, false, true, 2, false }));
}

TEST (WindowLayout, DefaultWindowAtScale1)
{
    const auto size = Layout::windowSize (Layout::heightAtScale1 ({}), 1.0f);
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (*size, juce::Point<int> (1332, 222));
    // The chart view starts at y 222, the window's bottom edge. Its height of 197 is the lowest
    // analyser height.
    EXPECT_EQ (Layout::chartViewBounds (*size, 1.0f, 0, false, false), juce::Rectangle<int> (0, 222, 1332, 197));
    // The hint bar takes the bottom 40 pixels (80 design units): 182 + 40 = 222.
    EXPECT_EQ (Layout::hintBarBounds (*size, 1.0f), juce::Rectangle<int> (0, 182, 1332, 40));
    // The grip is an 18-pixel square in the bottom-right corner: 1314 + 18 = 1332 and 204 + 18 =
    // 222.
    EXPECT_EQ (Layout::gripBounds (*size, 1.0f), juce::Rectangle<int> (1314, 204, 18, 18));
}

TEST (WindowLayout, EverythingShownAtScale1)
{
    const auto size = Layout::windowSize (Layout::heightAtScale1 ({ true, true, true, 2, true }), 1.0f);
    // 944 is the 1888 design units of every part at its largest, halved.
    EXPECT_EQ (size, std::optional<juce::Point<int>> ({ 1332, 944 }));
}

TEST (WindowLayout, ThreeQuarterScaleRoundsHalvesToEven)
{
    const auto size = Layout::windowSize (222.0f, 0.75f);
    ASSERT_TRUE (size.has_value());
    EXPECT_EQ (*size, juce::Point<int> (999, 166)); // 166.5
    EXPECT_EQ (Layout::gripBounds (*size, 0.75f).getWidth(), 14); // 13.5
    // At this scale the chart view again starts at the rounded window height.
    EXPECT_EQ (Layout::chartViewBounds (*size, 0.75f, 0, false, false).getY(), 166);
}

TEST (WindowLayout, ChartViewBelowTheLowestPanel)
{
    struct Case
    {
        float scale;
        int analyserHeight;
        bool doubleWindow, snapshots;
        juce::Rectangle<int> expected;
    };
    // The expected y is the top panels' design height (444, plus 396 for the double window and 180
    // for snapshots) halved and scaled. For example, (444 + 396 + 180) / 2 × 2 = 1020. The height
    // is the analyser's design height × scale / 2, rounded half to even.
    const Case cases[] {
        { 0.5f, 0, false, false, { 0, 111, 666, 98 } }, // 98.5 rounds to 98
        { 1.0f, 1, false, false, { 0, 222, 1332, 296 } }, // 295.5
        { 1.0f, 2, false, true, { 0, 312, 1332, 394 } },
        { 1.0f, 0, true, false, { 0, 420, 1332, 197 } },
        { 2.0f, 2, true, true, { 0, 1020, 2664, 788 } },
        { 1.0f, 9, false, false, { 0, 222, 1332, 394 } }, // an odd height shows the tallest, as the window does
    };

    for (const auto& c : cases)
    {
        // Only the width comes from the expected rectangle; the chart view's top and height come
        // from the scale and parts alone.
        const juce::Point<int> window { c.expected.getWidth(), 2000 };
        EXPECT_EQ (Layout::chartViewBounds (window, c.scale, c.analyserHeight, c.doubleWindow, c.snapshots), c.expected)
            << "scale " << c.scale << ", analyser height " << c.analyserHeight;
    }
}

TEST (WindowLayout, GripLimitsForAHalfPixelHeight)
{
    const auto height = Layout::heightAtScale1 ({ false, false, true, 1, false });
    // 517.5 is (444 + 591) / 2, the window with only the middle analyser height.
    ASSERT_EQ (height, 517.5f);

    const auto limits = Layout::gripLimits (height);
    EXPECT_EQ (limits.width, 1332);
    // The grip's height, 517, is below the 518 that windowSize rounds the same 517.5 to at scale
    // 1.
    EXPECT_EQ (limits.height, 517);
    EXPECT_EQ (limits.minWidth, 666);
    // Minimum is half size and maximum double size. The aspect ratio uses the unrounded 517.5, not
    // the rounded sides.
    EXPECT_EQ (limits.minHeight, 259); // 258.75
    EXPECT_EQ (limits.maxWidth, 2664);
    EXPECT_EQ (limits.maxHeight, 1035);
    EXPECT_DOUBLE_EQ (limits.aspectRatio, (double) (1332.0f / 517.5f));
    EXPECT_EQ (Layout::windowSize (height, 1.0f), std::optional<juce::Point<int>> ({ 1332, 518 }));
}

TEST (WindowLayout, NoSizeOutsideTheScaleRange)
{
    // NaN fails every comparison, so it is rejected along with the values just outside 0.5 to 2.
    for (auto scale : { 0.49f, 2.5f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_FALSE (Layout::windowSize (222.0f, scale).has_value()) << scale;
}

TEST (WindowLayout, ScaleFactorIsLimitedWhenRead)
{
    struct Case
    {
        juce::var stored;
        float expected;
    };
    // Finite numbers are clamped to 0.5 to 2. NaN, infinity, a numeric-looking string and a void
    // var all fall back to 1.0 rather than being clamped.
    const Case cases[] {
        { 1.25, 1.25f },
        { 2.5, 2.0f },
        { 0.1, 0.5f },
        { -3, 0.5f },
        { 2, 2.0f },
        { std::numeric_limits<double>::quiet_NaN(), 1.0f },
        { std::numeric_limits<double>::infinity(), 1.0f },
        { "1.5", 1.0f },
        { juce::var(), 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Layout::scaleFromSetting (c.stored), c.expected) << c.stored.toString();
}

TEST (WindowLayout, PanelsBelowTheMenuBarAndTheSnapshotsBar)
{
    // The first panel sits 50 below the top, and 180 lower with the snapshots bar, the same 180
    // designHeight adds for it.
    EXPECT_EQ (Layout::firstPanelY (false), 50);
    EXPECT_EQ (Layout::firstPanelY (true), 230);
    EXPECT_EQ (Layout::secondPanelY (false, false), 50);
    EXPECT_EQ (Layout::secondPanelY (false, true), 230);
    // The double window pushes the second panel down by 396, the amount designHeight adds for it.
    EXPECT_EQ (Layout::secondPanelY (true, false), 446);
    EXPECT_EQ (Layout::secondPanelY (true, true), 626);
}
} // namespace
