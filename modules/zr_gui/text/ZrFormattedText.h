#pragma once

namespace juce
{
// A read-only text with inline markup: "<b>", "<u>" and "<i>" pairs make the
// text between them bold, underlined or italic. The tags stay in the text
// (so a copy of it is the text as written) but are drawn 0.1 pixel high.
class ZrFormattedText : public Component
{
public:
    ZrFormattedText();
    ~ZrFormattedText() override;

    // Rebuilds the token fonts from baseFont; call after changing it.
    void defineTokens();

    // Re-applies the fonts to the whole current text; call after changing the
    // text, the fonts or the editor's colours.
    void renderText();

    // The text is put straight into the editor (without a change message),
    // then rendered.
    void setFormattedText (const String& text);

    void resized() override;

    TextEditor textEditor;
    StringArray openTokens;
    StringArray closeTokens;
    Array<Font> tokenFonts;
    Font baseFont;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrFormattedText)
};
} // namespace juce
