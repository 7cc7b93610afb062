// The preset menu over the built-in bank's folders, with the first folder's
// sub-menu open beside it, at scale 1 and 2.
#include "MenuRecordsDrawing.h"

#include <core/Main.h>
#include <gui/editor/PresetMenu.h>
#include <gui/widgets/Tessel_LAF.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    PresetMenu menu (*instance);
    menu.rescan();
    const auto items = menu.buildItems();
    const auto* firstFolder = items.empty() || items.front().submenu.empty() ? nullptr : &items.front();

    Tessel_LAF look;
    look.sliderSizeUpdated (234);

    return tessel::gallery::atBothScales (680, 820, [&] (juce::Graphics& g) {
        tessel::gallery::drawMenuRecords (g, look, items, 330);

        if (firstFolder != nullptr)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (340, 0);
            tessel::gallery::drawMenuRecords (g, look, firstFolder->submenu, 330);
        }
    });
}

const tessel::gallery::PageRegistration page ("preset-menu", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
