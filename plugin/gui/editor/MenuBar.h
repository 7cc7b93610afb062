#pragma once

#include <gui/widgets/HeldGesture.h>
#include <gui/widgets/Tessel_LAF.h>
#include <hardware/HidManager.h>
#include "DeviceSelector.h"
#include "MainMenu.h"
#include "PresetMenu.h"

class TesselAudioProcessorEditor;
class TesselPluginInstance;
class TesselParamsManager;

// The strip along the top of the window. On top of the frame's buttons it
// adds the preset selector and seven symbol toggles (audition, L, link, R,
// analyser, analyser settings, double panel), wires every button to its
// action and keeps their looks in step with the hub, the connection list
// and the stereo or mono layout. It also answers showDeviceSelector.
class MenuBar : public juce::ZrMainMenu,
                public juce::ZrParamsManager::AutomatableParamListener,
                public juce::ZrParamsManager::NonAutomatableParamListener,
                public TesselHidManager::ConnectionListListener,
                public juce::CommandListener
{
public:
    MenuBar (TesselAudioProcessorEditor& editor, TesselPluginInstance& pluginInstance,
             TesselParamsManager& params, Tessel_LAF& lookAndFeel);
    ~MenuBar() override;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The main menu, its result, and the device selector.
    void openMenu() override;
    void menuClosed (int itemId) override;
    void openDeviceSelector() override;

    using juce::ZrParamsManager::AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;
    void connectionListChanged() override;
    bool commandListenerCallback (juce::ZrCommand* command) override;

    // The preset selector: the name's click shows the preset menu, the
    // arrows step through the preset files (-1 back, +1 on).
    void showPresetMenu();
    void stepPreset (int direction);
    void rescanPresetFiles();

    // Deletes an open analyser settings window and, when open is true,
    // makes a new one.
    void openFftSettingsWindow (bool open);

    // The symbols of the bar's own toggles.
    enum class ShapeButtonId
    {
        doublePanel,
        analyserSettings,
        analyser,
        channelL,
        channelR,
        link,
        audition
    };

    // The analyser knobs' modifier sets (juce::ModifierKeys flags), stored by
    // the editor and copied into the analyser settings window's knobs.
    int knobResetModifiers = juce::ModifierKeys::altModifier;
    int knobFineModifiers = juce::ModifierKeys::shiftModifier;

    // For the window's checks and the menus: the bar's own buttons.
    using SymbolButton = juce::Zr_ComponentWithHint<juce::MenuBarShapeButton>;
    SymbolButton& getDoublePanelButton() noexcept { return doublePanelButton; }
    SymbolButton& getLinkButton() noexcept { return linkButton; }
    SymbolButton& getLeftChannelButton() noexcept { return leftChannelButton; }
    SymbolButton& getRightChannelButton() noexcept { return rightChannelButton; }
    SymbolButton& getAuditionButton() noexcept { return auditionButton; }
    SymbolButton& getAnalyserButton() noexcept { return analyserButton; }
    SymbolButton& getAnalyserSettingsButton() noexcept { return analyserSettingsButton; }
    juce::MenuBarShapeButton& getPreviousPresetButton() noexcept { return previousPresetButton; }
    juce::MenuBarTextButton& getPresetNameButton() noexcept { return presetNameButton; }
    juce::MenuBarShapeButton& getNextPresetButton() noexcept { return nextPresetButton; }
    juce::PopupMenu* getPasteMenu() const noexcept { return pasteMenu.get(); }

private:
    void prepareStereoComponents (bool stereo);
    void setButtonShape (ShapeButtonId id, juce::MenuBarShapeButton& button);
    void installCommandActions();
    void installToggleActions();
    void installStereoActions();

    // Lights L and R from the link and the selection: both while linked,
    // else the selected one; only an unlit one switches on when clicked.
    void showChannels (bool linked, int selected);
    void showMonoChannel (int channel);
    static bool relightAfterToggle (juce::Button& channelButton);
    void selectChannel (int channel);
    void showPasteMenu();
    void closePasteMenu();
    void sendCommand (const juce::Identifier& id);
    void followBusCount (int busCount);
    bool readLinked() const;
    juce::var readSetting (int id) const;
    std::vector<SymbolButton*> symbolButtons();

protected:
    Tessel_LAF& lookAndFeel;
    TesselAudioProcessorEditor& editor;
    TesselPluginInstance& pluginInstance;
    TesselParamsManager& params;

    SymbolButton doublePanelButton;
    SymbolButton linkButton;
    SymbolButton leftChannelButton;
    SymbolButton rightChannelButton;
    SymbolButton auditionButton;
    SymbolButton analyserButton;
    SymbolButton analyserSettingsButton;

    std::unique_ptr<juce::PopupMenu> pasteMenu;
    juce::Component::SafePointer<juce::DocumentWindow> fftSettingsWindow;

    juce::MenuBarShapeButton previousPresetButton;
    juce::MenuBarTextButton presetNameButton;
    juce::MenuBarShapeButton nextPresetButton;

    // The CHANNEL LINKED gestures a press keeps open until its release, or
    // until the bar goes with its window: one for the link switch, one for
    // L or R pressed while linked (which unlinks).
    HeldGesture linkPressGesture { params, this, ParamData::channelLinked };
    HeldGesture unlinkPressGesture { params, this, ParamData::channelLinked };

    // The main menu, the preset menu and the device selector, which the
    // hooks hand over to.
    MainMenu::BarHooks mainMenuHooks();
    MainMenu mainMenuItems { params, pluginInstance, this, mainMenuHooks() };
    PresetMenu presetMenuItems { pluginInstance };
    DeviceSelector deviceSelector { pluginInstance, params };
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBar)
};
