#pragma once

#include <juce_core/juce_core.h>

// Where one wheel step lands on a control's range. A detent range (the
// knobs while QUANTIZE KNOBS is on) has no interval, so a step shorter than
// the way to the next detent would snap back to where it started.
namespace RangeSteps
{
// The legal value that a step of the given distance from value lands on,
// when that lies beyond value in the step's direction; else the next legal
// value that way, and at an end the end.
double step (const juce::NormalisableRange<double>& range, double value, double distance, bool upwards);
} // namespace RangeSteps
