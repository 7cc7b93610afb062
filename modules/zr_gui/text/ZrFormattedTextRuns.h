#pragma once

namespace juce
{
// One stretch of a marked-up text and the font it takes: a tag (drawn
// invisibly small, so the markup stays in the text but takes no room) or the
// text between a tag pair (the pair's font).
struct ZrFormattedTextRun
{
    static constexpr int hiddenTag = -1;

    Range<int> characters; // character indices, not bytes
    int token; // index into the token tables, or hiddenTag

    bool operator== (const ZrFormattedTextRun& other) const
    {
        return characters == other.characters && token == other.token;
    }
};

// Where the fonts go in a text with tag pairs such as "<b>" ... "</b>". Token
// 0 is the plain text and is not searched for; every other token's pairs are
// found left to right, a pair counting only when its opening tag comes before
// its closing tag. Runs come in the order they must be applied: a later run
// wins where two overlap (a nested pair of a later token).
Array<ZrFormattedTextRun> findFormattedTextRuns (const String& text,
                                                 const StringArray& openTokens,
                                                 const StringArray& closeTokens);
} // namespace juce
