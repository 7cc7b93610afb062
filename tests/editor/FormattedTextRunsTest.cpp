/*
 * Checks juce::findFormattedTextRuns against a table of marked-up strings. Each case pairs a text
 * with its expected runs, and each run is a character range tagged either with the index of its
 * token in openTags/closeTags or with hiddenTag for the markup itself. For example, "<b>HI
 * CUT:</b>" gives 0..3 hidden, 3..10 bold and 10..14 hidden. Runs are grouped by token index, then
 * by position, so in EveryToken the bold runs come before the earlier underline ones. A token left
 * unclosed, or closed before it opens, yields no runs.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>
#include <support/CaseNames.h>

namespace
{
using TextRun = juce::ZrFormattedTextRun;
// Labels the ranges covered by the tags themselves rather than by styled text.
constexpr int tag = TextRun::hiddenTag;
// These are indices into openTags and closeTags; index 0 is the empty pair, which the search
// skips.
constexpr int bold = 1, underline = 2, italic = 3;

struct RunsCase
{
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

std::ostream& operator<< (std::ostream& os, const RunsCase& c) { return os << c.name; }

// The two arrays are index-aligned: entry i of each opens and closes token i.
const juce::StringArray openTags { "", "<b>", "<u>", "<i>" };
const juce::StringArray closeTags { "", "</b>", "</u>", "</i>" };

class FormattedTextRuns : public ::testing::TestWithParam<RunsCase>
{};

TEST_P (FormattedTextRuns, FontsGoWhereTheMarkupSays)
{
    const auto& c = GetParam();
    const auto runs = juce::findFormattedTextRuns (juce::String::fromUTF8 (c.text), openTags, closeTags);
    // The result is copied into a std::vector so gtest compares it element by element and prints
    // both lists on failure.
    EXPECT_EQ (std::vector<TextRun> (runs.begin(), runs.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Texts, FormattedTextRuns, ::testing::Values (RunsCase { "Plain", "no markup here", {} }, RunsCase { "Empty", "", {} }, RunsCase { "NameInBold", "<b>HI CUT:</b> Attenuate", { { { 0, 3 }, tag }, { { 3, 10 }, bold }, { { 10, 14 }, tag } } },
                                                                       // Indices count characters: the plus-minus sign is two bytes but one character.
                                                                       RunsCase { "CharactersNotBytes", "\xc2\xb1<i>8</i>", { { { 1, 4 }, tag }, { { 4, 5 }, italic }, { { 5, 9 }, tag } } }, RunsCase { "TwoPairsOfOneToken", "<b>a</b> <b>b</b>", { { { 0, 3 }, tag }, { { 3, 4 }, bold }, { { 4, 8 }, tag }, { { 9, 12 }, tag }, { { 12, 13 }, bold }, { { 13, 17 }, tag } } },
                                                                       // Later tokens are applied later, so the inner italic wins inside the bold.
                                                                       RunsCase { "ItalicInsideBold", "<b>x<i>y</i></b>", { { { 0, 3 }, tag }, { { 3, 12 }, bold }, { { 12, 16 }, tag }, { { 4, 7 }, tag }, { { 7, 8 }, italic }, { { 8, 12 }, tag } } }, RunsCase { "EveryToken", "<u>u</u><b>b</b>", { { { 8, 11 }, tag }, { { 11, 12 }, bold }, { { 12, 16 }, tag }, { { 0, 3 }, tag }, { { 3, 4 }, underline }, { { 4, 8 }, tag } } }, RunsCase { "EmptyPair", "<b></b>", { { { 0, 3 }, tag }, { { 3, 3 }, bold }, { { 3, 7 }, tag } } }, RunsCase { "UnclosedTag", "<b>open", {} }, RunsCase { "CloseBeforeOpen", "</b>x<b>y", {} },
                                                                       // A closing tag ahead of the first opening one stops the search for that token.
                                                                       RunsCase { "StrayCloseFirst", "</b><b>y</b>", {} }, RunsCase { "StrayOpenInside", "<b>a<b>c</b>", { { { 0, 3 }, tag }, { { 3, 8 }, bold }, { { 8, 12 }, tag } } }),
                          tessel::test::byCaseName);

TEST (FormattedTextRunsTokens, EmptyTagsAndMissingClosingTagsAreSkipped)
{
    const juce::StringArray open { "", "", "<b>" };
    const juce::StringArray close {
        "",
        "",
    };
    // "<b>" sits at index 2, but close has only two entries, so it has no partner and no runs come
    // back.
    EXPECT_TRUE (juce::findFormattedTextRuns ("<b>a</b>", open, close).isEmpty());
    EXPECT_TRUE (juce::findFormattedTextRuns ("<b>a</b>", { "" }, { "" }).isEmpty());
}
} // namespace
