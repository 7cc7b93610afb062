#pragma once

// Which of the 17 scale dots around a knob its lamp lights. position is the
// slider's proportion 0..1, value the slider's value in the control's unit
// (HI CUT follows its 34 unit positions, two per dot).
namespace KnobDotIndex
{
constexpr int numDots = 17;

int forKnob (int paramId, double position, double value);
} // namespace KnobDotIndex
