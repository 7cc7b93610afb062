/*
 * Drives the editor's MenuBar through the parameter hub. Each test builds a
 * TesselAudioProcessorEditor, writes settings and parameters, clicks buttons with a synthetic
 * mouse, and checks button state, hub values, gesture sequences and the command ids caught by
 * CommandRecorder. The fixture adds the recorder to the instance's CommandManager after the editor
 * is built and removes it before the editor is destroyed. The tests cover listener registrations
 * for stereo and mono layouts, channel and link behaviour, snapshot clamping, the preset name
 * font, enabled states, the USB colour, command buttons and the paste menu, setting toggles, and
 * the layout at the design size.
 */
#include <gui/GuiFixture.h>
#include <support/HubRecorder.h>

#include <core/CommandIds.h>
#include <gui/editor/TesselAudioProcessorEditor.h>
#include <gui/widgets/GuiTheme.h>

#include <set>

namespace
{
using namespace ParamData;
using tessel::test::HubRecorder;
using tessel::test::SyntheticMouse;
using SettingListener = juce::ZrParamsManager::NonAutomatableParamListener;
using ParamListener = juce::ZrParamsManager::AutomatableParamListener;

// Takes every command the bar sends before the hub can act on it.
struct CommandRecorder : juce::CommandListener
{
    // Stores the id as text so tests can poll for a non-empty list. Returning true marks the
    // command as consumed.
    bool commandListenerCallback (juce::ZrCommand* command) override
    {
        ids.push_back (command->id.toString());
        return true;
    }

    std::vector<juce::String> ids;
};

class MenuBarFixture : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Every test starts with a freshly built editor, in the stereo layout that
        // RegistrationsFollowTheLayout expects first.
        openWindow();
    }

    void TearDown() override
    {
        // The recorder is removed while the instance still exists, and the editor goes before the
        // base fixture tears down.
        instance->juce::CommandManager::removeListener (&commands);
        editor.reset();
        GuiFixture::TearDown();
    }

    void openWindow()
    {
        editor = std::make_unique<TesselAudioProcessorEditor> (*instance, hub());
        instance->juce::CommandManager::addListener (&commands);
    }

    MenuBar& bar() { return editor->getMenuBar(); }
    // Writes a non-automatable setting with a null source.
    void set (int id, juce::var value) { hub().setNonAutomatableParamValue (nullptr, id, value); }

    void setMono()
    {
        // Both input and output buses go mono. Draining lets the resulting update reach the hub,
        // and the assert stops only this helper, not the calling test.
        instance->setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono());
        instance->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono());
        tessel::test::drainMessages();
        ASSERT_EQ ((int) hub().getNonAutomatableParamValue (processorBusCount), 1);
    }

    // Probes every setting id and every parameter id. The bar is cast to each listener base
    // because it is registered as both kinds, and the result is the pair of sets it listens to.
    std::pair<std::set<int>, std::set<int>> registrations (MenuBar* menuBar)
    {
        std::set<int> settings, parameters;
        for (int id = 0; id < numNotAutomatableParams; ++id)
            if (hub().isListening (static_cast<SettingListener*> (menuBar), id))
                settings.insert (id);
        for (int id = 0; id < numParams; ++id)
            if (hub().isListening (static_cast<ParamListener*> (menuBar), id))
                parameters.insert (id);
        return { settings, parameters };
    }

    // A left click: press and release over the button.
    static void click (juce::Component& button, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // (5, 5) lies inside every button, since the smallest is 40 x 50.
        SyntheticMouse mouse (button);
        mouse.enter ({ 5, 5 });
        mouse.press ({ 5, 5 }, mods);
        mouse.release ({ 5, 5 }, mods);
    }

    std::unique_ptr<TesselAudioProcessorEditor> editor;
    CommandRecorder commands;
};

// Settings watched in both layouts.
const std::set<int> alwaysSettings { isConnected, processorBusCount, canUndo, canRedo, canPaste, selectedPreset,
                                     analyserOnOff, analyserSettingsWindowOpen, auditingOption };

std::set<int> with (std::set<int> s, std::initializer_list<int> more)
{
    s.insert (more);
    return s;
}

