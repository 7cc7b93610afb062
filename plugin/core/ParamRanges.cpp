// Value ranges and choice mapping of the host parameters: how every knob,
// value box, chart handle and host parameter moves a value.
#include "ParamsManager.h"

#include <cmath>

namespace
{
using Range = juce::NormalisableRange<double>;

// Rounds halves to the even neighbour.
int nearestInt (double x)
{
    // Out-of-range and NaN inputs land on an end of the table, never on overflow.
    if (! (x > -1.0e6))
        return -1000000;

    return (int) std::nearbyint (std::min (x, 1.0e6));
}

// The entry of a sorted table closest to x; exactly halfway takes the
// higher entry, and values outside the table take its end entries.
template <size_t N>
int nearestEntry (const std::array<int, N>& table, int x)
{
    if (x <= table.front())
        return table.front();

    if (x >= table.back())
        return table.back();

    for (size_t i = 1; i < N; ++i)
    {
        if (x <= table[i])
        {
            const auto below = table[i - 1];
            const auto above = table[i];
            return (x - below < above - x) ? below : above;
        }
    }

    return table.back();
}

template <size_t N>
Range detentRange (const std::array<int, N>& table)
{
    return Range (
        0.0, 10.0,
        [table] (double, double, double n) { return nearestEntry (table, nearestInt (100.0 * n)) / 10.0; },
        [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 100.0; },
        [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 10.0; });
}

Range gainDetentRange()
{
    const auto table = ParamData::gainDetentTenths;
    return Range (
        0.0, 10.0,
        [table] (double, double, double n) { return nearestEntry (table, nearestInt (160.0 * n - 80.0)) / 10.0; },
        [table] (double, double, double v) { return (nearestEntry (table, nearestInt (10.0 * v)) + 80) / 160.0; },
        [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 10.0; });
}

// A frequency control snapping to its choices; each boundary lies halfway
// between neighbouring choices and belongs to the upper one.
template <size_t N>
Range choiceRange (const float (&values)[N], const std::array<float, N - 1>& boundaries)
{
    const auto indexOf = [boundaries] (double v) { return ParamData::choiceIndexOf (boundaries, v); };
    const auto choice = [&values] (int index) { return (double) values[(size_t) juce::jlimit (0, (int) N - 1, index)]; };

    return Range (
        choice (0), choice ((int) N - 1),
        [choice] (double, double, double n) { return choice (nearestInt ((double) (N - 1) * n)); },
        [indexOf] (double, double, double v) { return (double) indexOf (v) / (double) (N - 1); },
        [choice, indexOf] (double, double, double v) { return choice (indexOf (v)); });
}
} // namespace

bool TesselParamsManager::isKnobId (int id)
{
    using namespace ParamData;
    switch (controlOf (id))
    {
        case loBoost:
        case loCut:
        case hiBoostCurve:
        case hiBoost:
        case hiCut:
        case gain:
            return isChannelControl (id);
        default:
            return false;
    }
}

juce::NormalisableRange<double> TesselParamsManager::getQuantizedRangeForId (int id, bool quantized)
{
    using namespace ParamData;

    if (! isKnobId (id))
        return Range (0.0, 1.0, 0.1, 1.0);

    switch (controlOf (id))
    {
        case hiCut: return quantized ? detentRange (hiCutDetentTenths) : detentRange (hiCutPositionTenths);
        case gain: return quantized ? gainDetentRange() : Range (-8.0, 8.0, 0.1, 1.0);
        default: return quantized ? detentRange (knobDetentTenths) : Range (0.0, 10.0, 0.1, 1.0);
    }
}

juce::NormalisableRange<double> TesselParamsManager::getRangeForId (int id) const
{
    using namespace ParamData;

    if (isKnobId (id))
    {
        // While the hub is still being built there are no settings yet: the
        // host parameters are made then and take the fine ranges, so that a
        // host reaches every 0.1 step the unit holds. Both ranges map 0..1
        // linearly onto the same span, so automation keeps its meaning.
        const auto quantized = quantizeKnobs < getNumNonAutomatableParams()
                               && (bool) getNonAutomatableParamValue (quantizeKnobs);
        return getQuantizedRangeForId (id, quantized);
    }

    if (isChannelControl (id))
    {
        switch (controlOf (id))
        {
            case loHz: return choiceRange (loHzValues, loHzBoundaries);
            case hiBoostKHz: return choiceRange (hiBoostKHzValues, hiBoostKHzBoundaries);
            case hiCutKHz: return choiceRange (hiCutKHzValues, hiCutKHzBoundaries);
            default: break;
        }
    }

    return Range (0.0, 1.0, 0.0, 1.0);
}

int TesselParamsManager::getIdFromChoiceValue (int id, float value)
{
    using namespace ParamData;

    if (id == engageCh1 || id == engageCh2 || id == channelLinked)
        return nearestInt (value) != 0 ? 1 : 0;

    if (id == snapshot)
        return nearestInt (value) + 1;

    if (! isChannelControl (id))
        return 0;

    switch (controlOf (id))
    {
        case loHz: return choiceIndexOf (loHzBoundaries, value);
        case hiBoostKHz: return choiceIndexOf (hiBoostKHzBoundaries, value);
        case hiCutKHz: return choiceIndexOf (hiCutKHzBoundaries, value);
        default: return 0;
    }
}
