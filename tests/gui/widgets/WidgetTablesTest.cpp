// The widgets' number tables: which scale dot a knob lights, what the hover
// and press settings carry, what a switch position writes and how the step
// buttons move, how a level lights the meter and what the resize grip asks for.
#include <gtest/gtest.h>

#include <gui/widgets/ControlMasks.h>
#include <gui/widgets/KnobDotIndex.h>
#include <gui/widgets/LevelMeterScale.h>
#include <gui/widgets/ResizeCornerMaths.h>
#include <gui/widgets/SwitchPositions.h>
#include <gui/widgets/WidgetRounding.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;

// halfAway sends 2.5 to 3 and -2.5 to -3, and halfEven sends 2.5 to 2 and 3.5 to 4; off-half
// inputs such as 2.4 and 2.6 round the same both ways.
TEST (WidgetRounding, HalvesGoAwayFromZeroOrToEvenAsNamed)
{
    struct Case
    {
        double x;
        int away, even;
    };
    for (auto c : { Case { 2.5, 3, 2 }, Case { 3.5, 4, 4 }, Case { -2.5, -3, -2 }, Case { 2.4, 2, 2 }, Case { 2.6, 3, 3 } })
    {
        EXPECT_EQ (WidgetRounding::halfAway (c.x), c.away) << c.x;
        EXPECT_EQ (WidgetRounding::halfEven (c.x), c.even) << c.x;
    }
}

// One row of the dot table: a parameter id, the knob's position, the parameter value and the dot
// index forKnob must return.
struct DotCase
{
    int id;
    double position;
    double value;
    int dot;
};

class KnobDots : public ::testing::TestWithParam<DotCase>
{};

TEST_P (KnobDots, LampLightsTheDotOfTheValue)
{
    const auto c = GetParam();
    EXPECT_EQ (KnobDotIndex::forKnob (c.id, c.position, c.value), c.dot);
}

// The rows pin the edges between dots: for loBoostCh1 the step from dot 0 to 1 falls between
// positions 0.05 and 0.06, and the step to 16 between 0.95 and 0.96. Ids that are not knobs
// (switches, snapshot, channelLinked, 40 and -3) all give dot 0. Each case is named from its id
// and value.
INSTANTIATE_TEST_SUITE_P (Table, KnobDots, ::testing::Values (DotCase { loBoostCh1, 0.0, 0.0, 0 }, DotCase { loBoostCh1, 0.05, 0.5, 0 }, DotCase { loBoostCh1, 0.06, 0.6, 1 }, DotCase { loBoostCh1, 0.95, 9.5, 15 }, DotCase { loBoostCh1, 0.96, 9.6, 16 }, DotCase { hiBoostCurveCh2, 1.0, 10.0, 16 }, DotCase { loCutCh2, 1.5, 10.0, 16 }, // beyond the end stays on the last dot
                                                              DotCase { gainCh1, 8.0 / 160.0, -7.2, 0 }, DotCase { gainCh1, 9.0 / 160.0, -7.1, 1 }, DotCase { gainCh2, 0.5, 0.0, 8 }, DotCase { gainCh2, 1.0, 8.0, 16 }, DotCase { hiCutCh1, 0.03, 0.3, 0 }, DotCase { hiCutCh1, 0.07, 0.7, 1 }, DotCase { hiCutCh2, 0.5, 5.1, 7 }, DotCase { hiCutCh1, 0.98, 9.8, 16 }, DotCase { hiCutCh1, 1.0, 10.0, 16 }, DotCase { hiCutCh1, 0.0, -1.0, 0 }, // below the range: first dot
                                                              DotCase { engageCh1, 1.0, 1.0, 0 }, DotCase { loHzCh1, 1.0, 100.0, 0 }, DotCase { hiBoostKHzCh2, 1.0, 28000.0, 0 }, DotCase { hiCutKHzCh1, 1.0, 20000.0, 0 }, DotCase { snapshot, 1.0, 31.0, 0 }, DotCase { channelLinked, 1.0, 1.0, 0 }, DotCase { 40, 1.0, 1.0, 0 }, DotCase { -3, 1.0, 1.0, 0 }),
                          [] (const auto& info) { return tessel::test::caseParam (info.param.id) + "_" + tessel::test::caseNumber (info.param.value); });

