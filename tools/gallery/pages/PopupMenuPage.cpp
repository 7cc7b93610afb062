// A popup menu as the window's look draws it: a section header, a ticked
// item, a highlighted one, a disabled one, a separator and a submenu.
#include "GalleryPage.h"

#include <gui/widgets/Tessel_LAF.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    Tessel_LAF look;
    look.sliderSizeUpdated (234); // the window's knobs size the menu fonts

    struct Item
    {
        const char* text;
        bool header, separator, active, highlighted, ticked, sub;
        const char* shortcut;
    };
    const Item items[] {
        { "PRESETS", true, false, true, false, false, false, "" },
        { "Default", false, false, true, false, true, false, "" },
        { "Warm Master", false, false, true, true, false, false, "" },
        { "Save preset", false, false, false, false, false, false, "Ctrl+S" },
        { "", false, true, true, false, false, false, "" },
        { "Factory", false, false, true, false, false, true, "" },
    };

    const int width = 420, itemHeight = 44;
    auto image = tessel::gallery::makeCanvas (width + 40, (int) std::size (items) * itemHeight + 40);
    juce::Graphics g (image);
    g.setOrigin (20, 20);
    look.drawPopupMenuBackground (g, width, (int) std::size (items) * itemHeight);

    for (int i = 0; i < (int) std::size (items); ++i)
    {
        const auto& it = items[i];
        const juce::Rectangle<int> area (0, i * itemHeight, width, itemHeight);

        if (it.header)
            look.drawPopupMenuSectionHeader (g, area, it.text);
        else
            look.drawPopupMenuItem (g, area, it.separator, it.active, it.highlighted, it.ticked, it.sub, it.text,
                                    it.shortcut, nullptr, nullptr);
    }

    return image;
}

const tessel::gallery::PageRegistration page ("popup-menu", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
