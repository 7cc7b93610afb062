#pragma once

#include <TesselModules.h>
#include <gtest/gtest.h>

#include <cctype>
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

// A parameterised case's test name is the `name` of its table row.
inline constexpr auto byCaseName = [] (const auto& info) { return std::string (info.param.name); };

// Typed text as a test name: letters and digits stay, every other character
// is spelled out ("3 kHz" reads "3_kHz", "-1.5" "minus1p5").
inline std::string caseText (const char* text)
{
    std::string name;

    for (auto* c = text; *c != 0; ++c)
    {
        const auto byte = (unsigned char) *c;

        switch (byte)
        {
            case ' ': name += "_"; break;
            case '\t': name += "tab"; break;
            case '.': name += "p"; break;
            case ',': name += "comma"; break;
            case '+': name += "plus"; break;
            case '-': name += "minus"; break;
            case '*': name += "times"; break;
            case '/': name += "over"; break;
            case ':': name += "colon"; break;
            case '%': name += "percent"; break;
            default:
                if (std::isalnum (byte) != 0)
                    name += (char) byte;
                else
                    name += "x" + juce::String::toHexString ((int) byte).toStdString();
        }
    }

    return name.empty() ? "empty" : name;
}

// The host parameter's stable id, e.g. "lo_hz_ch1", or "id99" for one outside the table.
inline std::string caseParam (int id)
{
    return ParamData::isValidParamId (id) ? std::string (ParamData::paramId[id]) : "id" + caseNumber (id);
}
} // namespace tessel::test
