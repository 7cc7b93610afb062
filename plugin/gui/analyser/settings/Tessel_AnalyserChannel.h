#pragma once

#include <juce_core/juce_core.h>

// ANALYSER CHANNEL: which spectra are drawn. The hub does not hold the
// setting to 0..3, and a saved state may bring any number, also one that no
// int can hold; every value outside 0..3 stands for none of the four.
namespace Tessel_AnalyserChannel
{
enum : int
{
    inputOnly = 0,
    outputOnly = 1,
    bothSpectra = 2,
    noSpectrum = 3
};

// The setting as an int, truncated toward zero; a number beyond 0..3 gives
// -1 or 4, so it is never cast out of the int's range.
inline int fromNumber (double value) noexcept
{
    if (! (value > -1.0))
        return -1;

    return value < 4.0 ? (int) value : 4;
}

// As juce::var converts the setting to int, with numbers limited as above.
inline int fromSetting (const juce::var& value)
{
    return value.isDouble() || value.isInt64() ? fromNumber ((double) value) : (int) value;
}
} // namespace Tessel_AnalyserChannel
