/*
 * Tests the undo history the hub keeps over its host parameters. The fixture replaces the undo
 * manager's clock with the member now, so wait moves time forward without sleeping. turn makes one
 * user gesture, command sends an undo or redo command and returns whether it was consumed, and
 * setting reads a non-automatable flag such as canUndo. Tests cover gestures at most 500 ms apart
 * forming one step, the cap of 33 entries, redo entries being dropped by a new gesture, undo
 * across snapshot switches, and startAfresh.
 */
#include <gtest/gtest.h>

#include <support/HubRecorder.h>
#include <support/InstanceFixture.h>

#include <core/CommandIds.h>

using tessel::test::HubRecorder;

namespace
{
struct UndoHistoryTest : ::testing::Test
{
    UndoHistoryTest()
    {
        // Installed before any gesture; the lambda reads now at each call, so wait changes what
        // the manager sees.
        undo.setClock ([this] { return now; });
    }

    // One control moved by the user: a gesture with a value inside.
    void turn (int id, float value)
    {
        // A gesture with no source object, as in the other tests that pass nullptr.
        hub.beginParamGesture (nullptr, id);
        hub.setParamValue (nullptr, id, value);
        hub.endParamGesture (nullptr, id);
    }

    void wait (juce::uint32 ms) { now += ms; }

    bool command (const juce::Identifier& id)
    {
        juce::ZrCommand c (id);
        return hub.commandListenerCallback (&c);
    }

    bool setting (int id) const { return (bool) hub.getNonAutomatableParamValue (id); }

    TesselPluginInstance instance;
    TesselParamsManager& hub { instance.paramsManager };
    TesselUndoManager& undo { hub.getUndoManager() };
    juce::uint32 now = 100000;
};
} // namespace

// The DAW parameter must be the first listener on each host parameter record and the undo manager
// the second; a fresh instance offers neither undo nor redo.
TEST_F (UndoHistoryTest, ListensSecondOnEveryHostParameter)
{
    for (int id = 0; id < ParamData::numParams; ++id)
    {
        auto* record = hub.getAutomatableParameter (id);
        ASSERT_GE (record->listeners.size(), 2);
        EXPECT_EQ (record->listeners[0], hub.getDawParameter (id));
        EXPECT_EQ (record->listeners[1], &undo);
    }

    EXPECT_FALSE (setting (ParamData::canUndo));
    EXPECT_FALSE (setting (ParamData::canRedo));
}

TEST_F (UndoHistoryTest, GesturesWithin500MsFormOneStep)
{
    const struct
    {
        // A pause of exactly 500 ms still joins the previous step; 501 ms opens a new one.
        juce::uint32 pause;
        int steps;
    } cases[] {
        { 501, 2 },
        { 500, 1 },
        { 120, 1 },
    };

    for (const auto& c : cases)
    {
        // A fresh instance for each case, so history from one case does not carry into the next.
        TesselPluginInstance fresh;
        auto& h = fresh.paramsManager;
        juce::uint32 t = 5000;
        h.getUndoManager().setClock ([&t] { return t; });

        t += 1000;
        h.applyValueAsGesture (ParamData::loBoostCh1, 3.0f);
        t += c.pause;
        h.applyValueAsGesture (ParamData::hiBoostCh2, 6.0f);

        EXPECT_EQ (h.getUndoManager().getIndex(), c.steps) << "pause " << c.pause;

        // The first undo takes back what the last step covers.
        h.getUndoManager().undo();
        EXPECT_EQ (h.getParamValue (ParamData::hiBoostCh2), 0.0f);
        // With one step, undo reverts both changes to 0; with two, it reverts only hiBoostCh2 and
        // loBoostCh1 keeps 3.0.
        EXPECT_EQ (h.getParamValue (ParamData::loBoostCh1), c.steps == 1 ? 0.0f : 3.0f) << "pause " << c.pause;
    }
}

