/*
 * Tests how the hub handles the snapshot commands (reset, copy, paste, paste to all, undo, redo),
 * whether they arrive at its command callback directly or through the instance's command bus. The
 * fixture builds one plugin instance and reaches its hub and snapshot store. A HubRecorder
 * captures the begin, value and end events the hub sends, and tests compare these with expected
 * sequences. After a snapshot switch, tests drain queued messages before writing or reading values
 * that depend on the new row.
 */
#include <gtest/gtest.h>

#include <support/HubRecorder.h>
#include <support/InstanceFixture.h>

#include <core/CommandIds.h>

using tessel::test::HubRecorder;

namespace
{
struct SnapshotCommandsTest : ::testing::Test
{
    // Returns the hub's answer to the command, true when it consumed it; the command lives on the
    // stack only for the call.
    bool send (const juce::Identifier& id)
    {
        juce::ZrCommand command (id);
        return hub.commandListenerCallback (&command);
    }

    void setAll (float knob)
    {
        // Inclusive range: every id numbered from loBoostCh1 up to loCutCh2 gets the same value,
        // each as its own gesture.
        for (int id = ParamData::loBoostCh1; id <= ParamData::loCutCh2; ++id)
            hub.applyValueAsGesture (id, knob);
    }

    // Declaration order matters: the instance is built first, then the hub reference into it, then
    // the store taken from the hub; reordering would bind references into an object not yet
    // constructed.
    TesselPluginInstance instance;
    TesselParamsManager& hub { instance.paramsManager };
    TesselSnapshotStore& store { hub.getSnapshotStore() };
};
} // namespace

TEST_F (SnapshotCommandsTest, ConsumesItsCommandsAndPassesTheOthersOn)
{
    // Which commands the hub reports as consumed; paste to all answers false even though it writes
    // every row, and ids of other features or an unknown one are passed on.
    const struct
    {
        juce::Identifier id;
        bool consumed;
    } cases[] {
        { Ids::zrTessel::resetPreset, true },
        { Ids::zrTessel::copy, true },
        { Ids::zrTessel::paste, true },
        { Ids::zrTessel::pasteToAll, false },
        { Ids::zrTessel::undo, true },
        { Ids::zrTessel::redo, true },
        { Ids::zrTessel::channelConfigChanged, false },
        { Ids::zrTessel::showDeviceSelector, false },
        { Ids::zrTessel::revertHardwareSettings, false },
        { Ids::zrTessel::savePreset, false },
        { Ids::zrTessel::loadPreset, false },
        { juce::Identifier ("somethingElse"), false },
    };

    // Streaming the id into the failure message names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ (send (c.id), c.consumed) << c.id.toString();

    // The same after a copy, when paste and paste to all have something to do.
    EXPECT_TRUE (send (Ids::zrTessel::copy));
    EXPECT_TRUE (send (Ids::zrTessel::paste));
    EXPECT_FALSE (send (Ids::zrTessel::pasteToAll));
}

TEST_F (SnapshotCommandsTest, PasteBeforeAnyCopyChangesNothing)
{
    hub.applyValueAsGesture (ParamData::loBoostCh1, 4.0f);
    // Created after the setup gesture, so it captures only what the paste commands cause.
    HubRecorder recorder (hub);

    EXPECT_TRUE (send (Ids::zrTessel::paste));
    EXPECT_FALSE (send (Ids::zrTessel::pasteToAll));

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (hub.getParamValue (ParamData::loBoostCh1), 4.0f);
    // Stays false because only a copy sets it, as the next test shows.
    EXPECT_FALSE ((bool) hub.getNonAutomatableParamValue (ParamData::canPaste));
}

TEST_F (SnapshotCommandsTest, PasteAppliesChannelLinkedButNotTheSnapshotNumber)
{
    hub.applyValueAsGesture (ParamData::channelLinked, 0.0f);
    hub.applyValueAsGesture (ParamData::gainCh2, -3.5f);
    send (Ids::zrTessel::copy);
    EXPECT_TRUE ((bool) hub.getNonAutomatableParamValue (ParamData::canPaste));
    // The copy was taken on snapshot 0 with the link off, so the clipboard holds 0 for both.
    EXPECT_EQ (store.clipboard[ParamData::snapshot], 0.0f);
    EXPECT_EQ (store.clipboard[ParamData::channelLinked], 0.0f);

    hub.applyValueAsGesture (ParamData::snapshot, 5.0f);
    // Lets the switch to row 5 be processed before the link is turned back on, so that write lands
    // in row 5.
    tessel::test::drainMessages();
    hub.applyValueAsGesture (ParamData::channelLinked, 1.0f);

    HubRecorder recorder (hub);
    send (Ids::zrTessel::paste);

    EXPECT_EQ (hub.getCurrentSnapshot(), 5);
    EXPECT_EQ (hub.getParamValue (ParamData::snapshot), 5.0f);
    EXPECT_EQ (hub.getParamValue (ParamData::channelLinked), 0.0f);
    // The paste lands in the current row 5, while row 0 still holds the value the copy was taken
    // from.
    EXPECT_EQ (store.at (5, ParamData::gainCh2), -3.5f);
    EXPECT_EQ (store.at (0, ParamData::gainCh2), -3.5f);

    // One gesture per id, in id order, SNAPSHOT left out.
    std::vector<HubRecorder::Event> expected;

    // Builds numParams - 1 begin/value/end triples in ascending id order, each value taken from
    // the clipboard; the equality below also checks the order.
    for (int id = 0; id < ParamData::numParams; ++id)
    {
        if (id == ParamData::snapshot)
            continue;

        expected.push_back ({ HubRecorder::begins, id, 0.0f });
        expected.push_back ({ HubRecorder::value, id, store.clipboard[(size_t) id] });
        expected.push_back ({ HubRecorder::ends, id, 0.0f });
    }

    EXPECT_EQ (recorder.events, expected);
}

