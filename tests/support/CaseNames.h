#pragma once

#include <TesselModules.h>

#include <string>

namespace tessel::test
{
// Pieces of readable names for parameterised cases. Test names may hold
// only letters, digits and underscores: 4.6 reads "4p6", -8 "minus8".
inline std::string caseNumber (double value)
{
    auto text = std::to_string (value);
    text.erase (text.find_last_not_of ('0') + 1);

    if (! text.empty() && text.back() == '.')
        text.pop_back();

    std::string name;

    for (auto c : text)
        name += c == '.' ? std::string ("p") : c == '-' ? std::string ("minus")
                                                        : std::string (1, c);

    return name;
}

// The host parameter's stable id, e.g. "lo_hz_ch1", or "id99" for one outside the table.
inline std::string caseParam (int id)
{
    return ParamData::isValidParamId (id) ? std::string (ParamData::paramId[id]) : "id" + caseNumber (id);
}
} // namespace tessel::test
