#include "KnobDotIndex.h"

#include <core/ParamsManager.h>

#include <algorithm>

namespace
{
int hiCutDot (double value)
{
    const auto& p = ParamData::hiCutPositionTenths;
    const auto v = juce::jlimit (p.front(), p.back(), juce::roundToInt (10.0 * value));

    // Index j with p[j] <= v < p[j + 1]; the last position past the end.
    const auto j = (int) (std::upper_bound (p.begin(), p.end(), v) - p.begin()) - 1;
    return std::min (KnobDotIndex::numDots - 1, j / 2);
}
} // namespace

namespace KnobDotIndex
{
int forKnob (int paramId, double position, double value)
{
    using namespace ParamData;

    if (! isChannelControl (paramId))
        return 0;

    switch (controlOf (paramId))
    {
        case loBoost:
        case loCut:
        case hiBoostCurve:
        case hiBoost:
        {
            // Six percent steps per dot, five for the last one.
            const auto i = juce::jlimit (0, 100, juce::roundToInt (position * 100.0));
            return i / 6;
        }

        case hiCut:
            return hiCutDot (value);

        case gain:
        {
            // GAIN's 161 tenths of a dB spread evenly over the dots.
            const auto i = juce::jlimit (0, 160, juce::roundToInt (position * 160.0));
            return std::min (numDots - 1, (i + 1) * numDots / 161);
        }

        default:
            return 0;
    }
}
} // namespace KnobDotIndex
