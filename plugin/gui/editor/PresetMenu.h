#pragma once

#include "MenuItems.h"

class TesselPluginInstance;

// The preset selector's menu and arrows over the preset folder: sub-folders
// as sub-menus before the presets beside them, "Save as...", "Open preset
// from file..." and "Show preset folder...". The arrows step through the
// list of the last scan and stop at either end. Message thread only.
class PresetMenu
{
public:
    explicit PresetMenu (TesselPluginInstance& instance);
    ~PresetMenu();

    // The instance's preset folder; the listing and saving use the same one.
    juce::File getFolder() const;

    // Lists the folder again; the position in the list stays where it was.
    void rescan();

    // The menu for the list of the last scan: each item loads its file and
    // moves the position to it.
    MenuItemList buildItems();

    // Scans, builds the popup and shows it at the target.
    void show (juce::Component& target, juce::LookAndFeel& look);

    void next();
    void previous();

    const juce::Array<juce::File>& getFiles() const noexcept { return files; }
    int getIndex() const noexcept { return index; }

    // Opens a folder in the system's file browser; replaceable so tests can
    // see the request without starting one.
    std::function<void (const juce::File&)> revealFolder;

    bool hasPopup() const noexcept { return popup != nullptr; }

private:
    void choose (int position);
    void loadAt (int position);

    TesselPluginInstance& instance;
    juce::Array<juce::File> files;
    int index = -1;
    std::unique_ptr<juce::PopupMenu> popup;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetMenu)
    JUCE_DECLARE_NON_COPYABLE (PresetMenu)
};
