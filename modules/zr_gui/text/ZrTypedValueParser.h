#pragma once

namespace juce
{
// Checks a value the user typed into a field whose unit is `unit` (any
// letter case, may be empty) and, when it is acceptable, rewrites `text` in
// place as a plain number in the field's base unit. Accepts the unit itself,
// "kHz" in a Hz field, seconds in a ms field, bels in a dB field, a decimal
// comma, spaces anywhere and one arithmetic operation ("7/2", "-5-3").
// A division by zero gives "1000"; the caller clamps to its own range.
// Returns false for a refused text, which the caller then ignores.
bool isFormattedToNumber (String& text, String unit);
} // namespace juce