TEST_F (MenuBarFixture, RegistrationsFollowTheLayout)
{
    auto* menuBar = &bar();
    // Stereo adds selectedChannel and doubleWindow plus the channelLinked parameter. Mono swaps
    // these for connectedDevChannel and keeps only the snapshot parameter.
    const auto stereo = std::pair { with (alwaysSettings, { selectedChannel, doubleWindow }), std::set<int> { snapshot, channelLinked } };
    const auto mono = std::pair { with (alwaysSettings, { connectedDevChannel }), std::set<int> { snapshot } };

    EXPECT_EQ (registrations (menuBar), stereo);

    set (processorBusCount, 1);
    EXPECT_EQ (registrations (menuBar), mono);

    // Writing 2 twice must still leave exactly the stereo registrations.
    set (processorBusCount, 2);
    set (processorBusCount, 2);
    EXPECT_EQ (registrations (menuBar), stereo);

    set (processorBusCount, 1);
    // Destroying the editor must leave no registration behind, even after a mono switch.
    editor.reset();
    EXPECT_EQ (registrations (menuBar), (std::pair<std::set<int>, std::set<int>> {}));
}

TEST_F (MenuBarFixture, ChannelDisplayFollowsLinkAndSelection)
{
    struct Case
    {
        bool linked;
        int selected;
        bool leftLit, rightLit;
    };

    // Unlinked, only the selected channel is lit. Linked, both are lit whatever the selection.
    const Case cases[] {
        { false, 0, true, false },
        { false, 1, false, true },
        { true, 0, true, true },
        { true, 1, true, true },
    };

    for (const auto& c : cases)
    {
        hub().setParamValue (nullptr, channelLinked, c.linked ? 1.0f : 0.0f);
        set (selectedChannel, c.selected);

        auto& l = bar().getLeftChannelButton();
        auto& r = bar().getRightChannelButton();
        EXPECT_EQ (l.getToggleState(), c.leftLit) << c.linked << c.selected;
        EXPECT_EQ (r.getToggleState(), c.rightLit) << c.linked << c.selected;
        // Only an unlit one switches on when clicked.
        EXPECT_EQ (l.getClickingTogglesState(), ! c.leftLit);
        EXPECT_EQ (r.getClickingTogglesState(), ! c.rightLit);
        EXPECT_EQ (bar().getLinkButton().getToggleState(), c.linked);
    }
}

TEST_F (MenuBarFixture, MonoShowsTheConnectedChannelAndDisablesTheRest)
{
    // Mono with channel 1 of the device connected: only the right button is usable.
    setMono();
    set (isConnected, true);
    set (connectedDevChannel, 1);

    EXPECT_TRUE (bar().getRightChannelButton().isEnabled());
    EXPECT_TRUE (bar().getRightChannelButton().getToggleState());
    EXPECT_FALSE (bar().getLeftChannelButton().isEnabled());
    EXPECT_FALSE (bar().getLinkButton().isEnabled());
    EXPECT_FALSE (bar().getDoublePanelButton().isEnabled());

    // A click on the lit, enabled channel changes nothing, nor does an
    // accessibility toggle of it.
    click (bar().getRightChannelButton());
    EXPECT_TRUE (bar().getRightChannelButton().getToggleState());
    // A programmatic toggle with notification is pushed back to lit.
    bar().getRightChannelButton().setToggleState (false, juce::sendNotification);
    EXPECT_TRUE (bar().getRightChannelButton().getToggleState());

    // Selection changes mean nothing to a mono bar.
    const auto before = bar().getLeftChannelButton().getToggleState();
    // Called directly with channel 0. The mono bar ignores it.
    bar().nonAutomatableParamValueChanged (selectedChannel, 0);
    EXPECT_EQ (bar().getLeftChannelButton().getToggleState(), before);
}

TEST_F (MenuBarFixture, SnapshotNumberIsClamped)
{
    // The value is clamped to 0..31 and truncated, then shown one-based. 31.9 gives 31, shown
    // "32". -3 gives 0, shown "1". 9 gives "10".
    const std::pair<float, const char*> cases[] { { 0.0f, "1" }, { 31.9f, "32" }, { 40.0f, "32" }, { -3.0f, "1" }, { 9.0f, "10" } };

    for (auto [value, shown] : cases)
    {
        bar().paramValueChanged (snapshot, value);
        EXPECT_EQ (bar().snapshotNumberLabel.getButtonText(), juce::String (shown)) << value;
    }
}

TEST_F (MenuBarFixture, ModifiedPresetNameIsItalic)
{
    // Captured before any change; switching italic must keep this height.
    const auto height = bar().getPresetNameButton().getFont().getHeight();

    // A leading '*' selects bold italic, and the name is shown as given, asterisk included.
    for (auto [name, italic] : { std::pair { "*Vocal air", true }, std::pair { "Vocal air", false } })
    {
        set (selectedPreset, name);
        const auto& font = bar().getPresetNameButton().getFont();
        EXPECT_EQ (bar().getPresetNameButton().getButtonText(), juce::String (name));
        const auto& expected = italic ? GuiTheme::latoFontBoldItalic() : GuiTheme::latoFontBold();
        // Fonts are compared by typeface pointer.
        EXPECT_EQ (font.getTypefacePtr(), expected.getTypefacePtr()) << name;
        EXPECT_FLOAT_EQ (font.getHeight(), height);
    }
}

