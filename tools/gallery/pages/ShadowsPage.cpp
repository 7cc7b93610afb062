// Inner and outer drop shadows on rounded rectangles, as the value boxes,
// level meters and the analyser view use them.
#include "GalleryPage.h"

#include <gui/widgets/GuiTheme.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Path roundedBox (juce::Rectangle<float> area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

juce::FigmaShadow shadow (juce::Colour colour, int dx, int dy, int radius, int spread)
{
    juce::FigmaShadow s;
    s.colour = colour;
    s.offsetX = dx;
    s.offsetY = dy;
    s.radius = radius;
    s.spread = spread;
    return s;
}

juce::Image render()
{
    auto image = tessel::gallery::makeCanvas (760, 240);
    juce::Graphics g (image);
    const auto face = juce::Colour (0xFF2A2530);

    // A value box: faint white inner glow, radius 5.
    const auto valueBox = roundedBox ({ 30, 40, 180, 60 }, 8);
    g.setColour (face);
    g.fillPath (valueBox);
    shadow (juce::Colours::white.withAlpha ((juce::uint8) 0x40), 0, 0, 5, 0).drawInnerShadowForPath (g, valueBox);
    tessel::gallery::drawCaption (g, "inner, white 0x40, r 5", { 30, 110, 180, 40 });

    // A recessed meter case: dark inner shadow from above, with spread.
    const auto meter = roundedBox ({ 270, 40, 180, 60 }, 6);
    g.setColour (face);
    g.fillPath (meter);
    shadow (juce::Colours::black.withAlpha (0.8f), 0, 3, 6, 2).drawInnerShadowForPath (g, meter);
    tessel::gallery::drawCaption (g, "inner, black, offset (0, 3), r 6, spread 2", { 270, 110, 180, 40 });

    // The analyser view: outer shadow all around, spread 1, shape on top.
    const auto view = roundedBox ({ 530, 40, 180, 60 }, 10);
    shadow (juce::Colours::black, 0, 0, 14, 1).drawOuterShadowForPath (g, view, false);
    g.setColour (face);
    g.fillPath (view);
    tessel::gallery::drawCaption (g, "outer, black, r 14, spread 1", { 530, 110, 180, 40 });

    // Radius 0: the sharp, displaced outline.
    const auto sharp = roundedBox ({ 30, 170, 180, 40 }, 6);
    g.setColour (face);
    g.fillPath (sharp);
    shadow (GuiTheme::filterHiBColour, 4, 4, 0, 0).drawInnerShadowForPath (g, sharp);
    tessel::gallery::drawCaption (g, "inner, radius 0, offset (4, 4)", { 270, 170, 180, 40 });

    return image;
}

const tessel::gallery::PageRegistration page ("shadows", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
