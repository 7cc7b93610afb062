// A panel whose left and bottom edges fade into the background, as the
// analyser view fades its spectrum (solid strip of 30, fades of 80).
#include "GalleryPage.h"

#include <gui/widgets/GuiTheme.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    constexpr int w = 640, h = 320;
    auto image = tessel::gallery::makeCanvas (w, h);
    juce::Graphics g (image);

    // Stand-in content: a grid and a bright curve reaching every edge.
    g.setColour (GuiTheme::labelColour.withAlpha (0.25f));

    for (int x = 0; x < w; x += 40)
        g.drawVerticalLine (x, 0.0f, (float) h);

    for (int y = 0; y < h; y += 40)
        g.drawHorizontalLine (y, 0.0f, (float) w);

    juce::Path curve;
    curve.startNewSubPath (0.0f, (float) h);

    for (int x = 0; x <= w; x += 4)
        curve.lineTo ((float) x, (float) h * 0.55f - 90.0f * std::sin ((float) x * 0.012f) * std::exp (-(float) x / 500.0f));

    curve.lineTo ((float) w, (float) h);
    curve.closeSubPath();
    g.setColour (GuiTheme::chartMainNodeColour.withAlpha (0.5f));
    g.fillPath (curve);

    juce::ZrGradientMask mask;
    mask.leftEnabled = true;
    mask.bottomEnabled = true;
    mask.colour = GuiTheme::chartBackgroundColour;
    mask.leftOffset = 30;
    mask.width = w;
    mask.height = h;
    mask.updateGradients();
    mask.drawMask (g);

    return image;
}

const tessel::gallery::PageRegistration page ("edge-fade", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
