/*
 * Runs the plugin's top bar on top of juce::ZrMainMenu: preset stepping and the preset menu, the
 * undo, redo, copy, paste and reset command buttons, and seven toggle buttons for the analyser and
 * its settings window, audition, link, the L and R channels and the double panel. A click writes a
 * setting or sends a command through the plugin instance. The bar hears settings back through
 * subscriptions and mirrors them on its buttons with dontSendNotification, so mirroring never
 * re-runs a click action. The processor's bus count decides whether the link, channel and
 * double-panel buttons get stereo actions or mono no-ops. openFftSettingsWindow alone owns the
 * analyser settings window's lifetime, and the destructor must clear the subscriptions before that
 * window and its flag go.
 */
#include "MenuBar.h"

#include "MenuBarSymbols.h"
#include "TesselAudioProcessorEditor.h"
#include <gui/widgets/GuiTheme.h>
#include <gui/analyser/settings/Tessel_FFT_SettingsWindow.h>
#include <core/CommandIds.h>
#include <core/Main.h>

namespace
{
using namespace ParamData;

// Both are registration modes passed to the subscriptions below.
constexpr auto notify = juce::ZrParamsManager::notifyOnRegistration;
constexpr auto silently = juce::ZrParamsManager::registerSilently;

// Settings the bar follows in every layout, in the order it registers
// them (ANALYSER SETTINGS WINDOW OPEN joins silently, after these).
constexpr int alwaysFollowedSettings[] { isConnected, canUndo, canRedo, canPaste, auditingOption, analyserOnOff };

// The fallback colours, used when the look and feel is not a juce::ZrLookAndFeel.
const juce::MainMenuColours barButtonColours { .toggledOn = juce::Colour (0xFFFEE205) };

// A name starting with "*" is shown in bold italic by the selectedPreset case; "" and "Default"
// start normal.
bool startsModified (const juce::String& presetName) { return presetName.startsWith ("*"); }
} // namespace

MenuBar::MenuBar (TesselAudioProcessorEditor& editorIn, TesselPluginInstance& pluginInstanceIn,
                  TesselParamsManager& paramsIn, Tessel_LAF& lookAndFeelIn)
    : juce::ZrMainMenu (GuiTheme::latoFontBold()),
      lookAndFeel (lookAndFeelIn),
      editor (editorIn),
      pluginInstance (pluginInstanceIn),
      params (paramsIn),
      presetNameButton (GuiTheme::latoFontBold())
{
    presetNameButton.setButtonText ("Default");
    previousPresetButton.setShape (juce::MenuBarShapes::arrowLeft());
    nextPresetButton.setShape (juce::MenuBarShapes::arrowRight());

    for (juce::Component* c : { (juce::Component*) &presetNameButton, (juce::Component*) &previousPresetButton,
                                (juce::Component*) &nextPresetButton })
        addAndMakeVisible (c);

    presetNameButton.onClick = [this] { showPresetMenu(); };
    previousPresetButton.onClick = [this] { stepPreset (-1); };
    nextPresetButton.onClick = [this] { stepPreset (1); };
    // Reads the preset files before any preset name arrives from the subscriptions below.
    rescanPresetFiles();

    // The link, L, R and double-panel actions are not set here: followBusCount sets them whenever
    // processorBusCount is reported.
    installCommandActions();

    setButtonShape (ShapeButtonId::analyser, analyserButton);
    setButtonShape (ShapeButtonId::analyserSettings, analyserSettingsButton);
    setButtonShape (ShapeButtonId::audition, auditionButton);
    setButtonShape (ShapeButtonId::link, linkButton);
    setButtonShape (ShapeButtonId::channelL, leftChannelButton);
    setButtonShape (ShapeButtonId::channelR, rightChannelButton);
    setButtonShape (ShapeButtonId::doublePanel, doublePanelButton);

    for (auto* b : { &analyserButton, &analyserSettingsButton, &auditionButton, &linkButton, &doublePanelButton })
    {
        b->setClickingTogglesState (true);
        b->setToggleable (true);
    }

    leftChannelButton.setToggleable (true);
    rightChannelButton.setToggleable (true);

    // Each symbol button is tied to the setting it reflects; L and R share selectedChannel, and
    // only the link button uses an automatable parameter.
    auditionButton.setHintParamId (params, nonAutomatableParamId, auditingOption);
    leftChannelButton.setHintParamId (params, nonAutomatableParamId, selectedChannel);
    linkButton.setHintParamId (params, automatableParamId, channelLinked);
    rightChannelButton.setHintParamId (params, nonAutomatableParamId, selectedChannel);
    analyserButton.setHintParamId (params, nonAutomatableParamId, analyserOnOff);
    analyserSettingsButton.setHintParamId (params, nonAutomatableParamId, analyserSettingsWindowOpen);
    doublePanelButton.setHintParamId (params, nonAutomatableParamId, doubleWindow);

    installToggleActions();

    for (auto* b : { &analyserButton, &analyserSettingsButton, &auditionButton, &linkButton, &leftChannelButton,
                     &rightChannelButton, &doublePanelButton })
        addAndMakeVisible (b);

    // The bus count is subscribed before the settings whose handlers read it.
    subscriptions.addNonAutomatableParamListener (this, processorBusCount, notify);
    subscriptions.addParamListener (this, snapshot, notify);

    for (auto id : alwaysFollowedSettings)
        subscriptions.addNonAutomatableParamListener (this, id, notify);

    // The handler for this flag opens or deletes the settings window, so this is the one setting
    // registered with registerSilently.
    subscriptions.addNonAutomatableParamListener (this, analyserSettingsWindowOpen, silently);
    subscriptions.addNonAutomatableParamListener (this, selectedPreset, notify);

    // Removing first leaves exactly one registration even if the bar was already listening.
    pluginInstance.juce::CommandManager::removeListener (this);
    pluginInstance.juce::CommandManager::addListener (this);
    pluginInstance.hidManager.addConnectionListListener (this);

    // Sets the USB button's device availability from the current connection list.
    connectionListChanged();
    // Applies the bar's colours to its own buttons, which the base class does not colour.
    lookAndFeelChanged();
}

