#pragma once

#include <cmath>
#include <juce_core/juce_core.h>

// The widgets' drawing sizes use two rounding rules, and which one a size
// takes changes pixels where a value ends in exactly .5, so each call names
// its rule.
namespace WidgetRounding
{
// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
inline int halfAway (double x) noexcept { return (int) std::round (x); }

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4):
// what juce::roundToInt gives in the default floating-point mode.
inline int halfEven (double x) noexcept { return juce::roundToInt (x); }

// Drops the fraction (toward zero).
inline int towardZero (double x) noexcept { return (int) x; }

// Smallest integer not below x.
inline int up (double x) noexcept { return (int) std::ceil (x); }
} // namespace WidgetRounding