TEST_F (MenuBarFixture, EnabledButtonsFollowTheHub)
{
    set (canPaste, false);
    set (canUndo, true);
    set (canRedo, true);

    EXPECT_FALSE (bar().getButton (juce::ZrMainMenu::pasteButton).isEnabled());
    // Copy and reset are enabled with no hub flag set here.
    for (auto b : { juce::ZrMainMenu::copyButton, juce::ZrMainMenu::resetButton, juce::ZrMainMenu::undoButton,
                    juce::ZrMainMenu::redoButton })
        EXPECT_TRUE (bar().getButton (b).isEnabled()) << b;

    set (canUndo, false);
    EXPECT_FALSE (bar().getButton (juce::ZrMainMenu::undoButton).isEnabled());
}

TEST_F (MenuBarFixture, UsbButtonFollowsTheConnection)
{
    // The test process's HID back end finds no unit.
    auto& usb = bar().getUsbButton();
    // Default-constructed colours are the reference for both states.
    const juce::MainMenuColours colours;

    set (isConnected, true);
    EXPECT_EQ (usb.getStateColour(), colours.highlight);
    set (isConnected, false);
    EXPECT_EQ (usb.getStateColour(), colours.normal);
    EXPECT_FALSE (usb.isBlinking());
}

TEST_F (MenuBarFixture, CommandButtonsSendTheirCommands)
{
    // All three flags are enabled first, so that every clicked button is active.
    set (canUndo, true);
    set (canRedo, true);
    set (canPaste, true);

    const std::pair<int, const char*> cases[] {
        { juce::ZrMainMenu::undoButton, "undo" },
        { juce::ZrMainMenu::redoButton, "redo" },
        { juce::ZrMainMenu::copyButton, "copy" },
        { juce::ZrMainMenu::pasteButton, "paste" },
        { juce::ZrMainMenu::resetButton, "resetPreset" },
    };

    for (auto [index, id] : cases)
    {
        commands.ids.clear();
        click (bar().getButton (index));
        // Commands arrive asynchronously, so the test pumps until one is recorded. Each click must
        // then yield exactly one id.
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return ! commands.ids.empty(); })) << id;
        EXPECT_EQ (commands.ids, (std::vector<juce::String> { id }));
    }
}

TEST_F (MenuBarFixture, RightClickOnPasteOffersPasteToAll)
{
    if (! tessel::test::hasDisplay())
        GTEST_SKIP() << "needs a display for the popup";

    set (canPaste, true);
    // A right click sends nothing by itself; it only opens the popup.
    click (bar().getButton (juce::ZrMainMenu::pasteButton), juce::ModifierKeys::rightButtonModifier);
    tessel::test::drainMessages();
    EXPECT_TRUE (commands.ids.empty());

    auto* menu = bar().getPasteMenu();
    ASSERT_NE (menu, nullptr);
    // The menu must hold exactly one item, and running its action sends "pasteToAll".
    juce::PopupMenu::MenuItemIterator items (*menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "Paste to all snapshots");
    items.getItem().action();
    EXPECT_FALSE (items.next());

    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return ! commands.ids.empty(); }));
    EXPECT_EQ (commands.ids, (std::vector<juce::String> { "pasteToAll" }));
    // Closes the popup so that it does not outlive the test.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (MenuBarFixture, TogglesWriteTheirSettings)
{
    struct Case
    {
        // A pointer to the getter lets one loop cover both buttons.
        MenuBar::SymbolButton& (MenuBar::*button)();
        int setting;
    };

    const Case cases[] {
        { &MenuBar::getAnalyserButton, analyserOnOff },
        { &MenuBar::getAuditionButton, auditingOption },
    };

    for (const auto& c : cases)
    {
        auto& button = (bar().*c.button)();
        const auto before = (bool) hub().getNonAutomatableParamValue (c.setting);
        // Two clicks flip the setting and then restore it, and the button follows the first flip.
        click (button);
        EXPECT_EQ ((bool) hub().getNonAutomatableParamValue (c.setting), ! before) << c.setting;
        EXPECT_EQ (button.getToggleState(), ! before);
        click (button);
        EXPECT_EQ ((bool) hub().getNonAutomatableParamValue (c.setting), before) << c.setting;
    }
}

