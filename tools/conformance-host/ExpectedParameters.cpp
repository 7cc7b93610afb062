/*
 * Builds, for each parameter id, the name, choices and default text a host should show, from the
 * product's tables. The snapshot parameter and the on/off switches take their default text by
 * index into their choices. The three stepped frequency controls look up their default among
 * parallel value and text arrays. Any other id gets its default written with two decimals.
 */
#include "ExpectedParameters.h"

// The product's parameter table, compiled into the host on its own: the host
// knows the names, choices and defaults the plug-in promises, nothing else.
#include <zr_core/params/ZrParamData.h>
#include <zr_core/params/ZrParamData.cpp>

#include <iterator>

namespace tessel::host
{
namespace
{
// Needs an exact float match; a default that is not among the values gives an empty string.
template <size_t N>
juce::String textOfValue (const float (&values)[N], const char* const* texts, float value)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return texts[i];

    return {};
}

ExpectedParameter expectedFor (int id)
{
    using namespace ParamData;
    const auto value = paramDefault[id];
    ExpectedParameter p { paramName[id], {}, {} };

    // Checked before the controlOf switch below, so these ids never reach its cases.
    if (id == snapshot)
    {
        p.choices = getSnapshotChoices();
        p.defaultText = p.choices[(int) value];
        return p;
    }

    // channelLinked and every engage control share one off/on list; the default value 0 or 1 picks
    // its text.
    if (id == channelLinked || controlOf (id) == engage)
    {
        p.choices = getChoices (offOnChoices);
        p.defaultText = p.choices[(int) value];
        return p;
    }

    switch (controlOf (id))
    {
        case loHz:
            p.choices = getChoices (loHzChoices);
            p.defaultText = textOfValue (loHzValues, loHzChoices, value);
            break;
        case hiBoostKHz:
            p.choices = getChoices (hiBoostKHzChoices);
            p.defaultText = textOfValue (hiBoostKHzValues, hiBoostKHzChoices, value);
            break;
        case hiCutKHz:
            p.choices = getChoices (hiCutKHzChoices);
            p.defaultText = textOfValue (hiCutKHzValues, hiCutKHzChoices, value);
            break;
        default:
            // Knobs show their value with two decimals.
            p.defaultText = juce::String (value, 2);
            break;
    }

    return p;
}
} // namespace

std::vector<ExpectedParameter> expectedParameters()
{
    std::vector<ExpectedParameter> result;

    // Ids run from 0 upward, so each entry's index in the result equals its id.
    for (int id = 0; id < ParamData::numParams; ++id)
        result.push_back (expectedFor (id));

    return result;
}
} // namespace tessel::host
