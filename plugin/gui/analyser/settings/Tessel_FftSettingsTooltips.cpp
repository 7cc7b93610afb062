/*
 * Lays out, places and draws the settings panel's tooltips, reading the panel's scale afresh on
 * every call so a new scale needs no new look-and-feel. layoutTooltipText is shared:
 * getTooltipBounds measures its layout to size the window, and drawTooltip lays the same text out
 * again and draws it inside a padding. The two therefore stay in step only while both use that one
 * layout and the same padding.
 */
#include "Tessel_FftSettingsComponent.h"

#include <gui/widgets/WidgetRounding.h>

namespace
{
// The tooltips round halves to even, as the panel does.
using WidgetRounding::halfEven;
using WidgetRounding::towardZero;
} // namespace

// The font is 14 px at scale 1, clamped to 0.1..10000 so a zero or huge scale still gives a valid
// font. Lines are balanced within 400 px times the scale, rounded half to even, so 600 px at 1.5.
juce::TextLayout Tessel_FftSettingsComponent::ToolTipWindow_LAF::layoutTooltipText (const juce::String& text,
                                                                                    juce::Colour colour) const
{
    const auto s = *scale;
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::horizontallyJustified);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setReadingDirection (juce::AttributedString::natural);
    attributed.setLineSpacing (0.0f);

    const auto fontHeight = juce::jlimit (0.1f, 10000.0f, 14.0f * s);
    attributed.append (text, juce::Font (juce::Font::getDefaultSansSerifFontName(), fontHeight, juce::Font::plain),
                       colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, (float) halfEven (400.0f * s));
    return layout;
}

juce::Rectangle<int> Tessel_FftSettingsComponent::ToolTipWindow_LAF::getTooltipBounds (
    const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    const auto s = *scale;
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    // The padding is 20 px at scale 1, added once to each side length and then truncated.
    // drawTooltip insets the text by half of it on every edge.
    const auto padding = (float) halfEven (20.0f * s);
    const auto w = towardZero (layout.getWidth() + padding);
    const auto h = towardZero (layout.getHeight() + padding);

    // The tip goes on the side of the pointer that faces the panel's centre.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (halfEven (12.0f * s) + w)
                                                         : screenPos.x + halfEven (24.0f * s);
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (halfEven (6.0f * s) + h)
                                                         : screenPos.y + halfEven (6.0f * s);

    // constrainedWithin shifts the box back inside the area without resizing it, trimming it only
    // when it is larger than the area.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void Tessel_FftSettingsComponent::ToolTipWindow_LAF::drawTooltip (juce::Graphics& g, const juce::String& text,
                                                                  int width, int height)
{
    const auto s = *scale;
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (juce::Colour (0xE6FFFFFF));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 10.0f * s);

    g.setColour (juce::Colours::black);
    // The border is inset by half a scaled pixel so a one-scaled-pixel stroke lies wholly inside,
    // with a radius half a pixel smaller than the fill's. jmax keeps a tiny window from giving
    // negative sizes.
    g.drawRoundedRectangle (0.5f * s, 0.5f * s, juce::jmax (0.0f, w - s), juce::jmax (0.0f, h - s), 9.5f * s, s);

    layoutTooltipText (text, juce::Colours::black)
        .draw (g, { 10.0f * s, 10.0f * s, juce::jmax (0.0f, w - 20.0f * s), juce::jmax (0.0f, h - 20.0f * s) });
}