TEST (ControlMasks, ParameterBitsAndBandMasksByChannelAndLink)
{
    struct Case
    {
        int id;
        bool linked;
        int bits;
        int band;
    };
    // Unlinked, a control sets only its own bit; linked, it sets the bits of both channels, so
    // loBoostCh2 gives 4 + 8 = 12. bandMask likewise ORs both channels' bands when linked (4 + 256
    // = 260). Gain, engage, snapshot and channelLinked all share band 16384, and snapshot and
    // channelLinked keep bits 29 and 30 whatever the link.
    const Case cases[] {
        { loBoostCh1, false, 1 << 2, 4 },
        { loBoostCh2, false, 1 << 3, 256 },
        { loBoostCh2, true, 12, 260 },
        { loCutCh1, false, 1 << 4, 8 },
        { loCutCh1, true, 48, 520 },
        { loHzCh2, false, 1 << 7, 768 },
        { loHzCh1, true, 192, 780 },
        { hiBoostCurveCh1, true, 768, 1040 },
        { hiBoostCh2, false, 1 << 11, 1024 },
        { hiBoostKHzCh1, false, 1 << 12, 16 },
        { hiCutCh1, false, 1 << 14, 32 },
        { hiCutCh2, true, 49152, 2080 },
        { hiCutKHzCh2, false, 1 << 17, 2048 },
        { gainCh1, false, 1 << 18, 16384 },
        { gainCh2, true, 786432, 16384 },
        { engageCh2, true, 3, 16384 },
        { snapshot, false, 1 << 29, 16384 },
        { channelLinked, true, 1 << 30, 16384 },
    };

    for (auto c : cases)
    {
        EXPECT_EQ (ControlMasks::paramBits (c.id, c.linked), c.bits) << c.id << " linked " << c.linked;
        EXPECT_EQ (ControlMasks::bandMask (c.id, c.linked), c.band) << c.id << " linked " << c.linked;
    }
}

TEST (SwitchPositions, EachPositionWritesItsValue)
{
    struct Case
    {
        int id;
        int position;
        float value;
    };
    // The rows trace each switch's value list: LO Hz runs from 20 to 100, and position 7, past the
    // last, still gives 100. HI BOOST kHz runs from 3000 to 28000. Snapshot positions count from
    // 1, so 32 writes 31. Gain and the unknown id 99 write 0.
    const Case cases[] {
        { engageCh1, 0, 0.0f },
        { engageCh2, 1, 1.0f },
        { channelLinked, 1, 1.0f },
        { loHzCh1, 0, 20.0f },
        { loHzCh1, 2, 60.0f },
        { loHzCh2, 3, 100.0f },
        { loHzCh2, 7, 100.0f },
        { hiBoostKHzCh1, 0, 3000.0f },
        { hiBoostKHzCh1, 4, 8000.0f },
        { hiBoostKHzCh2, 8, 20000.0f },
        { hiBoostKHzCh2, 12, 28000.0f },
        { hiCutKHzCh1, 0, 5000.0f },
        { hiCutKHzCh1, 1, 10000.0f },
        { hiCutKHzCh2, 5, 20000.0f },
        { snapshot, 1, 0.0f },
        { snapshot, 32, 31.0f },
        { gainCh1, 3, 0.0f },
        { 99, 1, 0.0f },
    };

    for (auto c : cases)
        EXPECT_EQ (SwitchPositions::valueAt (c.id, c.position), c.value) << c.id << " @" << c.position;
}

