// Lit diodes at the sizes the switches, knob lamps and meter LEDs use, in
// the diode red and the band colours.
#include "GalleryPage.h"

#include <gui/widgets/GuiTheme.h>
#include <gui/widgets/LitDiodeImage.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    const juce::Colour colours[] = { GuiTheme::realDiodeLightColour, GuiTheme::filterLoBColour, GuiTheme::filterLoCColour,
                                     GuiTheme::filterHiBColour, GuiTheme::filterHicColour };
    const float radii[] = { 6.0f, 15.0f, 30.0f };

    auto image = tessel::gallery::makeCanvas (90 + 80 * (int) std::size (colours), 240);
    juce::Graphics g (image);

    int y = 10;

    for (auto radius : radii)
    {
        int x = 90;

        for (auto colour : colours)
        {
            juce::Image diode;
            prepareLightDiodeImage (diode, radius, colour);
            g.drawImageAt (diode, x + 35 - diode.getWidth() / 2, y + 30 - diode.getHeight() / 2);
            x += 80;
        }

        tessel::gallery::drawCaption (g, "radius " + juce::String (radius, 0), { 0, y + 20, 90, 20 });
        y += 75;
    }

    return image;
}

const tessel::gallery::PageRegistration page ("lit-diodes", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
