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

    constexpr std::array<int, 17> knobTable { 0, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 100 };
    constexpr std::array<int, 17> hiCut17Table { 0, 7, 14, 22, 29, 37, 44, 51, 59, 66, 74, 79, 83, 87, 90, 94, 100 };
    constexpr std::array<int, 34> hiCut34Table { 0, 3, 7, 11, 14, 18, 22, 25, 29, 33, 37, 40, 44, 48, 51, 55, 59,
                                                 62, 66, 70, 74, 77, 79, 81, 83, 85, 87, 88, 90, 92, 94, 96, 98, 100 };
    constexpr std::array<int, 17> gainTable { -80, -70, -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80 };

    template <size_t N>
    Range detentRange (const std::array<int, N>& table)
    {
        return Range (0.0, 10.0,
                      [table] (double, double, double n) { return nearestEntry (table, nearestInt (100.0 * n)) / 10.0; },
                      [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 100.0; },
                      [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 10.0; });
    }

    Range gainDetentRange()
    {
        const auto table = gainTable;
        return Range (0.0, 10.0,
                      [table] (double, double, double n) { return nearestEntry (table, nearestInt (160.0 * n - 80.0)) / 10.0; },
                      [table] (double, double, double v) { return (nearestEntry (table, nearestInt (10.0 * v)) + 80) / 160.0; },
                      [table] (double, double, double v) { return nearestEntry (table, nearestInt (10.0 * v)) / 10.0; });
    }

    // A frequency control snapping to its choices; each boundary lies halfway
    // between neighbouring choices and belongs to the upper one.
    template <size_t N>
    Range choiceRange (double start, double end, const std::array<double, N>& choices, const std::array<double, N - 1>& boundaries)
    {
        const auto indexOf = [boundaries] (double v)
        {
            size_t k = 0;

            while (k < boundaries.size() && boundaries[k] <= v)
                ++k;

            return k;
        };

        return Range (start, end,
                      [choices] (double, double, double n)
                      { return choices[(size_t) juce::jlimit (0, (int) N - 1, nearestInt ((double) (N - 1) * n))]; },
                      [indexOf] (double, double, double v) { return (double) indexOf (v) / (double) (N - 1); },
                      [choices, indexOf] (double, double, double v) { return choices[indexOf (v)]; });
    }

    constexpr std::array<double, 4> loHzTable { 20, 30, 60, 100 };
    constexpr std::array<double, 3> loHzBoundaries { 25, 45, 80 };
    constexpr std::array<double, 10> hiBoostTable { 3000, 4000, 5000, 6000, 8000, 10000, 12000, 16000, 20000, 28000 };
    constexpr std::array<double, 9> hiBoostBoundaries { 3500, 4500, 5500, 7000, 9000, 11000, 14000, 18000, 24000 };
    constexpr std::array<double, 3> hiCutTable { 5000, 10000, 20000 };
    constexpr std::array<double, 2> hiCutBoundaries { 7500, 15000 };

    template <size_t N>
    int choiceIndex (const std::array<double, N>& boundaries, float value)
    {
        int k = 0;

        while (k < (int) N && (double) value >= boundaries[(size_t) k])
            ++k;

        return k;
    }

    bool isKnobId (int id)
    {
        using namespace ParamData;
        switch (controlOf (id))
        {
            case loBoost: case loCut: case hiBoostCurve: case hiBoost: case hiCut: case gain:
                return isChannelControl (id);
            default:
                return false;
        }
    }
}

juce::NormalisableRange<double> TesselParamsManager::getQuantizedRangeForId (int id, bool quantized)
{
    using namespace ParamData;

    if (! isKnobId (id))
        return Range (0.0, 1.0, 0.1, 1.0);

    switch (controlOf (id))
    {
        case hiCut:  return quantized ? detentRange (hiCut17Table) : detentRange (hiCut34Table);
        case gain:   return quantized ? gainDetentRange() : Range (-8.0, 8.0, 0.1, 1.0);
        default:     return quantized ? detentRange (knobTable) : Range (0.0, 10.0, 0.1, 1.0);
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
            case loHz:        return choiceRange (20.0, 100.0, loHzTable, loHzBoundaries);
            case hiBoostKHz:  return choiceRange (3000.0, 28000.0, hiBoostTable, hiBoostBoundaries);
            case hiCutKHz:    return choiceRange (5000.0, 20000.0, hiCutTable, hiCutBoundaries);
            default:          break;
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
        case loHz:        return choiceIndex (loHzBoundaries, value);
        case hiBoostKHz:  return choiceIndex (hiBoostBoundaries, value);
        case hiCutKHz:    return choiceIndex (hiCutBoundaries, value);
        default:          return 0;
    }
}
