#pragma once

#include <gtest/gtest.h>

#include <TesselModules.h>

namespace tessel::test
{
// Drawn pictures are checked by the colour of a few regions, with a
// tolerance, never against a pixel-exact reference file.

// The mean colour of a region (straight, not premultiplied).
inline juce::Colour meanColour (const juce::Image& image, juce::Rectangle<int> region)
{
    region = region.getIntersection (image.getBounds());
    double a = 0, r = 0, g = 0, b = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = region.getY(); y < region.getBottom(); ++y)
    {
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            a += c.getFloatAlpha();
            r += c.getFloatRed() * c.getFloatAlpha();
            g += c.getFloatGreen() * c.getFloatAlpha();
            b += c.getFloatBlue() * c.getFloatAlpha();
        }
    }

    const auto n = (double) juce::jmax (1, region.getWidth() * region.getHeight());

    if (a <= 0.0)
        return juce::Colours::transparentBlack;

    return juce::Colour::fromFloatRGBA ((float) (r / a), (float) (g / a), (float) (b / a), (float) (a / n));
}

// Largest difference of the four channels, 0..255.
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                       std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

inline std::string describe (juce::Colour c)
{
    return ("0x" + c.toDisplayString (true)).toStdString();
}

inline ::testing::AssertionResult regionHasColour (const juce::Image& image, juce::Rectangle<int> region,
                                                   juce::Colour expected, int tolerance = 8)
{
    const auto seen = meanColour (image, region);

    if (colourDistance (seen, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "region " << region.toString() << " is " << describe (seen)
                                         << ", expected " << describe (expected) << " within " << tolerance;
}

// The alpha of a single pixel (for one-channel masks and ARGB alike).
inline int alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}

// Whether two pictures of one size have the same alpha (or, for
// one-channel images, the same value) at every pixel.
inline bool sameAlphaEverywhere (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (alphaAt (a, x, y) != alphaAt (b, x, y))
                return false;

    return true;
}

// Renders a component offscreen, without a window, at a scale.
inline juce::Image renderOffscreen (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}
} // namespace tessel::test