TEST_F (UndoHistoryTest, KeepsAtMost33Entries)
{
    for (int step = 1; step <= 40; ++step)
    {
        wait (600);
        // 600 ms apart, so each of the 40 turns opens its own step.
        turn (ParamData::gainCh1, (float) step / 10.0f);
    }

    EXPECT_EQ (undo.getNumEntries(), 33);

    int undos = 0;

    // The cap of 100 stops the loop if canUndo never clears.
    while (setting (ParamData::canUndo) && undos < 100)
    {
        command (Ids::zrTessel::undo);
        ++undos;
    }

    EXPECT_EQ (undos, 32);
    // Steps 8 to 40 are the 33 entries kept, so the oldest holds 8 / 10 = 0.8; the float compare
    // allows for that division.
    EXPECT_FLOAT_EQ (hub.getParamValue (ParamData::gainCh1), 0.8f);

    // At the oldest entry undo is still consumed and changes nothing.
    HubRecorder recorder (hub);
    // Still consumed at the oldest entry, but the recorder hears nothing.
    EXPECT_TRUE (command (Ids::zrTessel::undo));
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (UndoHistoryTest, UndoRestoresOnlyWhatDiffersAndRedoReturns)
{
    wait (600);
    turn (ParamData::loCutCh2, 4.0f);
    wait (600);
    turn (ParamData::loCutCh2, 7.0f);
    EXPECT_TRUE (setting (ParamData::canUndo));
    EXPECT_FALSE (setting (ParamData::canRedo));

    {
        HubRecorder recorder (hub);
        EXPECT_TRUE (command (Ids::zrTessel::undo));

        // Only loCutCh2 differs between the two entries, so undo replays just that one gesture.
        const std::vector<HubRecorder::Event> expected {
            { HubRecorder::begins, ParamData::loCutCh2, 0.0f },
            { HubRecorder::value, ParamData::loCutCh2, 4.0f },
            { HubRecorder::ends, ParamData::loCutCh2, 0.0f },
        };
        EXPECT_EQ (recorder.events, expected);
    }

    EXPECT_TRUE (setting (ParamData::canUndo));
    EXPECT_TRUE (setting (ParamData::canRedo));
    // The starting entry plus the two turns.
    EXPECT_EQ (undo.getNumEntries(), 3);

    EXPECT_TRUE (command (Ids::zrTessel::redo));
    EXPECT_EQ (hub.getParamValue (ParamData::loCutCh2), 7.0f);
    EXPECT_FALSE (setting (ParamData::canRedo));

    HubRecorder recorder (hub);
    EXPECT_TRUE (command (Ids::zrTessel::redo));
    // At the newest entry, redo is consumed and changes nothing.
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (UndoHistoryTest, ANewGestureDropsTheRedoEntries)
{
    for (float v : { 1.0f, 2.0f, 3.0f })
    {
        wait (600);
        turn (ParamData::hiCutCh1, v);
    }

    command (Ids::zrTessel::undo);
    command (Ids::zrTessel::undo);
    EXPECT_TRUE (setting (ParamData::canRedo));

    wait (600);
    // The two undos left the history at 1.0; this turn drops the two redo entries, leaving the
    // start, 1.0 and this one, hence 3.
    turn (ParamData::hiCutCh2, 5.0f);

    EXPECT_FALSE (setting (ParamData::canRedo));
    EXPECT_EQ (undo.getNumEntries(), 3);
    // Consumed even with nothing to redo; the values stay as they are.
    EXPECT_TRUE (command (Ids::zrTessel::redo));
    EXPECT_EQ (hub.getParamValue (ParamData::hiCutCh1), 1.0f);
    EXPECT_EQ (hub.getParamValue (ParamData::hiCutCh2), 5.0f);
}

TEST_F (UndoHistoryTest, UndoAcrossASnapshotSwitchKeepsBothRows)
{
    auto& store = hub.getSnapshotStore();

    wait (600);
    // Snapshot value 3 selects row 3, the one the comments call snapshot 4.
    turn (ParamData::snapshot, 3.0f);
    tessel::test::drainMessages();
    wait (600);
    turn (ParamData::loBoostCh1, 2.0f); // snapshot 4's LO BOOST

    wait (600);
    turn (ParamData::snapshot, 0.0f);
    tessel::test::drainMessages();
    wait (600);
    turn (ParamData::loBoostCh1, 5.0f); // snapshot 1's LO BOOST

    wait (600);
    turn (ParamData::snapshot, 3.0f);
    tessel::test::drainMessages();
    ASSERT_EQ (hub.getParamValue (ParamData::loBoostCh1), 2.0f);

    // Back to snapshot 1 with its own value; snapshot 4 keeps its 2.0.
    EXPECT_TRUE (command (Ids::zrTessel::undo));
    // The undo switches snapshots, so its messages are drained before the rows are read.
    tessel::test::drainMessages();

    EXPECT_EQ (hub.getCurrentSnapshot(), 0);
    EXPECT_EQ (hub.getParamValue (ParamData::loBoostCh1), 5.0f);
    EXPECT_EQ (store.at (0, ParamData::loBoostCh1), 5.0f);
    EXPECT_EQ (store.at (3, ParamData::loBoostCh1), 2.0f);

    // The switch's re-application did not open a step of its own, so redo
    // still returns to snapshot 4.
    EXPECT_TRUE (setting (ParamData::canRedo));
    EXPECT_TRUE (command (Ids::zrTessel::redo));
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getCurrentSnapshot(), 3);
    EXPECT_EQ (hub.getParamValue (ParamData::loBoostCh1), 2.0f);
    EXPECT_EQ (store.at (0, ParamData::loBoostCh1), 5.0f);
}

TEST_F (UndoHistoryTest, StartingAfreshKeepsOnlyTheValuesOfNow)
{
    for (float v : { 1.0f, 2.0f, 3.0f })
    {
        wait (600);
        turn (ParamData::hiCutCh1, v);
    }

    command (Ids::zrTessel::undo);
    ASSERT_TRUE (setting (ParamData::canUndo) && setting (ParamData::canRedo));

    wait (600);
    // Keeps a single entry holding the current values, with hiCutCh1 at 2.0 after the undo.
    undo.startAfresh();

    EXPECT_FALSE (setting (ParamData::canUndo));
    EXPECT_FALSE (setting (ParamData::canRedo));
    EXPECT_EQ (undo.getNumEntries(), 1);
    EXPECT_EQ (undo.getEntry (0)[ParamData::hiCutCh1], 2.0f);

    // The quiet spell counts from the fresh start: a gesture at once joins
    // the only entry, one after 600 ms opens a step.
    turn (ParamData::hiCutCh2, 4.0f);
    EXPECT_EQ (undo.getNumEntries(), 1);
    EXPECT_EQ (undo.getEntry (0)[ParamData::hiCutCh2], 4.0f);

    wait (600);
    turn (ParamData::hiCutCh2, 5.0f);
    EXPECT_TRUE (command (Ids::zrTessel::undo));
    // The undo returns to the one entry, which joined the 4.0 turn and still has hiCutCh1 at 2.0;
    // with no earlier entry, canUndo turns off.
    EXPECT_EQ (hub.getParamValue (ParamData::hiCutCh2), 4.0f);
    EXPECT_EQ (hub.getParamValue (ParamData::hiCutCh1), 2.0f);
    EXPECT_FALSE (setting (ParamData::canUndo));
}