TEST_F (MenuBarFixture, DoublePanelWritesWithTheEditorAsSource)
{
    tessel::test::SettingRecorder others;
    // A second listener on doubleWindow. A single event after the click shows the write is
    // delivered once to listeners other than the editor.
    hub().addNonAutomatableParamListener (&others, doubleWindow, juce::ZrParamsManager::registerSilently);

    click (bar().getDoublePanelButton());
    EXPECT_TRUE ((bool) hub().getNonAutomatableParamValue (doubleWindow));
    ASSERT_EQ (others.events.size(), 1u);
    EXPECT_TRUE (bar().getDoublePanelButton().getToggleState());

    hub().removeNonAutomatableParamListener (&others, doubleWindow);
}

TEST_F (MenuBarFixture, SnapshotArrowsWriteInsideAGesture)
{
    // Starts at snapshot 0, so the second "previous" hits the lower end.
    bar().paramValueChanged (snapshot, 0.0f);
    HubRecorder recorder (hub(), { snapshot });

    click (bar().nextSnapshotButton);
    click (bar().previousSnapshotButton);
    click (bar().previousSnapshotButton);

    using E = HubRecorder::Event;
    // Each click is a begin, value, end gesture. After "next" to 1 and "previous" to 0, the extra
    // "previous" at the lower end still writes 0 inside its own gesture.
    EXPECT_EQ (recorder.events, (std::vector<E> { { HubRecorder::begins, snapshot, 0 }, { HubRecorder::value, snapshot, 1 }, { HubRecorder::ends, snapshot, 0 }, { HubRecorder::begins, snapshot, 0 }, { HubRecorder::value, snapshot, 0 }, { HubRecorder::ends, snapshot, 0 }, { HubRecorder::begins, snapshot, 0 }, { HubRecorder::value, snapshot, 0 }, { HubRecorder::ends, snapshot, 0 } }));
    EXPECT_EQ (bar().snapshotNumberLabel.getButtonText(), "1");
}

//==============================================================================
using E = HubRecorder::Event;

TEST_F (MenuBarFixture, LinkClickIsOneGesture)
{
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    HubRecorder recorder (hub(), { channelLinked });

    click (bar().getLinkButton());

    // A single gesture writes 1, and both channel buttons light.
    EXPECT_EQ (recorder.events, (std::vector<E> { { HubRecorder::begins, channelLinked, 0 }, { HubRecorder::value, channelLinked, 1 }, { HubRecorder::ends, channelLinked, 0 } }));
    EXPECT_TRUE (bar().getLeftChannelButton().getToggleState());
    EXPECT_TRUE (bar().getRightChannelButton().getToggleState());
}

TEST_F (MenuBarFixture, PressingAChannelWhileLinkedUnlinksAndSelectsIt)
{
    struct Case
    {
        MenuBar::SymbolButton& (MenuBar::*button)();
        int channel;
    };

    for (const auto& c : { Case { &MenuBar::getLeftChannelButton, 0 }, Case { &MenuBar::getRightChannelButton, 1 } })
    {
        // The other channel is selected first, so the click must both unlink and change the
        // selection.
        set (selectedChannel, 1 - c.channel);
        hub().setParamValue (nullptr, channelLinked, 1.0f);
        HubRecorder recorder (hub(), { channelLinked });

        click ((bar().*c.button)());

        // The unlink (value 0) is the only recorded parameter gesture. The selection is written as
        // a setting.
        EXPECT_EQ (recorder.events, (std::vector<E> { { HubRecorder::begins, channelLinked, 0 }, { HubRecorder::value, channelLinked, 0 }, { HubRecorder::ends, channelLinked, 0 } }));
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (selectedChannel), c.channel);
        EXPECT_FALSE (bar().getLinkButton().getToggleState());
        EXPECT_TRUE ((bar().*c.button)().getToggleState());
        auto& other = c.channel == 0 ? bar().getRightChannelButton() : bar().getLeftChannelButton();
        EXPECT_FALSE (other.getToggleState());
        // The channel left unlit becomes clickable again.
        EXPECT_TRUE (other.getClickingTogglesState());
    }
}

