/*
 * Draws a knob's title as equal rows, one string per row, each fitted on one line.
 */
#include "Tessel_EncoderLabel.h"

Tessel_EncoderLabel::Tessel_EncoderLabel() : textColour (GuiTheme::labelColour) {}

void Tessel_EncoderLabel::paint (juce::Graphics& g)
{
    if (lines.isEmpty())
        return;

    g.setColour (textColour);
    g.setFont (font);
    // Integer rows: a height of 25 with 2 lines gives rows of 12.
    const auto rowHeight = getHeight() / lines.size();

    for (int i = 0; i < lines.size(); ++i)
        g.drawFittedText (lines[i], 0, i * rowHeight, getWidth(), rowHeight, juce::Justification::centred, 1);
}
