/*
 * Renders an angular gradient into a square image pixel by pixel, then draws it into the caller's
 * Graphics. renderAngles maps each pixel's angle about the centre onto the gradient's lookup
 * table. fillConicalGradient then either masks that image to a ring offscreen, or clips the
 * caller's context to a disc and draws it there.
 */
#include "ConicalGradient.h"

namespace
{
// The gradient's colours around the circle, as the framework's lookup
// table. Its builder needs two stops; one stop is a single colour.
int makeLookupTable (const juce::ColourGradient& gradient, juce::HeapBlock<juce::PixelARGB>& table)
{
    // A single stop bypasses createLookupTable. The one-entry table makes scale 0, so every pixel
    // takes index 0.
    if (gradient.getNumColours() == 1)
    {
        table.malloc (1);
        table[0] = gradient.getColour (0).getPixelARGB();
        return 1;
    }

    return gradient.createLookupTable (juce::AffineTransform(), table);
}

juce::Image renderAngles (const juce::ColourGradient& gradient, int n, float h, float shiftX, float shiftY)
{
    juce::HeapBlock<juce::PixelARGB> table;
    const auto entries = makeLookupTable (gradient, table);

    juce::Image image (juce::Image::ARGB, n, n, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto inverseTwoPi = 1.0f / juce::MathConstants<float>::twoPi;
    const auto scale = (float) (entries - 1);

    const auto wrap = [n] (int v) { return v < 0 ? v + n : (v >= n ? v - n : v); };

    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            const auto angle = std::atan2 ((float) y - h, (float) x - h);
            // atan2 returns -pi..pi with y pointing down, so angle + pi starts at the left.
            // Example: a pixel straight right of the centre gives fraction 0.5, the table's middle
            // entry; one straight below gives 0.75.
            const auto index = juce::jlimit (0, entries - 1, juce::roundToInt ((angle + pi) * inverseTwoPi * scale));
            const auto column = wrap ((int) ((float) x + shiftX));
            const auto row = wrap ((int) ((float) y + shiftY));

            // The entry is taken as a straight colour and premultiplied by
            // setPixelColour, as the knob images were designed with.
            data.setPixelColour (column, row, juce::Colour (table[index].getInARGBMaskOrder()));
        }
    }

    return image;
}
} // namespace

void fillConicalGradient (juce::Graphics* g, const juce::ColourGradient& gradient, const float& diameter,
                          const float& areaSize, const float& shiftX, const float& shiftY, const float& ringWidth)
{
    const auto n = juce::roundToInt (diameter);

    if (g == nullptr || n <= 0 || gradient.getNumColours() == 0)
        return;

    const auto h = diameter / 2.0f;
    const auto image = renderAngles (gradient, n, h, shiftX, shiftY);
    // o centres the n-pixel image in the area. Example: diameter 16 in an area of 30 gives o = 7.
    const auto o = juce::roundToInt ((areaSize - diameter) * 0.5f);

    if (ringWidth > 0.0f && h > ringWidth)
    {
        // The ring goes through an offscreen mask and image, so the caller's clip region is never
        // reduced on this path.
        juce::Image mask (juce::Image::ARGB, n, n, true);
        {
            juce::Graphics mg (mask);
            mg.setColour (juce::Colours::red);
            mg.drawEllipse (ringWidth / 2.0f, ringWidth / 2.0f, (float) n - ringWidth, (float) n - ringWidth, ringWidth);
        }

        juce::Image ring (juce::Image::ARGB, n, n, true);
        {
            juce::Graphics rg (ring);
            rg.reduceClipRegion (mask, juce::AffineTransform());
            rg.drawImageAt (image, 0, 0);
        }

        g->drawImageAt (ring, o, o);
        return;
    }

    juce::Path disc;
    disc.addEllipse ((float) o, (float) o, (float) n, (float) n);
    g->reduceClipRegion (disc);
    g->drawImageAt (image, o, o);
}
