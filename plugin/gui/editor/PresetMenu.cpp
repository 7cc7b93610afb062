#include "PresetMenu.h"

#include "DetachedLaunch.h"
#include <core/CommandIds.h>
#include <core/Main.h>

namespace
{
// The desktop's opener gets the path as one argument of its own: the path
// is never pasted into a shell command line, whatever characters it holds.
void openInFileBrowser (const juce::File& folder)
{
    if (! folder.isDirectory())
        folder.createDirectory();

    if (! folder.isDirectory())
        return;

    launchDetached ({ "xdg-open", folder.getFullPathName() });
}

MenuItemRecord* findSubmenu (MenuItemList& items, const juce::String& name)
{
    for (auto& record : items)
        if (! record.submenu.empty() && record.text == name)
            return &record;

    return nullptr;
}
} // namespace

PresetMenu::PresetMenu (TesselPluginInstance& instanceIn)
    : revealFolder (openInFileBrowser), instance (instanceIn)
{
    rescan();
}

PresetMenu::~PresetMenu() = default;

juce::File PresetMenu::getFolder() const
{
    return instance.getPresetManager().getPresetFolder();
}

void PresetMenu::rescan()
{
    files.clearQuick();
    files.minimiseStorageOverheads();
    TesselPluginInstance::addPresetFilesFromDirectory (getFolder(), files);
}

MenuItemList PresetMenu::buildItems()
{
    // The list already holds every sub-folder's presets before the presets
    // beside it, sorted, with folders reached twice through links listed
    // once; folding it into sub-menus keeps that order, leaves out folders
    // without presets, and keeps the menu and the arrows on one list.
    const auto folder = getFolder();
    const juce::WeakReference<PresetMenu> weakThis (this);
    MenuItemList items;
    int nextId = 1; // the framework takes 0 for "nothing chosen"

    for (int position = 0; position < files.size(); ++position)
    {
        const auto& file = files.getReference (position);
        auto* level = &items;

        const auto folders = juce::StringArray::fromTokens (
            file.getParentDirectory().getRelativePathFrom (folder), juce::File::getSeparatorString(), {});

        if (file.getParentDirectory() != folder)
        {
            for (const auto& name : folders)
            {
                auto* sub = findSubmenu (*level, name);

                if (sub == nullptr)
                {
                    MenuItemRecord record;
                    record.text = name;
                    level->push_back (std::move (record));
                    sub = &level->back();
                }

                level = &sub->submenu;
            }
        }

        MenuItemRecord record;
        record.text = file.getFileNameWithoutExtension();
        record.id = nextId++;
        record.action = [weakThis, position] {
            if (weakThis != nullptr)
                weakThis->choose (position);
        };
        level->push_back (std::move (record));
    }

    auto sendCommand = [this, weakThis] (const juce::Identifier& id) {
        return [this, weakThis, id] {
            if (weakThis != nullptr)
                instance.sendCommand (std::make_unique<juce::ZrCommand> (id));
        };
    };

    auto fixed = [&nextId] (const char* text, std::function<void()> action) {
        MenuItemRecord record;
        record.text = text;
        record.id = nextId++;
        record.action = std::move (action);
        return record;
    };

    items.push_back (MenuItemRecord::separator());
    items.push_back (fixed ("Save as...", sendCommand (Ids::zrTessel::savePreset)));
    items.push_back (fixed ("Open preset from file...", sendCommand (Ids::zrTessel::loadPreset)));
    items.push_back (fixed ("Show preset folder...", [this, weakThis] {
        if (weakThis != nullptr && revealFolder != nullptr)
            revealFolder (getFolder());
    }));
    return items;
}

void PresetMenu::show (juce::Component& target, juce::LookAndFeel& look)
{
    rescan();
    popup = std::make_unique<juce::PopupMenu> (makePopupMenu (buildItems()));
    popup->setLookAndFeel (&look);
    popup->showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target));
}

void PresetMenu::choose (int position)
{
    index = position;
    loadAt (position);
}

void PresetMenu::loadAt (int position)
{
    if (juce::isPositiveAndBelow (position, files.size()))
        instance.loadPresetFromFile (files.getReference (position));
}

// No wrap-around at either end. After a rescan has shortened the list the
// position can lie past its end: next goes to the last file, previous walks
// down one per click and loads once it is inside the list again.
void PresetMenu::next()
{
    const int n = files.size();
    const int target = index == -1 ? 0 : (index < n - 1 ? index + 1 : n - 1);

    if (target == index)
        return;

    index = target;
    loadAt (target);
}

void PresetMenu::previous()
{
    const int n = files.size();
    const int base = index == -1 ? n : juce::jmax (index, 1);
    const int target = base - 1;

    if (target == index)
        return;

    index = target;

    if (base >= 1 && base <= n)
        loadAt (target);
}
