#pragma once

// A diode switch's positions: the value each position writes and how the
// step buttons move between positions.
namespace SwitchPositions
{
// The value position i of host parameter id stands for, in the
// parameter's own unit; positions past the end give the last value.
float valueAt (int id, int position) noexcept;

// The step buttons, from position p of a switch with numPositions.
int stepDown (int p, int numPositions) noexcept;
int stepUp (int p, int numPositions) noexcept;
int cycle (int p, int numPositions) noexcept;
} // namespace SwitchPositions
