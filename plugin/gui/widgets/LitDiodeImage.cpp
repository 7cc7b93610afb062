/*
 * Renders a lit diode's glow, core and ring into the caller's image. It returns early when the
 * image already has the size derived from the radius, so repeated resizes cost nothing.
 */
#include "LitDiodeImage.h"

void prepareLightDiodeImage (juce::Image& image, const float& radius, const juce::Colour& colour)
{
    const auto size = (int) std::round (2.0f * radius);

    // A null image counts as size 0, so a radius that rounds to 0 returns at once. Otherwise a
    // matching width means no redraw, whatever colour is passed.
    if (image.isValid() ? image.getWidth() == size : size == 0)
        return;

    if (size <= 0)
    {
        image = {};
        return;
    }

    image = juce::Image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    const auto d = (float) size;
    const auto c = d / 2.0f;
    const auto u = d / 15.0f;

    juce::ColourGradient glow (colour, c, c, colour.withAlpha ((juce::uint8) 0), 0.0f, c, true);
    glow.addColour (0.45, colour);
    g.setGradientFill (glow);
    g.fillEllipse (0.0f, 0.0f, d, d);

    const auto bright = juce::Colour (colour.getRed(),
                                      (juce::uint8) juce::jmin (255, colour.getGreen() + 171),
                                      (juce::uint8) juce::jmin (255, colour.getBlue() + 129),
                                      (juce::uint8) 0xFF);
    const auto core = juce::Rectangle<float> (c - 3.75f * u, c - 3.75f * u, 7.5f * u, 7.5f * u);

    g.setGradientFill (juce::ColourGradient (bright, c, c, colour, c - 3.75f * u, c, true));
    g.fillEllipse (core);

    g.setColour (bright);
    g.drawEllipse (core, 0.75f * u);
}
