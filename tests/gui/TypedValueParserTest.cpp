/*
 * Checks juce::isFormattedToNumber, which takes typed text and a unit and returns whether the text
 * reads as a number. When it does, it rewrites the text in place as a plain number in the given
 * unit. Each TypedCase gives the input, the unit, the expected verdict and, if accepted, the
 * rewritten text. Each test name is made from the typed text and the unit.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>
#include <support/CaseNames.h>

namespace
{
struct TypedCase
{
    const char* typed;
    const char* unit;
    bool accepted;
    // Compared only when accepted is true; refused cases leave it empty.
    const char* result; // the rewritten text when accepted
};

void PrintTo (const TypedCase& c, std::ostream* os)
{
    *os << "'" << c.typed << "' (" << c.unit << ")";
}

class TypedValueParser : public ::testing::TestWithParam<TypedCase>
{};

TEST_P (TypedValueParser, AcceptsOrRefuses)
{
    const auto& c = GetParam();
    // The case strings are UTF-8, so multibyte input reaches the parser as characters rather than
    // as separate bytes.
    juce::String text (juce::CharPointer_UTF8 (c.typed));

    // Called on the local copy, since the function rewrites its argument.
    EXPECT_EQ (juce::isFormattedToNumber (text, c.unit), c.accepted);

    if (c.accepted)
        EXPECT_EQ (text, juce::String (c.result));
}

// Worked examples: "3 kHz" in Hz is scaled by 1000 to "3000"; "-0.3b" in dB is read as bels, ten
// times the dB value, giving "-3"; "1234567" keeps six significant digits as "1.23457e+06"; an
// operation always prints two decimals, so "2*3" gives "6.00".
const TypedCase typedCases[] = {
    // Plain numbers: six significant digits, no trailing zeros.
    { "100", "", true, "100" },
    { "+5", "", true, "5" },
    { "-5", "", true, "-5" },
    { "1,5", "", true, "1.5" },
    { "1 000", "", true, "1000" },
    { "1234567", "", true, "1.23457e+06" },
    { "12345.678", "", true, "12345.7" },
    { ".5", "", true, "0.5" },
    { "-", "", true, "0" },
    { ".", "", true, "0" },
    // Units, their scaling forms and letter case.
    { "3 kHz", "Hz", true, "3000" },
    { "3khz", "Hz", true, "3000" },
    { " 3 KHZ ", "Hz", true, "3000" },
    { "2,5 kHz", "Hz", true, "2500" },
    { "0.1 kHz", "Hz", true, "100" },
    { "100 Hz", "Hz", true, "100" },
    { "100", "Hz", true, "100" },
    { "2s", "ms", true, "2000" },
    { "2 ms", "ms", true, "2" },
    { "-0.3b", "dB", true, "-3" },
    { "-3 dB", "dB", true, "-3" },
    { "50 %", "%", true, "50" },
    { "2 bw", "BW", true, "2" },
    // One operation, two decimals.
    { "2*3", "", true, "6.00" },
    { "7/2", "", true, "3.50" },
    { "7:2", "", true, "3.50" },
    { "1/0", "", true, "1000" },
    { "5/", "", true, "1000" },
    { "10/2 kHz", "Hz", true, "5000.00" },
    { "-5-3", "", true, "-8.00" },
    { "5*-3", "", true, "-15.00" },
    { "-1.5*-2.5", "", true, "3.75" },
    { "5-", "", true, "5.00" },
    { "5*", "", true, "0.00" },
    { "0.1+0.2", "", true, "0.30" },
    { "1.5+2.5", "", true, "4.00" },
    { "1.5-.5", "", true, "1.00" },
    // Only the operator of highest priority counts; its right operand
    // ends where its number ends.
    { "5+3-2", "", true, "8.00" },
    { "2/4*3", "", true, "0.50" },
    // An operator in the first position is not an operation.
    { "*5", "", true, "0" },
    { "/5", "", true, "0" },
    { ":5", "", true, "0" },
    // Refused.
    { "", "", false, "" },
    { "   ", "", false, "" },
    { "Hz", "Hz", false, "" },
    { "3k", "Hz", false, "" },
    { "3k Hz", "Hz", false, "" },
    { "-3 d", "dB", false, "" },
    { "2*3*4", "", false, "" },
    { "2+3+4", "", false, "" },
    { "5--3", "", false, "" },
    { "1.5.2", "", false, "" },
    { "1.5-2.5", "", false, "" },
    { "1e3", "", false, "" },
    { "abc", "", false, "" },
    { "3\t5", "", false, "" },
    { "3 Hz", "", false, "" },
    { "\xc2\xbd", "", false, "" },
    // Too long for single precision: no field could clamp the result.
    { "1000000000000000000000000000000000000000000", "", false, "" },
    { "0*999999999999999999999999999999999999999999", "", false, "" },
};

INSTANTIATE_TEST_SUITE_P (Cases, TypedValueParser, ::testing::ValuesIn (typedCases), [] (const auto& info) {
    const auto& c = info.param;
    // The unit is added only when it is non-empty, so the two "100" cases, with and without Hz,
    // get distinct names.
    return tessel::test::caseText (c.typed) + (*c.unit != 0 ? "_in_" + tessel::test::caseText (c.unit) : std::string());
});

TEST (TypedValueParserText, RefusedEmptyTextStaysEmpty)
{
    juce::String text;
    // Even when refused, the text is left untouched: it stays empty rather than being filled with
    // a default.
    EXPECT_FALSE (juce::isFormattedToNumber (text, "Hz"));
    EXPECT_TRUE (text.isEmpty());
}
} // namespace