MenuBar::~MenuBar()
{
    // A switch held as the window goes: the host heard its gesture begin.
    linkPressGesture.end();
    unlinkPressGesture.end();

    // A popup still on screen would outlive the menus that built it, so every active one is
    // closed.
    if (mainMenuItems.hasPopup() || presetMenuItems.hasPopup())
        juce::PopupMenu::dismissAllActiveMenus();

    // Before the settings window's flag is cleared below: the bar must not hear it.
    subscriptions.clear();

    // Without this, commands and connection changes would reach a destroyed bar.
    pluginInstance.juce::CommandManager::removeListener (this);
    pluginInstance.hidManager.removeConnectionListListener (this);

    // The window goes with the editor, and so does its flag: a flag left on
    // would keep the next window's button lit over no settings window.
    if (fftSettingsWindow != nullptr)
    {
        delete fftSettingsWindow.getComponent();
        params.setNonAutomatableParamValue (nullptr, analyserSettingsWindowOpen, false);
    }

    // closePasteMenu detaches the look and feel before the paste menu is freed.
    closePasteMenu();
}

//==============================================================================
// Hooks the menus fill: the main menu, the preset menu, the device selector
// and the analyser settings window.

void MenuBar::openMenu()
{
    // MainMenu skips the callback if it is gone by the time the popup closes.
    mainMenuItems.show (getButton (menuButton), lookAndFeel, [this] (int itemId) { menuClosed (itemId); });
}

void MenuBar::menuClosed (int itemId)
{
    // Id 0, a dismissed menu, does nothing in itemChosen.
    mainMenuItems.itemChosen (itemId);
}

MainMenu::BarHooks MenuBar::mainMenuHooks()
{
    // In BarHooks order: window exists, open or delete the window, light audition, light analyser
    // settings. The lights use dontSendNotification so the buttons' click actions do not run.
    return { [this] { return fftSettingsWindow != nullptr; },
             [this] (bool open) { openFftSettingsWindow (open); },
             [this] (bool on) { auditionButton.setToggleState (on, juce::dontSendNotification); },
             [this] (bool on) { analyserSettingsButton.setToggleState (on, juce::dontSendNotification); } };
}

void MenuBar::openDeviceSelector()
{
    deviceSelector.open (getUsbButton());
}

void MenuBar::showPresetMenu()
{
    presetMenuItems.show (presetNameButton, lookAndFeel);
}

void MenuBar::stepPreset (int direction)
{
    // Any negative direction steps back; zero or positive steps forward.
    if (direction < 0)
        presetMenuItems.previous();
    else
        presetMenuItems.next();
}

