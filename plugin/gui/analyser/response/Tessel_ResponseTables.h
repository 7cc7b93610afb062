#pragma once

#include <TesselModules.h>

#include <array>

// The component values (ohm, farad, henry) the analyser's response takes
// for each control position. They follow the unit's own stepped controls:
// knobs in 101 steps, HI CUT at its 34 switch positions, the frequency
// selectors at their choices. The EQ chart draws the controls as continuous
// values and has its own formulas for that.
namespace ResponseTables
{
struct Pair
{
    float first, second;
};

// 0..100 from a knob position 0..10 (anything outside, or not a number, is limited).
int knobStep (float knob) noexcept;

float loBoostPot (float knob) noexcept; // loBoostPot
float loCutPot (float knob) noexcept; // loCutPot
float hiBoostCurveRes (float knob) noexcept; // hiBoostCurveRes
Pair hiBoostPot (float knob) noexcept; // hiBoostPotSeries, hiBoostPotShunt

// The HI CUT switch position nearest to a knob value, 0..33; a value half-way
// between two positions takes the upper one. Compared in single precision.
int hiCutPosition (float knob) noexcept;
float hiCutResistance (int position) noexcept;
Pair hiCutPot (float knob) noexcept; // hiCutPotSeries, hiCutPotShunt

Pair loHzCaps (float hz) noexcept; // loCutCap, loBoostCap
Pair hiBoostResonator (float hz) noexcept; // hiBoostCap, hiBoostCoil
float hiCutCap (float hz) noexcept; // hiCutCap

inline constexpr int hiCutPositions = ParamData::numHiCutPositions;
} // namespace ResponseTables
