/*
 * Small helpers the settings panel's widgets use to build gradients, allocate blank images and
 * draw pre-rendered images at a scale and opacity.
 */
#include "Tessel_FFT_Drawing.h"

namespace Tessel_FFT_Drawing
{
juce::ColourGradient conicalStops (float length, std::initializer_list<std::pair<double, juce::uint32>> stops)
{
    juce::ColourGradient gradient;
    gradient.point1 = { length, 0.0f };
    gradient.point2 = { 0.0f, 0.0f };
    gradient.isRadial = false;

    for (const auto& [proportion, argb] : stops)
        gradient.addColour (proportion, juce::Colour (argb));

    return gradient;
}

juce::Image clearImage (int width, int height)
{
    // Sizes below 1 are raised to 1, so even a zero-sized component gets a valid image.
    return { juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true };
}

void drawScaled (juce::Graphics& g, const juce::Image& image, float scale, float opacity)
{
    if (! image.isValid() || g.getClipBounds().isEmpty())
        return;

    g.setOpacity (opacity);
    g.drawImageTransformed (image, juce::AffineTransform::scale (scale));
    // Opacity is restored afterwards so later drawing on the same context is not dimmed.
    g.setOpacity (1.0f);
}
} // namespace Tessel_FFT_Drawing
