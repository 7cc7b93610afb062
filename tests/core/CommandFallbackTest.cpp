/*
 * Tests what the plugin instance does with commands that no listener consumes, using the preset
 * fixture and its recording dialogs. A device-selector request is held until an editor exists.
 * Save and load open choosers whose answers write and read preset files. Revert with no unit
 * attached, and an unknown id, change nothing. The send helper queues a command and drains the
 * message loop, so each command is fully handled before the checks run.
 */
#include "PresetTestSupport.h"
#include <support/HubRecorder.h>

#include <core/CommandIds.h>

namespace
{
using namespace ParamData;
using Mode = TesselPresetDialogs::ChooserMode;

struct CommandFallback : tessel::test::PresetFixture
{
    void send (const juce::Identifier& id)
    {
        instance->sendCommand (std::make_unique<juce::ZrCommand> (id));
        // Draining after sending lets the queued command go through every listener and the
        // fallback before returning.
        tessel::test::drainMessages();
    }
};

TEST_F (CommandFallback, TheDeviceSelectorRequestWaitsForAWindow)
{
    EXPECT_EQ (instance->getPendingCommand(), nullptr);

    send (Ids::zrTessel::showDeviceSelector);
    const auto* first = instance->getPendingCommand();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->id, Ids::zrTessel::showDeviceSelector);

    // A newer request replaces the held one.
    send (Ids::zrTessel::showDeviceSelector);
    // A second request still leaves exactly one command held.
    ASSERT_NE (instance->getPendingCommand(), nullptr);

    // A window takes it over and sends it again.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
    // Creating the editor takes the held command and queues it once more for delivery.
    EXPECT_EQ (instance->getPendingCommand(), nullptr);
    EXPECT_EQ (instance->getNumQueuedCommands(), 1);
    // The editor is destroyed before the fixture tears down the instance.
    editor.reset();
}

TEST_F (CommandFallback, SaveAndLoadOpenTheirChoosers)
{
    send (Ids::zrTessel::savePreset);
    send (Ids::zrTessel::loadPreset);

    // The dialogs record choosers in the order they were opened: save first, then load.
    ASSERT_EQ (dialogs.choosers.size(), 2u);
    const auto& save = dialogs.choosers[0];
    EXPECT_EQ (save.mode, Mode::save);
    EXPECT_EQ (save.title, "Save preset...");
    EXPECT_EQ (save.folder, folder);
    EXPECT_EQ (save.pattern, "*.zrrp");

    const auto& load = dialogs.choosers[1];
    EXPECT_EQ (load.mode, Mode::load);
    EXPECT_EQ (load.title, "Load preset...");
    // Load starts at the user's desktop, while save starts in the fixture's preset folder.
    EXPECT_EQ (load.folder, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    EXPECT_EQ (load.pattern, "*.zrrp");

    // The chooser's answers: save under a name, then load it back.
    hub().applyValueAsGesture (loCutCh2, 6.6f);
    // The chosen name ends in .txt, but the file is written with the .zrrp extension.
    save.chosen (folder.getChildFile ("Chosen.txt"));
    EXPECT_TRUE (folder.getChildFile ("Chosen.zrrp").existsAsFile());

    hub().applyValueAsGesture (loCutCh2, 1.0f);
    // An empty File is a cancelled chooser, so the value stays at 1.0.
    load.chosen ({}); // cancelled
    EXPECT_EQ (hub().getParamValue (loCutCh2), 1.0f);

    load.chosen (folder.getChildFile ("Chosen.zrrp"));
    EXPECT_EQ (hub().getParamValue (loCutCh2), 6.6f);
    // Loading also selects the preset by the file's name without its extension.
    EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Chosen");
}

TEST_F (CommandFallback, RevertWithoutAUnitAndUnknownCommandsChangeNothing)
{
    // The recorder sees every hub event, so an empty record means no value changed.
    tessel::test::HubRecorder recorder (hub());

    send (Ids::zrTessel::revertHardwareSettings);
    send (juce::Identifier ("noSuchCommand"));

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_TRUE (dialogs.choosers.empty());
    EXPECT_EQ (instance->getPendingCommand(), nullptr);
}
} // namespace
