/*
 * Tests the main menu: the items it builds from the current settings, and what choosing each item
 * does. The menu is built against the instance's parameter hub and command manager, plus a set of
 * bar hooks and the bar's listener. The tests can see the setting writes, whether the bar's
 * listener hears them, the window requests, the button states and the commands sent. Commands
 * arrive through the message loop, so the tests pump or drain messages before checking them.
 */
#include <gtest/gtest.h>

#include <support/CaseNames.h>
#include <support/InstanceFixture.h>

#include <core/CommandIds.h>
#include <gui/editor/MainMenu.h>

#include <optional>

namespace tessel::test
{
namespace
{
using namespace ParamData;

struct CommandLog : juce::CommandListener
{
    // Records each command id and reports the command as handled.
    bool commandListenerCallback (juce::ZrCommand* command) override
    {
        ids.push_back (command->id.toString());
        return true;
    }

    std::vector<juce::String> ids;
};

// What the menu bar would see: the hooks it installs, and its own listener.
struct BarDouble
{
    bool windowExists = false;
    std::vector<bool> windowRequests;
    std::optional<bool> auditionButton, settingsButton;
    SettingRecorder listener;

    // The lambdas are in the order the hooks aggregate takes: window-exists query, window
    // open/close request, audition button, settings button.
    MainMenu::BarHooks hooks()
    {
        return { [this] { return windowExists; },
                 [this] (bool open) {
                     // Each request is logged and updates windowExists, so later queries see the
                     // window the menu asked for.
                     windowRequests.push_back (open);
                     windowExists = open;
                 },
                 [this] (bool on) { auditionButton = on; },
                 [this] (bool on) { settingsButton = on; } };
    }
};

class MainMenuTest : public InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Registered before the menu is built, so no command from the menu can be missed.
        instance->juce::CommandManager::addListener (&commands);
        menu = std::make_unique<MainMenu> (hub(), *instance, &bar.listener, bar.hooks());
    }

    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the menu goes first, then the command
        // listener, then the fixture.
        menu.reset();
        instance->juce::CommandManager::removeListener (&commands);
        InstanceFixture::TearDown();
    }

    void set (int id, juce::var value) { hub().setNonAutomatableParamValue (nullptr, id, value); }
    juce::var get (int id) { return hub().getNonAutomatableParamValue (id); }

    BarDouble bar;
    CommandLog commands;
    std::unique_ptr<MainMenu> menu;
};

//==============================================================================
struct ItemsCase
{
    bool hints, analyser;
    double scale;
    // The size item expected to carry the tick.
    int tickedSizeId; // 0 for none
};

class MainMenuItems : public MainMenuTest, public ::testing::WithParamInterface<ItemsCase>
{
};

TEST_P (MainMenuItems, FollowTheSettingsAtOpening)
{
    const auto& c = GetParam();
    set (hintsVisible, c.hints);
    set (analyserOnOff, c.analyser);
    set (scaleFactor, c.scale);
    set (quantizeKnobs, true);
    set (auditingOption, false);

    // Built without shift, so the preset file items are absent.
    const auto items = menu->buildItems (false);

    using Kind = MenuItemRecord::Kind;
    struct Expected
    {
        Kind kind;
        int id;
        juce::String text;
        bool enabled, ticked;
    };
    // The full expected layout in order. Only the hints, analyser and size ticks depend on the
    // case, and the version line is always disabled.
    const std::vector<Expected> expected {
        { Kind::item, MainMenu::hints, c.hints ? "Hide hints" : "Show hints", true, c.hints },
        { Kind::separator, 0, "", true, false },
        { Kind::item, MainMenu::quantizeKnobs, "Quantize knobs", true, true },
        { Kind::item, MainMenu::autoAudition, "Auto audition", true, false },
        { Kind::item, MainMenu::recallHardwareSettings, "Recall hardware settings", true, false },
        { Kind::separator, 0, "", true, false },
        { Kind::item, MainMenu::analyserOnOff, c.analyser ? "Analyser Off" : "Analyser On", true, c.analyser },
        { Kind::item, MainMenu::analyserSettings, "Analyser settings", true, false },
        { Kind::separator, 0, "", true, false },
        { Kind::header, 0, "GUI SIZE:", true, false },
        { Kind::item, 9, "75%", true, c.tickedSizeId == 9 },
        { Kind::item, 10, "100%", true, c.tickedSizeId == 10 },
        { Kind::item, 11, "125%", true, c.tickedSizeId == 11 },
        { Kind::item, 12, "150%", true, c.tickedSizeId == 12 },
        { Kind::separator, 0, "", true, false },
        { Kind::item, MainMenu::version, "Plugin version: 1.0.0 build-05-28", false, false },
    };

    ASSERT_EQ (items.size(), expected.size());

    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE ("item " + std::to_string (i));
        EXPECT_EQ (items[i].kind, expected[i].kind);
        EXPECT_EQ (items[i].id, expected[i].id);
        EXPECT_EQ (items[i].text, expected[i].text);
        EXPECT_EQ (items[i].enabled, expected[i].enabled);
        EXPECT_EQ (items[i].ticked, expected[i].ticked);
    }
}