void MenuBar::rescanPresetFiles()
{
    presetMenuItems.rescan();
}

// Analyser settings window ----------------------------------------------------
// Any open window goes first, without its close action; a new one reads every
// setting anew. Its own close (button or Escape) clears the setting and the
// button; this bar is the source, so it is not told back.
void MenuBar::openFftSettingsWindow (bool open)
{
    if (fftSettingsWindow != nullptr)
        delete fftSettingsWindow.getComponent();

    if (! open)
        return;

    // The window's knobs are given the same reset and fine-drag modifiers as the panel's knobs.
    fftSettingsWindow = Tessel_FFT_SettingsWindow::openOver (
        editor, params, knobResetModifiers, knobFineModifiers,
        [this] {
            params.setNonAutomatableParamValue (this, analyserSettingsWindowOpen, false);
            analyserSettingsButton.setToggleState (false, juce::dontSendNotification);
        });
}
// ------------------------------------------------------------------------------

//==============================================================================
void MenuBar::setButtonShape (ShapeButtonId id, juce::MenuBarShapeButton& button)
{
    // There is no default, so an id left out here keeps the button's current shape.
    switch (id)
    {
        case ShapeButtonId::doublePanel: button.setShape (MenuBarSymbols::doublePanel()); break;
        case ShapeButtonId::analyserSettings: button.setShape (MenuBarSymbols::analyserSettings()); break;
        case ShapeButtonId::analyser: button.setShape (MenuBarSymbols::analyser()); break;
        case ShapeButtonId::channelL: button.setShape (MenuBarSymbols::channelL()); break;
        case ShapeButtonId::channelR: button.setShape (MenuBarSymbols::channelR()); break;
        case ShapeButtonId::link: button.setShape (MenuBarSymbols::link()); break;
        case ShapeButtonId::audition: button.setShape (MenuBarSymbols::audition()); break;
    }
}

std::vector<MenuBar::SymbolButton*> MenuBar::symbolButtons()
{
    // The seven toggle buttons that lookAndFeelChanged colours; the preset buttons are coloured
    // separately.
    return { &doublePanelButton, &linkButton, &leftChannelButton, &rightChannelButton,
             &auditionButton, &analyserButton, &analyserSettingsButton };
}

juce::var MenuBar::readSetting (int id) const { return params.getNonAutomatableParamValue (id); }

// Any value that rounds to a nonzero integer counts as linked: 0.7 rounds to 1, so it is linked,
// and 0.2 is not.
bool MenuBar::readLinked() const { return juce::roundToIntAccurate (params.getParamValue (channelLinked)) != 0; }

//==============================================================================
void MenuBar::sendCommand (const juce::Identifier& id)
{
    pluginInstance.sendCommand (std::make_unique<juce::ZrCommand> (id));
}

void MenuBar::installCommandActions()
{
    getButton (undoButton).onClick = [this] { sendCommand (Ids::zrTessel::undo); };
    getButton (redoButton).onClick = [this] { sendCommand (Ids::zrTessel::redo); };
    getButton (copyButton).onClick = [this] { sendCommand (Ids::zrTessel::copy); };
    getButton (pasteButton).onClick = [this] {
        // A right-button click offers the paste menu instead of pasting.
        if (getButton (pasteButton).rightButtonDown)
            showPasteMenu();
        else
            sendCommand (Ids::zrTessel::paste);
    };
    getButton (resetButton).onClick = [this] { sendCommand (Ids::zrTessel::resetPreset); };
}

void MenuBar::closePasteMenu()
{
    if (pasteMenu != nullptr)
    {
        pasteMenu->setLookAndFeel (nullptr);
        // This dismisses every active popup, the main and preset menus included, not only the
        // paste menu.
        juce::PopupMenu::dismissAllActiveMenus();
        pasteMenu->clear();
        pasteMenu.reset();
    }
}

void MenuBar::showPasteMenu()
{
    // Only one paste menu exists at a time.
    closePasteMenu();
    pasteMenu = std::make_unique<juce::PopupMenu>();
    pasteMenu->addItem ("Paste to all snapshots", [this] { sendCommand (Ids::zrTessel::pasteToAll); });
    pasteMenu->setLookAndFeel (&lookAndFeel);
    pasteMenu->showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&getButton (pasteButton)));
}