TEST (SwitchPositions, StepButtonsStopAtTheEndsAndTheCycleWraps)
{
    struct Case
    {
        int p;
        int n;
        int down, up, cycle;
    };
    // stepDown and stepUp stay within 0..n-1 and clamp positions outside it (-1 becomes 0; 12 of 4
    // becomes 3). Every cycle row, the out-of-range ones included, equals (p + 1) % n in C++: 12
    // of 4 gives 13 % 4 = 1, and -5 of 4 gives -4 % 4 = 0.
    const Case cases[] {
        { 0, 4, 0, 1, 1 },
        { 3, 4, 2, 3, 0 },
        { 2, 10, 1, 3, 3 },
        { 9, 10, 8, 9, 0 },
        { 0, 3, 0, 1, 1 },
        { 1, 3, 0, 2, 2 },
        { 2, 3, 1, 2, 0 },
        { -1, 4, 0, 0, 0 },
        { -5, 4, 0, 0, 0 },
        { 12, 4, 3, 3, 1 },
    };

    for (auto c : cases)
    {
        EXPECT_EQ (SwitchPositions::stepDown (c.p, c.n), c.down) << c.p << "/" << c.n;
        EXPECT_EQ (SwitchPositions::stepUp (c.p, c.n), c.up) << c.p << "/" << c.n;
        EXPECT_EQ (SwitchPositions::cycle (c.p, c.n), c.cycle) << c.p << "/" << c.n;
    }
}

TEST (LevelMeterScale, ThreeDecibelsPerLedFromMinusTwelve)
{
    struct Case
    {
        double dB;
        int64_t lit;
    };
    // Every row fits ceil((dB + 12) / 3) held within 0..12: -11 dB gives ceil(1/3) = 1, -8.9 gives
    // ceil(3.1/3) = 2, and 9.5 gives ceil(21.5/3) = 8. NaN and minus infinity light none, and plus
    // infinity lights all 12.
    const Case cases[] {
        { -60.0, 0 },
        { -12.0, 0 },
        { -11.0, 1 },
        { -9.0, 1 },
        { -8.9, 2 },
        { 0.0, 4 },
        { 9.5, 8 },
        { 12.5, 9 },
        { 21.5, 12 },
        { 24.0, 12 },
        { 30.0, 12 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), 12 },
        { -std::numeric_limits<double>::infinity(), 0 },
    };

    for (auto c : cases)
        EXPECT_EQ (LevelMeterScale::litCount (c.dB), c.lit) << c.dB << " dB";
}

TEST (LevelMeterScale, EightGreenThreeYellowOneRed)
{
    using C = LevelMeterScale::LedColour;
    // LEDs 0 to 7 are green, 8 to 10 yellow and 11 red.
    for (int k = 0; k < LevelMeterScale::numLeds; ++k)
        EXPECT_EQ (LevelMeterScale::colourOf (k), k < 8 ? C::green : k < 11 ? C::yellow
                                                                            : C::red)
            << k;
}

TEST (ResizeCornerMaths, HorizontalDragSetsTheScaleWithinLimits)
{
    struct Case
    {
        int pressWidth;
        int dx;
        float scale;
    };
    // Every row fits (pressWidth + dx) / 1332 clamped to 0.5..2.0: 1332 + 333 = 1665 gives 1.25,
    // and 1332 - 5000 is held at 0.5.
    const Case cases[] {
        { 1332, 0, 1.0f },
        { 1332, 333, 1.25f },
        { 1332, -666, 0.5f },
        { 666, 0, 0.5f },
        { 1332, -5000, 0.5f },
        { 1332, 5000, 2.0f },
        { 2664, 0, 2.0f },
    };

    for (auto c : cases)
        EXPECT_FLOAT_EQ (ResizeCornerMaths::scaleForDrag (c.pressWidth, c.dx, 1332, 0.5f, 2.0f), c.scale) << c.dx;
}

TEST (ResizeCornerMaths, OnlyTheWidenedBottomRightTriangleAnswers)
{
    struct Case
    {
        int x, y, w, h;
        bool hit;
    };
    // For the 18x18 grip, the points with x + y of at least 14 hit, so (0, 14) and (9, 5) answer
    // while (0, 13) and (9, 4) do not. A zero or negative width never hits.
    const Case cases[] {
        { 17, 17, 18, 18, true },
        { 0, 17, 18, 18, true },
        { 17, 0, 18, 18, true },
        { 0, 0, 18, 18, false },
        { 4, 4, 18, 18, false },
        { 0, 14, 18, 18, true },
        { 0, 13, 18, 18, false },
        { 9, 5, 18, 18, true },
        { 9, 4, 18, 18, false },
        { 0, 0, 0, 18, false },
        { 5, 5, -3, 18, false },
    };

    for (auto c : cases)
        EXPECT_EQ (ResizeCornerMaths::hits (c.x, c.y, c.w, c.h), c.hit) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
}
} // namespace
