/*
 * Tests juce::ZrFormattedText. defineTokens must build four index-aligned token lists whose fonts
 * keep baseFont's height and add one style each. setFormattedText followed by renderText must
 * leave the editor's marked-up text, caret position and empty selection as they were, with the
 * editor font at baseFont's height.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
TEST (FormattedText, TokensCarryOnlyTheirOwnStyle)
{
    juce::ZrFormattedText text;
    text.baseFont = juce::Font (20.0f);
    text.defineTokens();

    ASSERT_EQ (text.tokenFonts.size(), 4);
    EXPECT_EQ (text.openTokens, (juce::StringArray { "", "<b>", "<u>", "<i>" }));
    EXPECT_EQ (text.closeTokens, (juce::StringArray { "", "</b>", "</u>", "</i>" }));

    // Index 0 is the empty token pair, so its font stays plain.
    const int expectedStyles[] { juce::Font::plain, juce::Font::bold, juce::Font::underlined, juce::Font::italic };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (text.tokenFonts[i].getStyleFlags(), expectedStyles[i]) << "token " << i;
        EXPECT_EQ (text.tokenFonts[i].getHeight(), 20.0f);
    }
    // The token fonts must be derived copies; baseFont itself keeps no style.
    EXPECT_EQ (text.baseFont.getStyleFlags(), juce::Font::plain);
}

TEST (FormattedText, RenderingKeepsTheTextAndTheCaret)
{
    juce::ZrFormattedText text;
    text.setSize (300, 40);
    const auto marked = juce::String::fromUTF8 ("<b>GAIN:</b> \xc2\xb1"
                                                "8dB <i>output</i> gain");

    text.setFormattedText (marked);
    EXPECT_EQ (text.textEditor.getText(), marked);

    // The caret is moved before rendering so the test can confirm that renderText puts it back.
    text.textEditor.setCaretPosition (5);
    text.renderText();
    EXPECT_EQ (text.textEditor.getText(), marked);
    EXPECT_EQ (text.textEditor.getCaretPosition(), 5);
    EXPECT_TRUE (text.textEditor.getHighlightedRegion().isEmpty());
    EXPECT_EQ (text.textEditor.getFont().getHeight(), text.baseFont.getHeight());
}
} // namespace