void MenuBar::installToggleActions()
{
    // With setClickingTogglesState(true) the state has already flipped when onClick runs, so it is
    // the new value that is written. The bar is named as the writer.
    analyserButton.onClick = [this] {
        params.setNonAutomatableParamValue (this, analyserOnOff, analyserButton.getToggleState());
    };

    analyserSettingsButton.onClick = [this] {
        const auto open = analyserSettingsButton.getToggleState();
        params.setNonAutomatableParamValue (this, analyserSettingsWindowOpen, open);
        openFftSettingsWindow (open);
    };

    auditionButton.onClick = [this] {
        params.setNonAutomatableParamValue (this, auditingOption, auditionButton.getToggleState());
    };

    onSnapshotChange = [this] (int index) {
        // A snapshot choice is applied as one whole gesture on the snapshot parameter.
        params.applyValueAsGesture (snapshot, (float) index, this);
    };
}

void MenuBar::installStereoActions()
{
    // A click with no press behind it (Return on the focused button, an
    // accessibility action) is a whole gesture of its own.
    linkButton.onMouseDownFunc = [this] { linkPressGesture.begin(); };
    linkButton.onClick = [this] {
        // The toggle has already flipped; linking lights both channel buttons through
        // showChannels.
        const auto linked = linkButton.getToggleState();
        linkPressGesture.change ([&] { params.setParamValue (this, channelLinked, linked ? 1.0f : 0.0f); });
        showChannels (linked, (int) readSetting (selectedChannel));
    };
    linkButton.onMouseUpFunc = [this] { linkPressGesture.end(); };

    for (auto channel : { 0, 1 })
    {
        auto& button = channel == 0 ? leftChannelButton : rightChannelButton;

        // Pressing either while linked unlinks, in one gesture that the
        // release closes whether or not the click happened.
        button.onMouseDownFunc = [this] {
            // A gesture is opened only when the press will unlink.
            if (readLinked())
                unlinkPressGesture.begin();
        };
        // Capturing the button by reference is sound because it refers to one of the bar's own
        // members.
        button.onClick = [this, channel, &button] {
            if (relightAfterToggle (button))
                return;

            // A click while linked unlinks, inside the pressing gesture or,
            // without one, in a gesture of its own.
            if (readLinked())
                unlinkPressGesture.change ([this] {
                    params.setParamValue (this, channelLinked, 0.0f);
                    linkButton.setToggleState (false, juce::dontSendNotification);
                });

            // Reached both when linked and when unlinked: the clicked channel becomes the selected
            // one.
            selectChannel (channel);
        };
        // The release ends the gesture whether or not a click followed, and also when none was
        // opened.
        button.onMouseUpFunc = [this] { unlinkPressGesture.end(); };
    }

    doublePanelButton.onClick = [this] {
        const auto open = doublePanelButton.getToggleState();
        // The editor, not the bar, is named as the writer, and the editor opens the panel on the
        // next line.
        params.setNonAutomatableParamValue (&editor, doubleWindow, open);
        editor.openDoublePanel (open, true);
    };
}

void MenuBar::selectChannel (int channel)
{
    auto& chosen = channel == 0 ? leftChannelButton : rightChannelButton;
    auto& other = channel == 0 ? rightChannelButton : leftChannelButton;

    // The chosen button stays lit, because a click on a lit button no longer toggles it; a click
    // still reaches its onClick and selects again.
    chosen.setClickingTogglesState (false);
    other.setToggleState (false, juce::dontSendNotification);
    // The other button goes dark and will light on its next click.
    other.setClickingTogglesState (true);
    params.setNonAutomatableParamValue (this, selectedChannel, channel);
}

bool MenuBar::relightAfterToggle (juce::Button& channelButton)
{
    // Only an unlit L or R lights when clicked, so one that is off after a
    // click was lit and put out by an accessibility toggle: nothing changes,
    // and it shows so.
    if (channelButton.getToggleState())
        return false;

    // Put back on without notification, so the click's onClick path does not run again.
    channelButton.setToggleState (true, juce::dontSendNotification);
    return true;
}