TEST_F (MenuBarFixture, ReleaseOffTheButtonOnlyClosesTheGesture)
{
    hub().setParamValue (nullptr, channelLinked, 1.0f);
    HubRecorder recorder (hub(), { channelLinked });

    // Dragged off before the release: no click.
    SyntheticMouse mouse (bar().getLeftChannelButton());
    mouse.enter ({ 5, 5 });
    mouse.press ({ 5, 5 });
    // x 500 is far outside the 50 px button, so the release is not a click.
    mouse.drag ({ 500, 5 });
    mouse.release ({ 500, 5 }, juce::ModifierKeys::leftButtonModifier);

    // The press opens a gesture and the release only closes it: no value is written and the
    // gesture count is balanced.
    EXPECT_EQ (recorder.events, (std::vector<E> { { HubRecorder::begins, channelLinked, 0 }, { HubRecorder::ends, channelLinked, 0 } }));
    EXPECT_NEAR (hub().getParamValue (channelLinked), 1.0f, 1e-6f);
    EXPECT_EQ (hub().getGestureCount (channelLinked), 0);
}

TEST_F (MenuBarFixture, ClickingTheSelectedChannelWritesItAgain)
{
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    set (selectedChannel, 0);
    tessel::test::SettingRecorder selection;
    hub().addNonAutomatableParamListener (&selection, selectedChannel, juce::ZrParamsManager::registerSilently);

    // Clicking the already selected left channel writes 0 once more and keeps it lit.
    click (bar().getLeftChannelButton());
    EXPECT_TRUE (bar().getLeftChannelButton().getToggleState());
    ASSERT_EQ (selection.events.size(), 1u);
    EXPECT_EQ ((int) selection.events[0].second, 0);

    hub().removeNonAutomatableParamListener (&selection, selectedChannel);
}

TEST_F (MenuBarFixture, MonoStereoButtonsDoNothing)
{
    setMono();
    const auto before = (bool) hub().getNonAutomatableParamValue (doubleWindow);
    // Called directly in mono; the check covers only doubleWindow.
    bar().getDoublePanelButton().onClick();
    bar().getLinkButton().onClick();
    EXPECT_EQ ((bool) hub().getNonAutomatableParamValue (doubleWindow), before);
}

TEST_F (MenuBarFixture, ShowDeviceSelectorIsConsumed)
{
    juce::ZrCommand show (Ids::zrTessel::showDeviceSelector), other (Ids::zrTessel::copy);
    // showDeviceSelector is consumed. Any other command returns false and passes on.
    EXPECT_TRUE (bar().commandListenerCallback (&show));
    EXPECT_FALSE (bar().commandListenerCallback (&other));
}

TEST_F (MenuBarFixture, LayoutAtTheDesignSize)
{
    struct Case
    {
        juce::Component* button;
        juce::Rectangle<int> bounds;
    };

    auto& b = bar();
    // Right side, from the edge inward: USB at 2604 leaves 10 px. Double panel ends 20 px before
    // USB. Analyser and its settings button sit side by side, 65 px before double panel. Left,
    // link and right channel buttons touch. Audition ends 95 px before the left channel.
    const Case cases[] {
        { &b.getButton (juce::ZrMainMenu::usbButton), { 2604, 0, 50, 50 } },
        { &b.getDoublePanelButton(), { 2504, 0, 80, 50 } },
        { &b.getAnalyserSettingsButton(), { 2389, 0, 50, 50 } },
        { &b.getAnalyserButton(), { 2309, 0, 80, 50 } },
        { &b.getRightChannelButton(), { 2194, 0, 50, 50 } },
        { &b.getLinkButton(), { 2154, 0, 40, 50 } },
        { &b.getLeftChannelButton(), { 2104, 0, 50, 50 } },
        { &b.getAuditionButton(), { 1959, 0, 50, 50 } },
        { &b.getButton (juce::ZrMainMenu::menuButton), { 0, 0, 50, 50 } },
    };

    // The bar spans the full design width and is 50 px tall.
    ASSERT_EQ (b.getBounds(), juce::Rectangle<int> (0, 0, 2664, 50));

    for (const auto& c : cases)
        EXPECT_EQ (c.button->getBounds(), c.bounds) << c.button->getName();

    // Preset name is 532 px wide, with its arrows flush on both sides.
    EXPECT_EQ (b.getPresetNameButton().getWidth(), 532);
    EXPECT_EQ (b.getPreviousPresetButton().getRight(), b.getPresetNameButton().getX());
    EXPECT_EQ (b.getNextPresetButton().getX(), b.getPresetNameButton().getRight());

    // The snapshot group is centred: undo starts as far from the left as
    // "Reset" ends from the right.
    const auto left = b.getButton (juce::ZrMainMenu::undoButton).getX();
    const auto right = 2664 - b.getButton (juce::ZrMainMenu::resetButton).getRight();
    // One pixel of slack allows for an odd leftover when centring.
    EXPECT_LE (std::abs (left - right), 1);
}
} // namespace
