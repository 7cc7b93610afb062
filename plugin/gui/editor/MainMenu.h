#pragma once

#include "MenuItems.h"

class TesselParamsManager;
class TesselPluginInstance;

// The menu behind the menu button at the left end of the top bar: hints,
// quantised knobs, auto audition, recall of the unit's settings, the
// analyser and its settings window, the window size and the version. It is
// built afresh from the settings at every opening and acts through the hub
// and the command bus when it closes. Message thread only.
class MainMenu
{
public:
    enum ItemId : int
    {
        scale75 = 9,
        scale100 = 10,
        scale125 = 11,
        scale150 = 12,
        recallHardwareSettings = 15,
        quantizeKnobs = 16,
        autoAudition = 17,
        version = 100,
        analyserSettings = 102,
        analyserOnOff = 103,
        hints = 105,
        savePresetToFile = 300,
        loadPresetFromFile = 301
    };

    // What the menu asks of the menu bar that owns the analyser settings
    // window and the buttons.
    struct BarHooks
    {
        std::function<bool()> settingsWindowExists;
        // true opens the analyser settings window at the window's current
        // scale, false deletes it.
        std::function<void (bool)> showSettingsWindow;
        std::function<void (bool)> setAuditionButton;
        std::function<void (bool)> setAnalyserSettingsButton;
    };

    // source is the menu bar's setting listener, which must not hear back
    // the changes it makes itself.
    MainMenu (TesselParamsManager& params, TesselPluginInstance& commands,
              juce::ZrParamsManager::NonAutomatableParamListener* source, BarHooks hooks);
    ~MainMenu();

    // The items as they would show now; the two preset-file items are added
    // while Shift is held as the menu opens.
    MenuItemList buildItems (bool withPresetFileItems) const;

    // Builds the popup and shows it at the target; onClosed then gets the
    // chosen id (0 when dismissed), unless this menu is gone by then.
    void show (juce::Component& target, juce::LookAndFeel& look, std::function<void (int)> onClosed);

    // Acts on the id of the item chosen; ids without an action, 0 included,
    // do nothing.
    void itemChosen (int itemId);

    bool hasPopup() const noexcept { return popup != nullptr; }

    static constexpr const char* versionText = "Plugin version: 1.0.0 build-05-28";

    // SCALE FACTOR as the size items compare it: to hundredths, in single
    // precision, halves away from zero.
    static float shownScale (double scaleFactor);

private:
    void toggleSetting (int settingId, juce::ZrParamsManager::NonAutomatableParamListener* writer);
    void chooseScale (float scale);
    void openAnalyserSettings();
    bool readBool (int settingId) const;

    TesselParamsManager& params;
    TesselPluginInstance& commands;
    juce::ZrParamsManager::NonAutomatableParamListener* source;
    BarHooks hooks;
    std::unique_ptr<juce::PopupMenu> popup;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainMenu)
    JUCE_DECLARE_NON_COPYABLE (MainMenu)
};