void MenuBar::prepareStereoComponents (bool stereo)
{
    if (stereo)
        installStereoActions();
    else
    {
        // In mono a press opens no gesture; a release still ends one that a
        // press opened before the layout turned.
        for (auto* b : { &linkButton, &leftChannelButton, &rightChannelButton, &doublePanelButton })
            b->onMouseDownFunc = [] {};

        linkButton.onClick = [] {};
        doublePanelButton.onClick = [] {};

        // The connected channel's button stays enabled in mono; no click on
        // it switches its light off, an accessibility toggle neither.
        for (auto* b : { &leftChannelButton, &rightChannelButton })
        {
            b->setClickingTogglesState (false);
            // A click only relights the button, so the light cannot be turned off.
            b->onClick = [b] { relightAfterToggle (*b); };
        }
    }

    for (auto* b : { &linkButton, &leftChannelButton, &rightChannelButton, &doublePanelButton })
        b->setEnabled (stereo);
}

void MenuBar::followBusCount (int busCount)
{
    // Only a count of exactly 2 is stereo; any other count takes the mono branch.
    const auto stereo = busCount == 2;

    if (stereo)
    {
        // In stereo the bar follows link, channel choice and double panel, and drops the connected
        // device channel; in mono it does the reverse.
        subscriptions.addParamListener (this, channelLinked, notify);
        subscriptions.addNonAutomatableParamListener (this, selectedChannel, notify);
        subscriptions.addNonAutomatableParamListener (this, doubleWindow, notify);
        subscriptions.removeNonAutomatableParamListener (this, connectedDevChannel);
    }
    else
    {
        subscriptions.removeParamListener (this, channelLinked);
        subscriptions.removeNonAutomatableParamListener (this, selectedChannel);
        subscriptions.removeNonAutomatableParamListener (this, doubleWindow);
        subscriptions.addNonAutomatableParamListener (this, connectedDevChannel, notify);
    }

    // The button actions and enablement are rebuilt after the subscriptions change.
    prepareStereoComponents (stereo);
    connectionListChanged();
}

//==============================================================================
void MenuBar::showChannels (bool linked, int selected)
{
    // A button is lit when its channel is selected or when linked: linked with 0 selected lights
    // both.
    leftChannelButton.setToggleState (selected == 0 || linked, juce::dontSendNotification);
    rightChannelButton.setToggleState (selected == 1 || linked, juce::dontSendNotification);

    for (auto* b : { &leftChannelButton, &rightChannelButton })
        b->setClickingTogglesState (! b->getToggleState());
}

void MenuBar::showMonoChannel (int channel)
{
    // Any channel other than 0 or 1 changes nothing.
    if (channel != 0 && channel != 1)
        return;

    auto& shown = channel == 0 ? leftChannelButton : rightChannelButton;
    auto& other = channel == 0 ? rightChannelButton : leftChannelButton;
    shown.setEnabled (true);
    other.setEnabled (false);
    // Only the shown button is lit here; the other's light is left as it was.
    shown.setToggleState (true, juce::dontSendNotification);
}

void MenuBar::paramValueChanged (int id, float value)
{
    if (id == snapshot)
        setSnapshotIndex ((int) value);
    else if (id == channelLinked)
    {
        const auto linked = juce::roundToIntAccurate (value) != 0;
        linkButton.setToggleState (linked, juce::dontSendNotification);
        showChannels (linked, (int) readSetting (selectedChannel));
    }
}

void MenuBar::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case isConnected:
            getUsbButton().setConnected ((bool) value);

            if ((int) readSetting (processorBusCount) == 1)
                showMonoChannel ((int) readSetting (connectedDevChannel));
            break;

        case connectedDevChannel:
            // A channel report is shown only while a device is connected.
            if ((bool) readSetting (isConnected))
                showMonoChannel ((int) value);
            break;

        case processorBusCount: followBusCount ((int) value); break;
        case canUndo: getButton (undoButton).setEnabled ((bool) value); break;
        case canRedo: getButton (redoButton).setEnabled ((bool) value); break;
        case canPaste: getButton (pasteButton).setEnabled ((bool) value); break;

        case selectedPreset:
        {
            const auto name = value.toString();
            presetNameButton.setButtonText (name);
            const auto& face = startsModified (name) ? GuiTheme::latoFontBoldItalic() : GuiTheme::latoFontBold();
            // Only the face changes; the height stays that of the button's current font.
            presetNameButton.setFont (face.withHeight (presetNameButton.getFont().getHeight()));
            break;
        }

        case analyserOnOff: analyserButton.setToggleState ((bool) value, juce::dontSendNotification); break;

        case analyserSettingsWindowOpen:
            // The window follows the flag wherever it was written; a flag written by this bar is
            // not told back here.
            openFftSettingsWindow ((bool) value);
            analyserSettingsButton.setToggleState ((bool) value, juce::dontSendNotification);
            break;

        case selectedChannel:
            // Ignored below two buses, where showMonoChannel drives the L and R lights.
            if ((int) readSetting (processorBusCount) >= 2)
                showChannels (readLinked(), (int) value);
            break;

        case doubleWindow: doublePanelButton.setToggleState ((bool) value, juce::dontSendNotification); break;
        case auditingOption: auditionButton.setToggleState ((bool) value, juce::dontSendNotification); break;
        default: break;
    }
}

