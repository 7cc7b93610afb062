/*
 * Maps control positions to component values through fixed tables. Knob values are first quantised
 * by knobStep to 0..100. That step indexes the taper for LO BOOST and LO CUT and is scaled for the
 * HI BOOST curve. HI CUT snaps to the nearest of its switch positions. The frequency selectors
 * pick a row of one or two tables through ParamData::choiceIndexOf. static_asserts tie each
 * table's length to the choices that index it.
 */
#include "Tessel_ResponseTables.h"

#include <dsp/PassiveEqModel.h>

#include <algorithm>
#include <cmath>

namespace ResponseTables
{
namespace
{
// The LO BOOST and LO CUT pots' taper: linear up to step 79, then the log
// section of the part.
constexpr std::array<int, 101> taper = [] {
    std::array<int, 101> t {};
    // Steps 0..79 map to themselves and steps 80..100 take the 21 log-section entries. The table
    // holds exactly 101 entries, one for each knobStep result.
    for (int i = 0; i < 80; ++i)
        t[(size_t) i] = i;

    constexpr int logSection[] { 84, 89, 94, 99, 108, 111, 117, 124, 131, 138, 146,
                                 155, 164, 173, 183, 193, 204, 216, 228, 241, 255 };
    for (int i = 0; i < 21; ++i)
        t[(size_t) (80 + i)] = logSection[i];

    return t;
}();

constexpr float ohmsPerTaperStep = 78.0f;
constexpr float loCutOhmsPerTaperStep = 780.0f;
constexpr float wiperOhms = 1.0f;
constexpr double curveStepsPerKnobStep = 1.67;

constexpr float loCutCaps[] { 4.7e-8f, 2.2e-8f, 1.0e-8f, 7.8e-9f };
constexpr float loBoostCaps[] { 1.0e-6f, 4.7e-7f, 2.2e-7f, 1.5e-7f };
constexpr float hiBoostCaps[] { 1.5e-8f, 1.15e-8f, 8.9e-9f, 6.9e-9f, 4.31e-9f,
                                2.858e-9f, 2.04e-9f, 1.322e-9f, 1.095e-9f, 1.0e-9f };
constexpr float hiBoostCoils[] { 0.185f, 0.136f, 0.113f, 0.102f, 0.092f, 0.089f, 0.087f, 0.075f, 0.058f, 0.032f };
constexpr float hiCutCaps[] { 1.27e-7f, 4.4e-8f, 2.2e-8f };

// The switch's resistance: 78 ohm steps from 2107 down to 469, then the
// finer steps of the top end.
constexpr std::array<float, hiCutPositions> hiCutResistances = [] {
    std::array<float, hiCutPositions> r {};
    // Example: j = 0 gives 2107 and j = 21 gives 2107 - 1638 = 469. Entries 22..33 come from top,
    // filling all 34 positions.
    for (int j = 0; j < 22; ++j)
        r[(size_t) j] = 2107.0f - 78.0f * (float) j;

    constexpr float top[] { 430, 391, 352, 313, 261, 235, 196, 157, 118, 79, 40, 1 };
    for (int j = 0; j < 12; ++j)
        r[(size_t) (22 + j)] = top[j];

    return r;
}();

// The HI CUT switch's positions in knob units.
constexpr std::array<float, hiCutPositions> hiCutKnobPositions = [] {
    std::array<float, hiCutPositions> p {};
    for (size_t j = 0; j < p.size(); ++j)
        p[j] = (float) ParamData::hiCutPositionTenths[j] / 10.0f;

    return p;
}();

// Checks in single precision that the tenths convert to the expected knob values at two positions.
static_assert (hiCutKnobPositions[1] == 0.3f && hiCutKnobPositions[21] == 7.7f);
static_assert (std::size (loCutCaps) == std::size (ParamData::loHzValues));
static_assert (std::size (hiBoostCaps) == std::size (ParamData::hiBoostKHzValues));
static_assert (std::size (hiBoostCoils) == std::size (ParamData::hiBoostKHzValues));
static_assert (std::size (hiCutCaps) == std::size (ParamData::hiCutKHzValues));
} // namespace

int knobStep (float knob) noexcept
{
    // A NaN would pass through std::clamp unchanged, so it is replaced by 0 first. Example: knob
    // 4.56 gives 45.6, which rounds to step 46.
    const auto limited = std::isnan (knob) ? 0.0f : std::clamp (knob, 0.0f, ParamData::knobFullScale);
    return (int) std::lround (10.0f * limited);
}

float loBoostPot (float knob) noexcept
{
    // Example: knob 10 gives step 100 and taper 255, so 255 * 78 + 1 = 19891 ohms. Knob 0 gives 1
    // ohm.
    return (float) taper[(size_t) knobStep (knob)] * ohmsPerTaperStep + wiperOhms;
}

float loCutPot (float knob) noexcept
{
    // Uses the same taper at ten times the ohms per step, so knob 10 gives 255 * 780 + 1 = 198901
    // ohms.
    return (float) taper[(size_t) knobStep (knob)] * loCutOhmsPerTaperStep + wiperOhms;
}

float hiBoostCurveRes (float knob) noexcept
{
    // Example: knob 5 gives step 50, and 1.67 * 50 = 83.5 rounds to 84, so 84 * 78 + 1 = 6553
    // ohms. Knob 10 reaches 167 curve steps, which is 13027 ohms.
    return (float) std::round (curveStepsPerKnobStep * knobStep (knob)) * ohmsPerTaperStep + wiperOhms;
}

Pair hiBoostPot (float knob) noexcept
{
    // The knob is not limited here: the unit's HI BOOST pot follows the value as sent.
    const float shunt = knob * 255.0f / ParamData::knobFullScale * ohmsPerTaperStep + wiperOhms;
    // Series plus shunt always equals hiBoostTrackOhms.
    return { PassiveEqLeaf::hiBoostTrackOhms - shunt, shunt };
}

int hiCutPosition (float knob) noexcept
{
    return ParamData::nearestIndexOf (hiCutKnobPositions, knob);
}

float hiCutResistance (int position) noexcept
{
    // Positions outside 0..33 are clamped to the nearer end.
    return hiCutResistances[(size_t) std::clamp (position, 0, hiCutPositions - 1)];
}

Pair hiCutPot (float knob) noexcept
{
    const auto r = hiCutResistance (hiCutPosition (knob));
    // The series half is the switch resistance and the shunt takes the rest of the track, so the
    // two always sum to hiCutTrackOhms.
    return { r, PassiveEqLeaf::hiCutTrackOhms - r };
}

Pair loHzCaps (float hz) noexcept
{
    // One choice index picks the same row from both tables. The static_asserts keep both tables as
    // long as the list of choices.
    const auto k = (size_t) ParamData::choiceIndexOf (ParamData::loHzBoundaries, hz);
    return { loCutCaps[k], loBoostCaps[k] };
}

Pair hiBoostResonator (float hz) noexcept
{
    const auto k = (size_t) ParamData::choiceIndexOf (ParamData::hiBoostKHzBoundaries, hz);
    return { hiBoostCaps[k], hiBoostCoils[k] };
}

float hiCutCap (float hz) noexcept
{
    return hiCutCaps[(size_t) ParamData::choiceIndexOf (ParamData::hiCutKHzBoundaries, hz)];
}
} // namespace ResponseTables
