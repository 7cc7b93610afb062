/*
 * Builds the in-place editor for a chart value-box row. It takes the label's font and explicit
 * colours, then makes the background and every outline transparent and centres the text, so the
 * row looks unchanged while it is edited.
 */
#include "HandleValueTextBox.h"

#include <gui/widgets/GuiTheme.h>

juce::TextEditor* HandleValueTextBox::createEditorComponent()
{
    // The editor is the label's child, so it draws with the label's look-and-feel.
    auto* textEditor = new juce::TextEditor (getName());
    textEditor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    // The explicit colours are copied before the setColour calls below, so those calls override
    // any copied values.
    copyAllExplicitColoursTo (*textEditor);

    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::textColourId, GuiTheme::labelColour);
    textEditor->setColour (juce::TextEditor::highlightColourId, highlightColour);
    textEditor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    textEditor->setJustification (juce::Justification::centred);
    return textEditor;
}