void MenuBar::connectionListChanged()
{
    // The USB button shows devices as available whenever the connection list is non-empty.
    getUsbButton().setDevicesAvailable (! pluginInstance.hidManager.getConnectionList().empty());
}

bool MenuBar::commandListenerCallback (juce::ZrCommand* command)
{
    // Any other command, or none, returns false, leaving it unhandled here.
    if (command == nullptr || command->id != Ids::zrTessel::showDeviceSelector)
        return false;

    // Sent once a second while the user must choose: a shown selector is
    // refreshed in place, and no other menu is closed for it.
    deviceSelector.requested (getUsbButton());
    return true;
}

//==============================================================================
void MenuBar::lookAndFeelChanged()
{
    auto colours = barButtonColours;

    // A juce::ZrLookAndFeel supplies its own mainMenuColours; any other look keeps the yellow
    // toggled-on fallback.
    if (auto* look = dynamic_cast<juce::ZrLookAndFeel*> (&getLookAndFeel()))
        colours = look->mainMenuColours;

    for (auto* b : symbolButtons())
        b->juce::MenuBarButton::setColours (colours);

    for (juce::MenuBarButton* b : { (juce::MenuBarButton*) &previousPresetButton, (juce::MenuBarButton*) &presetNameButton,
                                    (juce::MenuBarButton*) &nextPresetButton })
        b->juce::MenuBarButton::setColours (colours);

    // The base class is updated after the bar's own buttons are coloured.
    juce::ZrMainMenu::lookAndFeelChanged();
}

void MenuBar::paint (juce::Graphics& g)
{
    juce::ZrMainMenu::paint (g);
}

void MenuBar::resized()
{
    juce::ZrMainMenu::resized();

    const auto H = getHeight();
    const auto fH = (float) H;
    const auto r = [] (float x) { return (int) std::nearbyint (x); }; // ties to even
    // narrow truncates rather than rounds. At H = 20 this gives wide 32, gap 26 and narrow 16.
    const auto wide = r (1.6f * fH), gap = r (1.3f * fH), narrow = (int) (0.8f * fH);

    // Returns the left edge, from which the next button to the left is measured.
    const auto place = [H] (juce::MenuBarButton& b, int x, int w, float contentHeight) {
        b.setBounds (x, 0, w, H);
        b.setContentHeight (contentHeight);
        return x;
    };

    // The buttons are placed right to left from the USB button. At H = 20 the double-panel button
    // starts at usbX − 32 + 12 − 20 = usbX − 40, and the settings button at usbX − 86.
    auto x = place (doublePanelButton, getButton (usbButton).getX() - wide + r (0.6f * fH) - H, wide, 0.65f * fH);
    x = place (analyserSettingsButton, x - gap - H, H, 0.5f * fH);
    x = place (analyserButton, x - wide, wide, 0.65f * fH);
    x = place (rightChannelButton, x - gap - H, H, 0.65f * fH);
    x = place (linkButton, x - narrow, narrow, 0.7f * fH);
    x = place (leftChannelButton, x - H, H, 0.65f * fH);
    // The audition button is only H wide, but it stands wide + gap to the left of the L button.
    place (auditionButton, x - wide - gap, H, 0.8f * fH);

    const auto nameWidth = 0.2 * (double) getWidth();
    const auto m = getButton (menuButton).getRight(), u = getButton (undoButton).getX();
    // The name is centred between the menu button's right edge and the undo button. Width 1000, m
    // = 40, u = 440: a 200-pixel name at 40 + (400 − 200) / 2 = 140.
    const auto nameX = (int) ((double) m + ((double) (u - m) - nameWidth) / 2.0);
    place (presetNameButton, nameX, (int) nameWidth, 0.6f * fH);
    // The arrows are H wide, one on each side of the name.
    place (previousPresetButton, nameX - H, H, 0.4f * fH);
    place (nextPresetButton, presetNameButton.getRight(), H, 0.4f * fH);
}
