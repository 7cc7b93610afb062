#include "RangeSteps.h"

namespace
{
// Finer than the closest two legal values of any control range lie apart.
constexpr int searchSteps = 1000;
} // namespace

double RangeSteps::step (const juce::NormalisableRange<double>& range, double value, double distance, bool upwards)
{
    // The range's own ends, not its start and end: a detent range may map
    // its positions onto other values (GAIN: 0..10 onto -8..+8 dB).
    const auto span = std::abs (range.convertFrom0to1 (1.0) - range.convertFrom0to1 (0.0));
    const auto fineStep = (upwards ? span : -span) / searchSteps;

    // A value that went through a float is not beyond its own detent.
    const auto tolerance = span * 1.0e-6;
    const auto beyond = [value, upwards, tolerance] (double v) { return upwards ? v > value + tolerance : v < value - tolerance; };
    const auto landing = range.snapToLegalValue (upwards ? value + distance : value - distance);

    if (beyond (landing))
        return landing;

    for (int i = 1; i <= searchSteps; ++i)
        if (const auto candidate = range.snapToLegalValue (value + fineStep * i); beyond (candidate))
            return candidate;

    return landing;
}