TEST_F (SnapshotCommandsTest, PasteToAllWritesEveryRowBeforeTheValueIsSet)
{
    hub.applyValueAsGesture (ParamData::hiBoostCh1, 7.5f);
    send (Ids::zrTessel::copy);
    // Changed after the copy, so the final check can only pass if paste to all restored 7.5.
    hub.applyValueAsGesture (ParamData::hiBoostCh1, 1.0f);

    // Whoever hears a pasted value finds it in every row already.
    struct RowChecker : HubRecorder
    {
        using HubRecorder::HubRecorder;
        using HubRecorder::paramValueChanged;

        // Runs on each pasted value and checks that every row already holds it before recording
        // the event.
        void paramValueChanged (int id, float v) override
        {
            for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
                EXPECT_EQ (store->at (row, id), v) << "id " << id << " row " << row;

            HubRecorder::paramValueChanged (id, v);
        }

        // Null until assigned right after construction, before the command is sent.
        TesselSnapshotStore* store = nullptr;
    };

    {
        RowChecker checker (hub);
        checker.store = &store;
        send (Ids::zrTessel::pasteToAll);
        // Three events per id and none for the snapshot id, hence 3 × (numParams − 1).
        EXPECT_EQ (checker.events.size(), 3u * (ParamData::numParams - 1));
    }

    // Row 17 was never visited, so reading 7.5 there shows paste to all wrote beyond the current
    // row.
    hub.applyValueAsGesture (ParamData::snapshot, 17.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getParamValue (ParamData::hiBoostCh1), 7.5f);
}

TEST_F (SnapshotCommandsTest, ResetKeepsTheOtherSnapshotsAndNamesTheDefaultPreset)
{
    hub.applyValueAsGesture (ParamData::snapshot, 2.0f);
    tessel::test::drainMessages();
    setAll (6.0f);
    hub.applyValueAsGesture (ParamData::channelLinked, 0.0f);
    hub.applyValueAsGesture (ParamData::snapshot, 9.0f);
    tessel::test::drainMessages();
    setAll (3.0f);
    hub.setNonAutomatableParamValue (nullptr, ParamData::selectedChannel, 1);
    hub.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset, "Bright Drums");
    tessel::test::drainMessages();

    // Row 9 holds 3.0 everywhere, and channel 1 and a named preset are selected; after the reset
    // only row 9 returns to its defaults.
    send (Ids::zrTessel::resetPreset);
    tessel::test::drainMessages();

    EXPECT_EQ (hub.getCurrentSnapshot(), 9);
    EXPECT_EQ (hub.getParamValue (ParamData::snapshot), 9.0f);

    for (int id = 0; id < ParamData::numParams; ++id)
        if (id != ParamData::snapshot)
        {
            EXPECT_EQ (store.at (9, id), ParamData::paramDefault[id]) << id;
        }

    EXPECT_EQ (store.at (2, ParamData::loBoostCh1), 6.0f);
    EXPECT_EQ (store.at (2, ParamData::channelLinked), 0.0f);
    // The reset also puts the selected channel back to 0 and names the preset "Default".
    EXPECT_EQ ((int) hub.getNonAutomatableParamValue (ParamData::selectedChannel), 0);
    EXPECT_EQ (hub.getNonAutomatableParamValue (ParamData::selectedPreset).toString(), "Default");
}

TEST_F (SnapshotCommandsTest, CommandsSentThroughTheBusReachTheHub)
{
    hub.applyValueAsGesture (ParamData::loCutCh1, 2.5f);
    instance.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::copy));
    // Delivery through the bus is asynchronous, so this polls; the assert ensures the copy
    // captured 2.5 before the value is overwritten with 8.0.
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return (bool) hub.getNonAutomatableParamValue (ParamData::canPaste); }));
    hub.applyValueAsGesture (ParamData::loCutCh1, 8.0f);
    instance.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::paste));

    EXPECT_TRUE (tessel::test::pumpUntil ([&] { return hub.getParamValue (ParamData::loCutCh1) == 2.5f; }));
}
