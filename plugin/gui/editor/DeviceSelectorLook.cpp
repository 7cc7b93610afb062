/*
 * Holds the drawing the selector's row and information entries share: the font, and the gradient
 * highlight painted behind a highlighted entry.
 */
#include "DeviceSelectorLook.h"

juce::Font DeviceSelectorLook::textFont()
{
    return juce::Font (28.0f);
}

void DeviceSelectorLook::paintHighlight (juce::Graphics& g, const juce::Component& entry, bool highlighted)
{
    if (! highlighted)
        return;

    const auto height = (float) entry.getHeight();
    // The gradient runs from the top to the bottom of the entry with a darker stop at mid-height.
    // A 50-high row is filled from y 2 to y 48.
    juce::ColourGradient gradient (juce::Colour (0xff414141), 0.0f, 0.0f, juce::Colour (0xff1e1e1e), 0.0f, height, false);
    gradient.addColour (0.5, juce::Colour (0xff282828));
    g.setGradientFill (gradient);
    g.fillRect (0.0f, 2.0f, (float) entry.getWidth(), height - 4.0f);
}
