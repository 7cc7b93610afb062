// The embedded faces with sample texts, and the default sans-serif face.
#include "GalleryPage.h"

#include <gui/widgets/GuiTheme.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
// One row of the page: the face's name, the font at its display height, and the sample text.
struct Sample
{
    const char* label;
    juce::Font font;
    const char* text;
};

juce::Image render()
{
    // The last sample uses a plain juce::Font of height 22 rather than a theme face.
    const Sample samples[] = {
        { "calibriFont (Carlito Regular)", GuiTheme::calibriFont().withHeight (26.0f), "Resolution  Speed  Tilt  3 kHz  0.1 dB" },
        { "calibriFontBold (Carlito Bold, kerned)", GuiTheme::calibriFontBold().withHeight (26.0f), "LO BOOST  LO CUT  HI CUT KHz  GAIN" },
        { "russoOneFont (Russo One)", GuiTheme::russoOneFont().withHeight (30.0f), "ZR TESSEL  CHANNEL 1  QLEX" },
        { "latoFontBold (Lato Bold)", GuiTheme::latoFontBold().withHeight (24.0f), "Presets  Undo  Redo  Copy  Paste" },
        { "latoFontBoldItalic (Lato Bold Italic)", GuiTheme::latoFontBoldItalic().withHeight (24.0f), "Default  Factory / Mastering" },
        { "default sans-serif (DejaVu Sans)", juce::Font (22.0f), "Hover a control to see its hint." },
    };

    constexpr int rowHeight = 64;
    // Six rows of 64 plus 16 gives 400 pixels, with an 8-pixel margin at top and bottom.
    auto image = tessel::gallery::makeCanvas (900, rowHeight * (int) std::size (samples) + 16);
    juce::Graphics g (image);
    int y = 8;

    for (const auto& sample : samples)
    {
        g.setColour (GuiTheme::labelColour);
        g.setFont (sample.font);
        // The sample fills the top 38 pixels of its row. The 18-pixel label under it ends at 56,
        // leaving 8 pixels before the next row.
        g.drawText (sample.text, 20, y, 860, 38, juce::Justification::centredLeft, false);
        g.setColour (GuiTheme::menuBarFontColour.withAlpha (0.6f));
        // The label font is fixed at 12, whatever face the row shows.
        g.setFont (juce::Font (12.0f));
        g.drawText (sample.label, 20, y + 38, 860, 18, juce::Justification::centredLeft, false);
        y += rowHeight;
    }

    return image;
}

const tessel::gallery::PageRegistration page ("fonts", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
