// Conical gradients as discs and rings: four plain stops (red at 9 o'clock,
// then green, blue, yellow clockwise) and a brushed-metal knob rim.
#include "GalleryPage.h"

#include <gui/widgets/ConicalGradient.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
// Red sits at both ends of the gradient, so the colour wheel meets itself without a seam. Green,
// blue and yellow stand at the quarters.
juce::ColourGradient fourStops (float diameter)
{
    juce::ColourGradient gradient (juce::Colours::red, diameter, 0.0f, juce::Colours::red, 0.0f, 0.0f, false);
    gradient.addColour (0.25, juce::Colours::lime);
    gradient.addColour (0.5, juce::Colours::blue);
    gradient.addColour (0.75, juce::Colours::yellow);
    return gradient;
}

// Four light and dark pairs give light at 0.125, 0.375, 0.625 and 0.875, and dark at every
// quarter. The dark ends also match at the wrap.
juce::ColourGradient metal (float diameter)
{
    const auto dark = juce::Colour (0xFF4A4A4E), light = juce::Colour (0xFFE4E4E8);
    juce::ColourGradient gradient (dark, diameter, 0.0f, dark, 0.0f, 0.0f, false);

    for (int i = 0; i < 4; ++i)
    {
        gradient.addColour (0.125 + 0.25 * i, light);
        gradient.addColour (0.25 + 0.25 * i, dark);
    }

    return gradient;
}

// A ringWidth of 0 draws a full disc. The caption sits at 195, just below the 10-pixel top margin
// plus the 180-pixel area.
void cell (juce::Graphics& g, int x, const juce::ColourGradient& gradient, float ringWidth, const char* caption)
{
    constexpr float diameter = 160.0f, area = 180.0f;
    {
        // The saved state confines the origin shift to the gradient, so the caption uses canvas
        // coordinates.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, 10);
        fillConicalGradient (&g, gradient, diameter, area, 0.0f, 0.0f, ringWidth);
    }
    tessel::gallery::drawCaption (g, caption, { x, 195, (int) area, 30 });
}

juce::Image render()
{
    auto image = tessel::gallery::makeCanvas (760, 230);
    juce::Graphics g (image);
    // Cells start 190 apart. The last one ends at 580 + 180 = 760, which is the canvas width.
    cell (g, 10, fourStops (160.0f), 0.0f, "four stops, disc");
    cell (g, 200, fourStops (160.0f), 24.0f, "four stops, ring 24");
    cell (g, 390, metal (160.0f), 0.0f, "metal, disc");
    cell (g, 580, metal (160.0f), 12.0f, "metal, ring 12");
    return image;
}

const tessel::gallery::PageRegistration page ("conical-gradients", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
