/*
 * Builds the editor's main popup menu from the current settings and carries out the chosen item.
 * buildItems describes the entries as MenuItemRecords, with labels and ticks read at that moment.
 * show turns the records into a PopupMenu and passes the chosen id to the caller's callback.
 * itemChosen then toggles a setting, sends a command to the instance, or calls into the bar
 * through BarHooks, skipping any hook that is empty.
 */
#include "MainMenu.h"

#include <core/CommandIds.h>
#include <core/Main.h>

namespace
{
struct SizeItem
{
    int id;
    float scale;
    const char* text;
};

// One table serves both buildItems, which ticks the current size, and itemChosen, which applies
// the size chosen.
constexpr SizeItem sizeItems[] {
    { MainMenu::scale75, 0.75f, "75%" },
    { MainMenu::scale100, 1.0f, "100%" },
    { MainMenu::scale125, 1.25f, "125%" },
    { MainMenu::scale150, 1.5f, "150%" },
};

MenuItemRecord item (int id, const juce::String& text, bool ticked = false, bool enabled = true)
{
    MenuItemRecord record;
    record.id = id;
    record.text = text;
    record.ticked = ticked;
    record.enabled = enabled;
    return record;
}
} // namespace

MainMenu::MainMenu (TesselParamsManager& paramsIn, TesselPluginInstance& commandsIn,
                    juce::ZrParamsManager::NonAutomatableParamListener* sourceIn, BarHooks hooksIn)
    : params (paramsIn), commands (commandsIn), source (sourceIn), hooks (std::move (hooksIn))
{
}

MainMenu::~MainMenu() = default;

float MainMenu::shownScale (double scaleFactor)
{
    // Rounds to two decimals, so a stored 1.2500001 becomes 1.25 and ticks 125%. A scale not in
    // the table ticks no size.
    return std::round ((float) scaleFactor * 100.0f) / 100.0f;
}

bool MainMenu::readBool (int settingId) const
{
    return (bool) params.getNonAutomatableParamValue (settingId);
}

MenuItemList MainMenu::buildItems (bool withPresetFileItems) const
{
    using namespace ParamData;

    const bool hintsShown = readBool (hintsVisible);
    const bool analyserOn = readBool (ParamData::analyserOnOff);
    const auto scale = shownScale ((double) params.getNonAutomatableParamValue (scaleFactor));

    MenuItemList items;
    // The label names the action the item takes, and the tick shows the current state.
    items.push_back (item (hints, juce::String (hintsShown ? "Hide" : "Show") + " hints", hintsShown));
    items.push_back (MenuItemRecord::separator());
    items.push_back (item (quantizeKnobs, "Quantize knobs", readBool (ParamData::quantizeKnobs)));
    items.push_back (item (autoAudition, "Auto audition", readBool (auditingOption)));
    items.push_back (item (recallHardwareSettings, "Recall hardware settings"));
    items.push_back (MenuItemRecord::separator());
    items.push_back (item (ItemId::analyserOnOff, juce::String ("Analyser ") + (analyserOn ? "Off" : "On"), analyserOn));
    items.push_back (item (analyserSettings, "Analyser settings"));
    items.push_back (MenuItemRecord::separator());
    items.push_back (MenuItemRecord::header ("GUI SIZE:"));

    for (const auto& size : sizeItems)
        items.push_back (item (size.id, size.text, scale == size.scale));

    // The preset file items appear only when shift was held as the menu opened.
    if (withPresetFileItems)
    {
        items.push_back (MenuItemRecord::separator());
        items.push_back (item (savePresetToFile, "Save preset to file..."));
        items.push_back (item (loadPresetFromFile, "Load preset from file..."));
    }

    items.push_back (MenuItemRecord::separator());
    // The version line is disabled and only displays the version.
    items.push_back (item (version, versionText, false, false));
    return items;
}

void MainMenu::show (juce::Component& target, juce::LookAndFeel& look, std::function<void (int)> onClosed)
{
    // Read in real time, at the moment of opening, not from a stored event.
    const bool shiftHeld = juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown();

    // The popup is kept as a member so it outlives this call while it shows asynchronously; a
    // later show replaces it.
    popup = std::make_unique<juce::PopupMenu> (makePopupMenu (buildItems (shiftHeld)));
    popup->setLookAndFeel (&look);

    // The answer comes after the menu has closed; the bar may be gone by then.
    popup->showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                          [weakThis = juce::WeakReference<MainMenu> (this), onClosed = std::move (onClosed)] (int id) {
                              // The callback runs only while this menu still exists and only if
                              // the caller gave one.
                              if (weakThis != nullptr && onClosed != nullptr)
                                  onClosed (id);
                          });
}

void MainMenu::toggleSetting (int settingId, juce::ZrParamsManager::NonAutomatableParamListener* writer)
{
    // The stored value is read and inverted, and the writer is handed through to the manager
    // unchanged.
    params.setNonAutomatableParamValue (writer, settingId, ! readBool (settingId));
}

void MainMenu::itemChosen (int itemId)
{
    using namespace ParamData;

    switch (itemId)
    {
        case hints: toggleSetting (hintsVisible, nullptr); break;
        case ItemId::quantizeKnobs: toggleSetting (ParamData::quantizeKnobs, source); break;
        case analyserOnOff: toggleSetting (ParamData::analyserOnOff, nullptr); break;

        case autoAudition:
            toggleSetting (auditingOption, source);

            // The button takes the value now stored, which is the toggled one.
            if (hooks.setAuditionButton != nullptr)
                hooks.setAuditionButton (readBool (auditingOption));
            break;

        case recallHardwareSettings:
            commands.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::revertHardwareSettings));
            break;

        case savePresetToFile:
            commands.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::savePreset));
            break;

        case loadPresetFromFile:
            commands.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::loadPreset));
            break;

        case analyserSettings: openAnalyserSettings(); break;

        // Size ids are matched against the table; any other id, such as 0 for a dismissed menu,
        // does nothing.
        default:
            for (const auto& size : sizeItems)
                if (size.id == itemId)
                    chooseScale (size.scale);
            break;
    }
}

void MainMenu::openAnalyserSettings()
{
    // Whether the window is there, not what the flag says: the flag can
    // outlive the window, and then the item must still open one.
    if (hooks.settingsWindowExists != nullptr && hooks.settingsWindowExists())
        return;

    // The flag is set before the window is shown and the button is updated.
    params.setNonAutomatableParamValue (source, ParamData::analyserSettingsWindowOpen, true);

    if (hooks.showSettingsWindow != nullptr)
        hooks.showSettingsWindow (true);

    if (hooks.setAnalyserSettingsButton != nullptr)
        hooks.setAnalyserSettingsButton (true);
}

void MainMenu::chooseScale (float scale)
{
    // The editor resizes itself while it hears the change.
    params.setNonAutomatableParamValue (source, ParamData::scaleFactor, (double) scale);

    // An open settings window is made again at the new scale, so the flag
    // and the button keep telling the truth.
    if (hooks.settingsWindowExists != nullptr && hooks.settingsWindowExists() && hooks.showSettingsWindow != nullptr)
    {
        // The window is closed and then shown again, so it is rebuilt at the new scale.
        hooks.showSettingsWindow (false);
        hooks.showSettingsWindow (true);
    }
}
