#pragma once

#include <TesselModules.h>

#include <functional>
#include <vector>

// One entry of a popup menu as plain data, so a menu can be read (and its
// items acted on) before it is turned into a juce::PopupMenu.
struct MenuItemRecord
{
    enum class Kind
    {
        item,
        separator,
        header
    };

    Kind kind = Kind::item;
    juce::String text;
    int id = 0;
    bool ticked = false;
    bool enabled = true;
    std::vector<MenuItemRecord> submenu;
    // Runs when the item is chosen (menus whose items act by themselves).
    std::function<void()> action;

    static MenuItemRecord separator()
    {
        MenuItemRecord record;
        record.kind = Kind::separator;
        return record;
    }

    static MenuItemRecord header (const juce::String& headerText)
    {
        MenuItemRecord record;
        record.kind = Kind::header;
        record.text = headerText;
        return record;
    }
};

using MenuItemList = std::vector<MenuItemRecord>;

// The popup made from the records, sub-menus included.
juce::PopupMenu makePopupMenu (const MenuItemList& items);

// The first item (depth first) with this id, or nullptr.
const MenuItemRecord* findMenuItem (const MenuItemList& items, int id);
