namespace juce
{
// The smallest height a font may have: the tags take no visible room.
static constexpr float hiddenTagHeight = 0.1f;

ZrFormattedText::ZrFormattedText()
    : textEditor (String(), 0)
{
    textEditor.setMultiLine (true, true);
    textEditor.setReadOnly (true);
    textEditor.setPopupMenuEnabled (false);
    textEditor.setJustification (Justification::centredLeft);
    textEditor.setColour (TextEditor::backgroundColourId, Colour (0x00000000));
    textEditor.setColour (TextEditor::textColourId, Colour (0xffffffff));
    textEditor.setColour (TextEditor::highlightColourId, Colour (0xff00ffff));
    textEditor.setColour (TextEditor::highlightedTextColourId, Colour (0xff000000));
    textEditor.setColour (TextEditor::outlineColourId, Colour (0x00000000));
    textEditor.setColour (TextEditor::focusedOutlineColourId, Colour (0x00000000));
    textEditor.setColour (TextEditor::shadowColourId, Colour (0x00000000));

    defineTokens();
    addAndMakeVisible (textEditor);
}

ZrFormattedText::~ZrFormattedText() = default;

void ZrFormattedText::defineTokens()
{
    openTokens.clear();
    closeTokens.clear();
    tokenFonts.clear();

    const auto addToken = [this] (const char* open, const char* close, const Font& font) {
        openTokens.add (open);
        closeTokens.add (close);
        tokenFonts.add (font);
    };

    // Each styled font carries only its own style.
    addToken ("", "", baseFont);
    addToken ("<b>", "</b>", baseFont.boldened());
    addToken ("<u>", "</u>", Font (baseFont).withStyle (baseFont.getStyleFlags() | Font::underlined));
    addToken ("<i>", "</i>", baseFont.italicised());
}

void ZrFormattedText::renderText()
{
    const auto text = textEditor.getText();
    const auto caret = textEditor.getCaretPosition();
    const auto plain = tokenFonts.isEmpty() ? Font() : tokenFonts.getReference (0);

    textEditor.applyFontToAllText (plain, true);

    // Replacing a selection with the same characters in another font is the
    // editor's only way of giving a range its own font.
    for (const auto& run : findFormattedTextRuns (text, openTokens, closeTokens))
    {
        const auto font = run.token == ZrFormattedTextRun::hiddenTag          ? Font (hiddenTagHeight)
                          : isPositiveAndBelow (run.token, tokenFonts.size()) ? tokenFonts.getReference (run.token)
                                                                              : Font();
        textEditor.setHighlightedRegion (run.characters);
        textEditor.setFont (font);
        textEditor.insertTextAtCaret (text.substring (run.characters.getStart(), run.characters.getEnd()));
    }

    textEditor.setFont (plain);

    // The editor sizes its first line and its vertical centring from the font
    // current at its last layout, which the loop may have left at a tag's
    // 0.1 pixel font: lay out again in the plain font, or the text is drawn
    // centred for a full line in a holder sized for a hidden one and clipped.
    textEditor.resized();
    textEditor.setCaretPosition (caret);
}

void ZrFormattedText::setFormattedText (const String& text)
{
    textEditor.setText (text, false);
    renderText();
}

void ZrFormattedText::resized()
{
    textEditor.setBounds (getLocalBounds());
}
} // namespace juce
