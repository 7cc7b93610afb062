/*
 * Turns a list of MenuItemRecord into a juce::PopupMenu, and searches the same list by id,
 * recursing into sub-menus in both cases. A record with a non-empty submenu becomes a sub-menu
 * entry, and its own id, tick and action go unused.
 */
#include "MenuItems.h"

juce::PopupMenu makePopupMenu (const MenuItemList& items)
{
    juce::PopupMenu menu;

    for (const auto& record : items)
    {
        switch (record.kind)
        {
            case MenuItemRecord::Kind::separator: menu.addSeparator(); break;
            case MenuItemRecord::Kind::header: menu.addSectionHeader (record.text); break;
            case MenuItemRecord::Kind::item:
            {
                if (! record.submenu.empty())
                {
                    menu.addSubMenu (record.text, makePopupMenu (record.submenu), record.enabled);
                    break;
                }

                juce::PopupMenu::Item item (record.text);
                item.itemID = record.id;
                item.isEnabled = record.enabled;
                item.isTicked = record.ticked;
                // The action travels with the item, so JUCE runs it when the item is chosen.
                item.action = record.action;
                menu.addItem (std::move (item));
                break;
            }
        }
    }

    return menu;
}

const MenuItemRecord* findMenuItem (const MenuItemList& items, int id)
{
    for (const auto& record : items)
    {
        // A record with a submenu is never returned itself, even when its id matches; the search
        // goes on inside it.
        if (record.kind == MenuItemRecord::Kind::item && record.submenu.empty() && record.id == id)
            return &record;

        // Separators and headers have empty submenus, so this returns nullptr for them at once.
        if (auto* inside = findMenuItem (record.submenu, id))
            return inside;
    }

    return nullptr;
}
