#pragma once

// The component values (ohm, farad, henry) that the unit's control positions
// give the parts of its passive network. Knobs come in positions 0..10 and
// are scaled to x = 10 k first; frequencies come in Hz and may lie between
// the selector's positions (a dragged handle). The precision of each formula
// (float powers, double sums, float results) follows the unit's calibration.
namespace CircuitValues
{
float knobToTrack (float knob) noexcept; // x = 10 k

// The log taper of the LO BOOST and LO CUT pots: linear up to 79, a
// fitted curve above (which meets the line 0.32 high at 79).
float potTaper (float x) noexcept;

float loBoostPot (float x) noexcept;
float loCutPot (float x) noexcept;

struct Pair
{
    float first, second;
};

Pair loHzCaps (float hz) noexcept; // loCutCap, loBoostCap
Pair hiBoostPot (float x) noexcept; // hiBoostPotSeries, hiBoostPotShunt
float hiBoostCurveRes (float x) noexcept;
Pair hiBoostResonator (float hz) noexcept; // hiBoostCap, hiBoostCoil
Pair hiCutPot (float x) noexcept; // hiCutPotSeries, hiCutPotShunt
float hiCutCap (float hz) noexcept;
} // namespace CircuitValues