// At 0.8 no size item is ticked. At 0.749999 the 75% item is still ticked.
INSTANTIATE_TEST_SUITE_P (
    Settings, MainMenuItems,
    ::testing::Values (ItemsCase { true, true, 0.75, 9 }, ItemsCase { true, false, 1.0, 10 },
                       ItemsCase { false, true, 0.8, 0 }, ItemsCase { false, false, 1.25, 11 },
                       ItemsCase { true, false, 0.8, 0 }, ItemsCase { false, true, 1.5, 12 },
                       ItemsCase { false, false, 0.749999, 9 }),
    [] (const auto& caseInfo) {
        // Builds unique case names from the flags and the scale.
        return std::string (caseInfo.param.hints ? "Hints" : "NoHints") + (caseInfo.param.analyser ? "Analyser" : "NoAnalyser")
               + "Scale" + caseNumber (caseInfo.param.scale);
    });

TEST_F (MainMenuTest, ShiftAddsThePresetFileItemsAfterTheSizes)
{
    const auto items = menu->buildItems (true);
    // Finds the last size item, which the preset file items must follow.
    const auto at = std::find_if (items.begin(), items.end(), [] (auto& r) { return r.id == MainMenu::scale150; });
    ASSERT_NE (at, items.end());
    // Checks that at least four records remain, so the three offsets read below stay inside the
    // vector.
    ASSERT_GE (items.end() - at, 4);

    EXPECT_EQ ((at + 1)->kind, MenuItemRecord::Kind::separator);
    EXPECT_EQ ((at + 2)->id, MainMenu::savePresetToFile);
    EXPECT_EQ ((at + 2)->text, "Save preset to file...");
    EXPECT_EQ ((at + 3)->id, MainMenu::loadPresetFromFile);
    EXPECT_EQ ((at + 3)->text, "Load preset from file...");
    EXPECT_EQ (items.back().id, MainMenu::version);
    // Without shift the save item must be missing.
    EXPECT_EQ (findMenuItem (menu->buildItems (false), MainMenu::savePresetToFile), nullptr);
}

//==============================================================================
// The toggles: which setting flips, and whether the bar hears it back.
struct ToggleCase
{
    const char* name;
    int itemId, settingId;
    // True when the menu writes with the bar's listener as source, so that listener hears nothing.
    bool barIsSource;
};

class MainMenuToggles : public MainMenuTest, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P (MainMenuToggles, FlipTheSettingWithTheSourceOfTheTable)
{
    const auto& c = GetParam();

    for (const bool before : { false, true })
    {
        // The setting is written before the listener is added and the events are cleared, so only
        // the menu's write is counted.
        set (c.settingId, before);
        hub().addNonAutomatableParamListener (&bar.listener, c.settingId, juce::ZrParamsManager::registerSilently);
        bar.listener.events.clear();

        menu->itemChosen (c.itemId);

        EXPECT_EQ ((bool) get (c.settingId), ! before);
        // The hints and analyser toggles are heard by the bar. The quantize and audition toggles
        // are not.
        EXPECT_EQ (bar.listener.events.empty(), c.barIsSource);
        hub().removeNonAutomatableParamListener (&bar.listener, c.settingId);
    }

    // Drains queued messages so that a command sent asynchronously by a toggle would show up.
    drainMessages();
    EXPECT_TRUE (commands.ids.empty());
}

INSTANTIATE_TEST_SUITE_P (Items, MainMenuToggles,
                          ::testing::Values (ToggleCase { "Hints", MainMenu::hints, hintsVisible, false },
                                             ToggleCase { "Quantize", MainMenu::quantizeKnobs, quantizeKnobs, true },
                                             ToggleCase { "Audition", MainMenu::autoAudition, auditingOption, true },
                                             ToggleCase { "Analyser", MainMenu::analyserOnOff, analyserOnOff, false }),
                          tessel::test::byCaseName);

