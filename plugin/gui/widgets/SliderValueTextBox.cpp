/*
 * Builds the slider's inline value editor: a text editor with the label's look and font, a
 * transparent background and outlines, black text and centred justification.
 */
#include "SliderValueTextBox.h"

juce::TextEditor* SliderValueTextBox::createEditorComponent()
{
    auto* textEditor = new juce::TextEditor (getName());
    textEditor->setLookAndFeel (&getLookAndFeel());
    textEditor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*textEditor);

    // These overrides run after copyAllExplicitColoursTo, so they take precedence over any editor
    // colours the label set.
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    textEditor->setColour (juce::TextEditor::textColourId, juce::Colour (0xFF000000));
    textEditor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFFA9CCDB));
    textEditor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFF000000));
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    textEditor->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    textEditor->setJustification (juce::Justification::centred);
    return textEditor;
}
