#pragma once

#include "GalleryPage.h"

#include <gui/editor/MenuItems.h>

namespace tessel::gallery
{
// Draws a menu's records as the look draws a shown popup: background, then
// each entry at its ideal height. Returns the height used.
inline int drawMenuRecords (juce::Graphics& g, juce::LookAndFeel& look, const MenuItemList& items, int width,
                            int highlightedId = -1)
{
    int height = 0;
    std::vector<int> heights;

    for (const auto& item : items)
    {
        int w = 0, h = 0;
        const bool separator = item.kind == MenuItemRecord::Kind::separator;
        look.getIdealPopupMenuItemSize (item.text, separator, -1, w, h);
        heights.push_back (h);
        height += h;
    }

    // The look fills whatever it may draw on, as a popup's own window.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (0, 0, width, height);
    look.drawPopupMenuBackground (g, width, height);
    int y = 0;

    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        const juce::Rectangle<int> area (0, y, width, heights[i]);

        if (item.kind == MenuItemRecord::Kind::header)
            look.drawPopupMenuSectionHeader (g, area, item.text);
        else
            look.drawPopupMenuItem (g, area, item.kind == MenuItemRecord::Kind::separator, item.enabled,
                                    item.id != 0 && item.id == highlightedId, item.ticked, ! item.submenu.empty(),
                                    item.text, {}, nullptr, nullptr);

        y += heights[i];
    }

    return height;
}

// The same picture at window scale 1 and, beside it, at window scale 2. The
// popups are laid out in the window's design units, which the window draws
// at half its scale; width and height are in those units.
inline juce::Image atBothScales (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    auto image = makeCanvas (width / 2 + width + 60, height + 40);

    for (const float windowScale : { 1.0f, 2.0f })
    {
        juce::Graphics g (image);
        g.setOrigin (windowScale == 1.0f ? 20 : width / 2 + 40, 20);
        g.addTransform (juce::AffineTransform::scale (0.5f * windowScale));
        draw (g);
    }

    return image;
}
} // namespace tessel::gallery