TEST_F (MainMenuTest, AutoAuditionAlsoSetsTheBarsButton)
{
    set (auditingOption, false);
    menu->itemChosen (MainMenu::autoAudition);
    EXPECT_EQ (bar.auditionButton, std::optional<bool> (true));
}

TEST_F (MainMenuTest, CommandItemsSendTheirCommands)
{
    const std::pair<int, juce::Identifier> cases[] {
        { MainMenu::recallHardwareSettings, Ids::zrTessel::revertHardwareSettings },
        { MainMenu::savePresetToFile, Ids::zrTessel::savePreset },
        { MainMenu::loadPresetFromFile, Ids::zrTessel::loadPreset },
    };

    for (const auto& [id, command] : cases)
    {
        commands.ids.clear();
        menu->itemChosen (id);
        // Commands are delivered asynchronously, so the test pumps until one arrives. Then exactly
        // one, with the right id, must be logged.
        ASSERT_TRUE (pumpUntil ([&] { return ! commands.ids.empty(); }));
        EXPECT_EQ (commands.ids, std::vector<juce::String> { command.toString() });
    }
}

TEST_F (MainMenuTest, SizesWriteTheScaleAsTheBarAndReopenAnOpenSettingsWindow)
{
    const std::pair<int, double> sizes[] { { 9, 0.75 }, { 10, 1.0 }, { 11, 1.25 }, { 12, 1.5 } };

    for (const bool windowOpen : { false, true })
        for (const auto& [id, scale] : sizes)
        {
            // Each pass starts from 0.8, which matches no size, so every item chosen is a real
            // change.
            set (scaleFactor, 0.8);
            set (analyserSettingsWindowOpen, windowOpen);
            bar.windowExists = windowOpen;
            bar.windowRequests.clear();
            hub().addNonAutomatableParamListener (&bar.listener, scaleFactor, juce::ZrParamsManager::registerSilently);
            bar.listener.events.clear();

            menu->itemChosen (id);

            // The scale must be stored as a double even for 1.0.
            EXPECT_TRUE (get (scaleFactor).isDouble());
            EXPECT_EQ ((double) get (scaleFactor), scale);
            EXPECT_TRUE (bar.listener.events.empty());
            // An open settings window is closed and then reopened, ending open. A closed window
            // gets no requests.
            EXPECT_EQ (bar.windowRequests, (windowOpen ? std::vector<bool> { false, true } : std::vector<bool> {}));
            EXPECT_EQ (bar.windowExists, windowOpen);
            EXPECT_EQ ((bool) get (analyserSettingsWindowOpen), windowOpen);
            hub().removeNonAutomatableParamListener (&bar.listener, scaleFactor);
        }
}

TEST_F (MainMenuTest, AnalyserSettingsOpensTheWindowWhenThereIsNone)
{
    struct Case
    {
        bool flag, windowExists, opens;
    };

    // A flag left true without a window must not keep the item from working.
    for (const auto& c : { Case { false, false, true }, Case { true, false, true }, Case { true, true, false } })
    {
        set (analyserSettingsWindowOpen, c.flag);
        bar.windowExists = c.windowExists;
        bar.windowRequests.clear();
        bar.settingsButton.reset();

        menu->itemChosen (MainMenu::analyserSettings);

        EXPECT_EQ (bar.windowRequests, (c.opens ? std::vector<bool> { true } : std::vector<bool> {}));
        EXPECT_EQ (bar.settingsButton, c.opens ? std::optional<bool> (true) : std::nullopt);
        EXPECT_TRUE ((bool) get (analyserSettingsWindowOpen));
    }
}

TEST_F (MainMenuTest, IdsWithoutAnActionChangeNothing)
{
    SettingRecorder everything;

    for (int id = 0; id < numNotAutomatableParams; ++id)
        hub().addNonAutomatableParamListener (&everything, id, juce::ZrParamsManager::registerSilently);

    // These ids have no action: 0, the disabled version item, and numbers around and beyond the
    // real item ids.
    for (const int id : { 0, (int) MainMenu::version, 1, 13, 101, 104, 299, 302, -1 })
        menu->itemChosen (id);

    // Drains messages so that commands or notifications sent asynchronously are counted before the
    // checks.
    drainMessages();
    EXPECT_TRUE (everything.events.empty());
    EXPECT_TRUE (commands.ids.empty());
    EXPECT_TRUE (bar.windowRequests.empty());

    for (int id = 0; id < numNotAutomatableParams; ++id)
        hub().removeNonAutomatableParamListener (&everything, id);
}
} // namespace
} // namespace tessel::test
