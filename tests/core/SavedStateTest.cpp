/*
 * Checks that plugin state written by getStateInformation restores whole, and that broken or
 * partial data changes nothing. The fixture fills a source instance with fillDistinctState and
 * saves it once, in its constructor, into saved. Tests restore those bytes into the params manager
 * of a target instance, hub, then compare the target's values, or its re-saved bytes, with the
 * source. Messages are drained after each fill and restore, so settings that arrive through the
 * message thread have landed before any check. The threaded helpers save on a worker while the
 * test thread keeps pumping the message loop.
 */
#include <gtest/gtest.h>

#include <support/HubRecorder.h>
#include <support/MessageThread.h>
#include <support/StateBytes.h>

#include <core/Main.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

using tessel::test::bytesOf;
using tessel::test::HubRecorder;

namespace
{
// CAN UNDO, CAN REDO and CAN PASTE are written but never read back: they
// describe the session that wrote the state, and the undo manager may set
// them at any moment. Round-trip comparisons leave them out.
juce::MemoryBlock withoutSessionFlags (const juce::MemoryBlock& bytes)
{
    auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    // Flags are matched by the NAME property through the non-automatable name table, not by
    // PARAM_ID.
    const juce::StringArray sessionFlags { ParamData::naParamName[ParamData::canUndo],
                                           ParamData::naParamName[ParamData::canRedo],
                                           ParamData::naParamName[ParamData::canPaste] };

    // Only SETTINGS children are searched. Each matching entry gets VALUE false rather than being
    // removed, so entry count and order stay as written and the byte comparison still covers
    // everything else.
    for (auto settings : tree)
        if (settings.hasType ("SETTINGS"))
            for (auto entry : settings)
                if (sessionFlags.contains (entry.getProperty ("NAME").toString()))
                    entry.setProperty ("VALUE", false, nullptr);

    // Serialised again so two states cleaned this way compare byte for byte.
    return bytesOf (tree);
}

juce::MemoryBlock save (TesselPluginInstance& instance)
{
    // A fresh empty block per call, so nothing from an earlier save can remain in the result.
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

// A host thread asks while the message thread turns its loop.
juce::MemoryBlock saveOnAnotherThread (TesselPluginInstance& instance)
{
    juce::MemoryBlock fromWorker;
    // Atomic because the worker sets it while the test thread polls it.
    std::atomic<bool> done { false };

    std::thread worker ([&] {
        instance.getStateInformation (fromWorker);
        done = true;
    });

    // The test thread turns the message loop until the worker reports done, so a save that needs
    // the message thread can finish; if the wait gives up, a failure is recorded.
    EXPECT_TRUE (tessel::test::pumpUntil ([&] { return done.load(); }));
    // fromWorker is a local captured by reference, so the worker must finish before it is
    // returned.
    worker.join();
    return fromWorker;
}

// A host thread that holds the message thread (JUCE's message manager lock)
// while something happens and then asks: nothing queued for the message
// thread meanwhile is delivered before the state is taken.
juce::MemoryBlock saveHoldingTheMessageThread (TesselPluginInstance& instance, const std::function<void()>& meanwhile)
{
    juce::MemoryBlock fromWorker;
    std::atomic<bool> done { false };

    std::thread worker ([&] {
        {
            // Taking this lock from a worker needs the message thread's answer, which the pumping
            // below supplies. The inner scope releases the lock before done is set.
            const juce::MessageManagerLock holdsTheMessageThread;
            meanwhile();
            instance.getStateInformation (fromWorker);
        }

        done = true;
    });

    EXPECT_TRUE (tessel::test::pumpUntil ([&] { return done.load(); }));
    worker.join();
    return fromWorker;
}

// Every snapshot different, the selected one linked with the two channels
// apart, and every kind of saved setting away from its default.
void fillDistinctState (TesselParamsManager& hub)
{
    auto& store = hub.getSnapshotStore();

    // Each value is unique to its row and id: row 2, id 3 gives 2 + 0.75 + 0.1 = 2.85, so a
    // swapped row or id shows in any comparison. Only ids below ParamData::snapshot are filled
    // this way.
    for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
    {
        for (int id = 0; id < ParamData::snapshot; ++id)
            store.at (row, id) = (float) row + 0.25f * (float) id + 0.1f;

        // Odd rows get 1.0 and even rows 0.0, so row 5, selected below, is linked.
        store.at (row, ParamData::channelLinked) = (float) (row % 2);
    }

    // Draining right after the selection lets its message-thread follow-up settle before the
    // settings are set.
    hub.applyValueAsGesture (ParamData::snapshot, 5.0f);
    tessel::test::drainMessages();

    // One non-default value for each kind of saved setting, including a serial too large for an
    // int; several tests read these back.
    const std::pair<int, juce::var> settings[] {
        { ParamData::connectedDevSn, (juce::int64) 123456789012 },
        { ParamData::connectedDevChannel, 1 },
        { ParamData::shouldBeConnected, false },
        { ParamData::connectedDeviceInfo, "QLEX 4711, firmware 1.2" },
        { ParamData::quantizeKnobs, true },
        { ParamData::scaleFactor, 1.5 },
        { ParamData::selectedPreset, "*Warm bus" },
        { ParamData::analyserZoom, -60.0 },
        { ParamData::selectedChannel, 1 },
        { ParamData::hintsVisible, true },
    };

    for (const auto& [id, value] : settings)
        hub.setNonAutomatableParamValue (nullptr, id, value);
}

class SavedStateTest : public ::testing::Test
{
protected:
    // Messages left over from construction are drained before the fill. The state is saved once
    // here, so every test compares against the same bytes.
    SavedStateTest()
    {
        tessel::test::drainMessages();
        fillDistinctState (source.paramsManager);
        saved = save (source);
    }

    // Parsed anew on each call, so a test can edit its tree without touching saved.
    juce::ValueTree savedTree() const { return juce::ValueTree::readFromData (saved.getData(), saved.getSize()); }

    // fromPresetFile selects a preset-file load instead of a host restore; the tests below show
    // the two treat connection settings differently. The drain lets settings delivered through the
    // message thread arrive before any check.
    void restore (const juce::MemoryBlock& bytes, bool fromPresetFile = false)
    {
        hub.setStateInformation (bytes.getData(), (int) bytes.getSize(), fromPresetFile);
        tessel::test::drainMessages();
    }

    void restore (const juce::ValueTree& tree, bool fromPresetFile = false) { restore (bytesOf (tree), fromPresetFile); }

    float sourceValue (int row, int id) { return source.paramsManager.getSnapshotStore().at (row, id); }
    float targetValue (int row, int id) { return hub.getSnapshotStore().at (row, id); }
    juce::var setting (int id) const { return hub.getNonAutomatableParamValue (id); }

    // Changes every PARAM entry of the saved tree.
    template <typename Edit>
    juce::ValueTree withEachParam (Edit&& edit) const
    {
        // Edits a fresh parse of saved and visits only the children of SNAPSHOT rows, so SETTINGS
        // stays as written.
        auto tree = savedTree();

        for (auto snapshot : tree)
            if (snapshot.hasType ("SNAPSHOT"))
                for (auto param : snapshot)
                    edit (param);

        return tree;
    }

    // source is fully built before the constructor body fills and saves it. hub binds to target,
    // which is declared earlier and so is already constructed.
    TesselPluginInstance source;
    juce::MemoryBlock saved;
    TesselPluginInstance target;
    TesselParamsManager& hub = target.paramsManager;
};
} // namespace

TEST_F (SavedStateTest, WritesEverySnapshotAndTheSavedSettingsInOrder)
{
    const auto tree = savedTree();
    ASSERT_TRUE (tree.hasType ("ZR_TESSEL_1_0_0_BUILD"));
    // 32 SNAPSHOT rows followed by one SETTINGS child.
    ASSERT_EQ (tree.getNumChildren(), 33);

    for (int row = 0; row < 32; ++row)
    {
        const auto snapshot = tree.getChild (row);
        ASSERT_TRUE (snapshot.hasType ("SNAPSHOT"));
        EXPECT_EQ ((int) snapshot["SNAP_NO"], row);
        // One PARAM entry per id from 0 to 21, in id order.
        ASSERT_EQ (snapshot.getNumChildren(), 22);

        for (int id = 0; id < 22; ++id)
        {
            const auto param = snapshot.getChild (id);
            // NAME must be the first property, so property order is part of the format.
            EXPECT_EQ (param.getPropertyName (0).toString(), "NAME");
            EXPECT_EQ (param["NAME"].toString(), ParamData::paramName[id]);
            EXPECT_EQ ((int) param["PARAM_ID"], id);
            // VALUE is stored as a double; the cast back to float must give exactly the store's
            // float.
            EXPECT_TRUE (param["VALUE"].isDouble());
            EXPECT_EQ ((float) (double) param["VALUE"], sourceValue (row, id));
        }
    }

    const auto settings = tree.getChild (32);
    ASSERT_TRUE (settings.hasType ("SETTINGS"));
    std::vector<int> ids;

    for (const auto& entry : settings)
        ids.push_back ((int) entry["PARAM_ID"]);

    // Only these ids are written, in this order; ids absent from the list, such as 5 and 30, must
    // not appear in the state.
    const std::vector<int> savedIds { 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 48 };
    EXPECT_EQ (ids, savedIds);
    // The second entry, id 1, must keep a 64-bit integer type rather than an int or a double.
    EXPECT_TRUE (settings.getChild (1)["VALUE"].isInt64());
}

TEST_F (SavedStateTest, RestoringIntoAFreshInstanceAndSavingAgainGivesTheSameBytes)
{
    // Round trip: the target's new save must equal the source's apart from session flags. The
    // selection, the preset name and a serial above the int range must all come back.
    restore (saved);

    EXPECT_EQ (withoutSessionFlags (save (target)), withoutSessionFlags (saved));
    EXPECT_EQ (hub.getCurrentSnapshot(), 5);
    EXPECT_EQ (setting (ParamData::selectedPreset).toString(), "*Warm bus");
    EXPECT_EQ ((juce::int64) setting (ParamData::connectedDevSn), 123456789012);
}

TEST_F (SavedStateTest, RestoringWithTheLinkOnKeepsEachChannelsValues)
{
    // Precondition: the selected row 5 is linked, because 5 is odd.
    ASSERT_EQ (sourceValue (5, ParamData::channelLinked), 1.0f);
    HubRecorder recorder (hub);

    restore (saved);

    // With the link on, each channel keeps its own saved values instead of copying the other.
    for (int id = 0; id < ParamData::snapshot; ++id)
        EXPECT_EQ (hub.getParamValue (id), sourceValue (5, id)) << ParamData::paramName[id];

    // One gesture per parameter, the selection first, then the link, then the controls.
    std::vector<int> order { ParamData::snapshot, ParamData::channelLinked };

    for (int id = 0; id < ParamData::snapshot; ++id)
        order.push_back (id);

    // Three events per parameter (begin, value, end), and two more parameters than the controls:
    // the selection and the link.
    ASSERT_EQ (recorder.events.size(), 3 * order.size());

    for (size_t i = 0; i < order.size(); ++i)
    {
        // Begin and end events carry 0.0, so they are compared whole; the value event is checked
        // only for its kind.
        EXPECT_EQ (recorder.events[3 * i], (HubRecorder::Event { HubRecorder::begins, order[i], 0.0f }));
        EXPECT_EQ (recorder.events[3 * i + 1].kind, HubRecorder::value);
        EXPECT_EQ (recorder.events[3 * i + 2], (HubRecorder::Event { HubRecorder::ends, order[i], 0.0f }));
    }

    EXPECT_EQ (setting (ParamData::selectedPreset).toString(), "*Warm bus") << "a restore marks nothing";
}

TEST_F (SavedStateTest, IsConnectedIsWrittenButNeverRead)
{
    // The source state now holds isConnected true, yet the restored instance must still report
    // false.
    source.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::isConnected, true);
    restore (save (source));

    EXPECT_FALSE ((bool) setting (ParamData::isConnected));
}

TEST_F (SavedStateTest, UndoRedoAndPasteFlagsAreWrittenButNeverRead)
{
    // A reopened project has an empty history and clipboard, whatever the
    // state says about the session that saved it.
    auto tree = savedTree();

    // Sets all three flags to true, matched by PARAM_ID, inside the SETTINGS child.
    for (auto entry : tree.getChildWithName ("SETTINGS"))
        for (int id : { ParamData::canUndo, ParamData::canRedo, ParamData::canPaste })
            if ((int) entry["PARAM_ID"] == id)
                entry.setProperty ("VALUE", true, nullptr);

    const auto bytes = bytesOf (tree);

    // Each path gets its own fresh instance, so history from the first run cannot carry into the
    // second.
    for (bool fromPresetFile : { false, true })
    {
        SCOPED_TRACE (fromPresetFile ? "preset file" : "host state");
        TesselPluginInstance instance;
        auto& h = instance.paramsManager;

        h.setStateInformation (bytes.getData(), (int) bytes.getSize(), fromPresetFile);
        tessel::test::drainMessages();

        // The flags follow this session's own history and clipboard: a
        // restore may itself become an undo step once the undo manager's
        // grouping time has passed (soon enough on a slow machine), but
        // nothing the state said is taken.
        const auto& undo = h.getUndoManager();
        EXPECT_EQ ((bool) h.getNonAutomatableParamValue (ParamData::canUndo), undo.canUndo());
        EXPECT_EQ ((bool) h.getNonAutomatableParamValue (ParamData::canRedo), undo.canRedo());
        // Redo and paste are expected false outright: a restore can add an undo step, but never a
        // redo step or anything on the clipboard.
        EXPECT_FALSE ((bool) h.getNonAutomatableParamValue (ParamData::canRedo));
        EXPECT_FALSE ((bool) h.getNonAutomatableParamValue (ParamData::canPaste));

        EXPECT_EQ ((double) h.getNonAutomatableParamValue (ParamData::scaleFactor), 1.5) << "the rest is read";
    }
}

TEST_F (SavedStateTest, MonoNamesRestoreTheFirstChannelOnly)
{
    // Each entry's NAME becomes its mono name, looked up by its PARAM_ID.
    restore (withEachParam ([] (juce::ValueTree& param) {
        param.setProperty ("NAME", ParamData::paramNameMono[(int) param["PARAM_ID"]], nullptr);
    }));

    for (int row = 0; row < 32; ++row)
    {
        for (int control = 0; control < ParamData::numControls; ++control)
        {
            // idFor gives the param id for a control on channel 0 or 1. Only channel 0 is reached
            // by mono names, so channel 1 stays at its default.
            const auto first = ParamData::idFor (control, 0);
            const auto second = ParamData::idFor (control, 1);
            EXPECT_EQ (targetValue (row, first), sourceValue (row, first));
            EXPECT_EQ (targetValue (row, second), ParamData::paramDefault[second]);
        }

        // Every row is expected to hold the saved selection 5.
        EXPECT_EQ (targetValue (row, ParamData::snapshot), 5.0f);
        EXPECT_EQ (targetValue (row, ParamData::channelLinked), 1.0f) << "CHANNEL LINKED has no mono name";
    }
}

TEST_F (SavedStateTest, NamesDecideOverParamIds)
{
    // Reverses the ids, so 0 becomes 21 and 21 becomes 0. Values must still land by NAME and match
    // the source unchanged.
    restore (withEachParam ([] (juce::ValueTree& param) {
        param.setProperty ("PARAM_ID", 21 - (int) param["PARAM_ID"], nullptr);
    }));

    for (int row = 0; row < 32; ++row)
        for (int id = 0; id < ParamData::numParams; ++id)
            EXPECT_EQ (targetValue (row, id), sourceValue (row, id));
}

TEST_F (SavedStateTest, TheConnectedUnitIsTakenOnlyByAFreshInstanceFromTheHost)
{
    struct Case
    {
        const char* what;
        juce::int64 unitBefore;
        bool fromPresetFile;
        juce::int64 unitAfter;
        int channelAfter;
        juce::String presetAfter;
        bool shouldBeConnectedAfter;
        juce::String deviceInfoAfter;
    };

    // A preset file leaves the whole connection alone: someone else's preset
    // must not switch auto-connection back on or show another unit.
    const Case cases[] {
        { "fresh instance, host state", 0, false, 123456789012, 1, "*Warm bus", false, "QLEX 4711, firmware 1.2" },
        { "instance with a unit, host state", 777, false, 777, 0, "*Warm bus", false, "QLEX 4711, firmware 1.2" },
        { "fresh instance, preset file", 0, true, 0, 0, "Default", true, "this slot's unit" },
    };

    // Each case uses a fresh instance with its own serial and device info string, then restores
    // the same saved bytes.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TesselPluginInstance instance;
        auto& h = instance.paramsManager;
        h.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, c.unitBefore);
        h.setNonAutomatableParamValue (nullptr, ParamData::connectedDeviceInfo, "this slot's unit");

        h.setStateInformation (saved.getData(), (int) saved.getSize(), c.fromPresetFile);
        tessel::test::drainMessages();

        // From a host state, a fresh instance takes serial, channel, auto-connect and device info.
        // One that already has a unit keeps its serial and channel 0 but takes the rest. A preset
        // file keeps every connection setting and leaves the preset name at Default.
        EXPECT_EQ ((juce::int64) h.getNonAutomatableParamValue (ParamData::connectedDevSn), c.unitAfter);
        EXPECT_EQ ((int) h.getNonAutomatableParamValue (ParamData::connectedDevChannel), c.channelAfter);
        EXPECT_EQ (h.getNonAutomatableParamValue (ParamData::selectedPreset).toString(), c.presetAfter);
        EXPECT_EQ ((bool) h.getNonAutomatableParamValue (ParamData::shouldBeConnected), c.shouldBeConnectedAfter);
        EXPECT_EQ (h.getNonAutomatableParamValue (ParamData::connectedDeviceInfo).toString(), c.deviceInfoAfter);
        EXPECT_EQ ((double) h.getNonAutomatableParamValue (ParamData::scaleFactor), 1.5) << "other settings are read";
    }
}

TEST_F (SavedStateTest, AStateWithOnlySettingsReappliesTheSelectedSnapshot)
{
    auto tree = savedTree();

    // Runs backwards so that removing a child does not shift the indices still to visit; only
    // SETTINGS remains.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).hasType ("SNAPSHOT"))
            tree.removeChild (i, nullptr);

    // A marker in row 0, the selected row of a fresh instance, shows whether the rows survive a
    // restore that carries none.
    hub.getSnapshotStore().at (0, ParamData::gainCh2) = 4.5f;
    const auto rowsBefore = hub.getSnapshotStore().snapshots;
    HubRecorder recorder (hub);

    restore (tree);

    EXPECT_EQ (hub.getSnapshotStore().snapshots, rowsBefore);
    // 22 gestures of three events each: the selected row is applied again even though no row data
    // came in.
    EXPECT_EQ (recorder.events.size(), 3u * 22u);
    EXPECT_EQ (hub.getParamValue (ParamData::gainCh2), 4.5f);
    EXPECT_EQ ((double) setting (ParamData::analyserZoom), -60.0);
}

TEST_F (SavedStateTest, MissingAndDamagedEntriesKeepOrDefaultTheirValue)
{
    // Markers set before the restore show which entries keep the target's value and which fall
    // back to a default.
    hub.getSnapshotStore().at (0, ParamData::loHzCh1) = 100.0f;
    hub.getSnapshotStore().at (3, ParamData::hiCutCh1) = 2.0f;
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    auto tree = savedTree();
    auto row0 = tree.getChild (0);
    row0.getChild (ParamData::loHzCh1).removeProperty ("VALUE", nullptr); // default of its position: 20 Hz
    // NaN, infinity and 1e300, which overflows a float, must each give the parameter's default
    // rather than any marker.
    row0.getChild (ParamData::loBoostCh1).setProperty ("VALUE", nan, nullptr);
    row0.getChild (ParamData::gainCh1).setProperty ("VALUE", inf, nullptr);
    row0.getChild (ParamData::loCutCh1).setProperty ("VALUE", 1.0e300, nullptr);
    // 99 is out of range as a selection; the checks below expect the target's own selection 0 to
    // stay.
    row0.getChild (ParamData::snapshot).setProperty ("VALUE", 99.0, nullptr);
    tree.getChild (3).setProperty ("SNAP_NO", 40, nullptr); // names no row
    // A negative SNAP_NO and a missing SNAP_NO must also keep their rows from being applied.
    tree.getChild (4).setProperty ("SNAP_NO", -1, nullptr);
    tree.getChild (6).removeProperty ("SNAP_NO", nullptr);
    tree.getChild (32).getChild (6).setProperty ("VALUE", nan, nullptr); // SCALE FACTOR

    restore (tree);

    EXPECT_EQ (targetValue (0, ParamData::loHzCh1), 20.0f);
    EXPECT_EQ (targetValue (0, ParamData::loBoostCh1), ParamData::paramDefault[ParamData::loBoostCh1]);
    EXPECT_EQ (targetValue (0, ParamData::gainCh1), ParamData::paramDefault[ParamData::gainCh1]);
    EXPECT_EQ (targetValue (0, ParamData::loCutCh1), ParamData::paramDefault[ParamData::loCutCh1]);
    // Children 3, 4 and 6 are not applied, so those rows keep what the target held: the 2.0 marker
    // in row 3 and defaults in rows 4 and 6. Row 7 still takes the source.
    EXPECT_EQ (targetValue (3, ParamData::hiCutCh1), 2.0f);
    EXPECT_EQ (targetValue (4, ParamData::hiCutCh1), ParamData::paramDefault[ParamData::hiCutCh1]);
    EXPECT_EQ (targetValue (6, ParamData::hiCutCh1), ParamData::paramDefault[ParamData::hiCutCh1]);
    EXPECT_EQ (targetValue (7, ParamData::hiCutCh1), sourceValue (7, ParamData::hiCutCh1));
    // Row 0's selection was damaged, so it kept the instance's own selection.
    EXPECT_EQ (hub.getCurrentSnapshot(), 0);
    EXPECT_EQ (hub.getParamValue (ParamData::snapshot), 0.0f);
    // A NaN SCALE FACTOR comes back as 1.0, while the undamaged analyser zoom is still read.
    EXPECT_EQ ((double) setting (ParamData::scaleFactor), 1.0);
    EXPECT_EQ ((double) setting (ParamData::analyserZoom), -60.0);
}

TEST_F (SavedStateTest, DataThatIsNotAWholeStateChangesNothing)
{
    const auto compressedInt = [] (juce::MemoryOutputStream& out, int v) { out.writeCompressedInt (v); };

    // Builds hand-made bytes into a fresh block; flush makes sure everything written reaches block
    // before it is returned.
    const auto craft = [&] (const std::function<void (juce::MemoryOutputStream&)>& body) {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        body (out);
        out.flush();
        return block;
    };

    std::vector<std::pair<juce::String, juce::MemoryBlock>> cases;

    // Every cut of a real state: the framework's own reader would apply the part before the cut.
    for (size_t length = 0; length < saved.getSize(); length += saved.getSize() / 37 + 1)
        cases.emplace_back ("cut at " + juce::String ((int) length), juce::MemoryBlock (saved.getData(), length));

    // A complete, valid state nested one level inside a root of another type must be refused.
    cases.emplace_back ("another root type", bytesOf ([&] {
        juce::ValueTree bank ("ZR_TESSEL_1_0_0_DEFAULT_PRESET_MEMORY");
        bank.appendChild (savedTree(), nullptr);
        return bank; }()));

    // Each of the next cases claims huge counts, deep nesting or a malformed count or character in
    // only a few bytes; each must be refused without applying anything.
    cases.emplace_back ("two billion children", craft ([&] (auto& out) {
        out.writeString ("ZR_TESSEL_1_0_0_BUILD"); compressedInt (out, 0); compressedInt (out, 0x7fffffff); }));

    cases.emplace_back ("two billion array elements", craft ([&] (auto& out) {
        out.writeString ("ZR_TESSEL_1_0_0_BUILD"); compressedInt (out, 1); out.writeString ("X");
        compressedInt (out, 6); out.writeByte (7); compressedInt (out, 0x7fffffff); }));

    cases.emplace_back ("a hundred thousand nested trees", craft ([&] (auto& out) {
        out.writeString ("ZR_TESSEL_1_0_0_BUILD"); compressedInt (out, 0); compressedInt (out, 1);
        for (int i = 0; i < 100000; ++i) { out.writeString ("A"); compressedInt (out, 0); compressedInt (out, 1); } }));

    cases.emplace_back ("a cut multi-byte character", craft ([&] (auto& out) {
        out.write ("ZR_TESSEL_1_0_0_BUILD", 21); out.writeByte ((char) 0xf0); out.writeByte (0); }));

    cases.emplace_back ("a count of five bytes", craft ([&] (auto& out) {
        out.writeString ("ZR_TESSEL_1_0_0_BUILD"); out.writeByte (5); out.writeInt (1); out.writeByte (0); }));

    cases.emplace_back ("a negative property count", craft ([&] (auto& out) {
        out.writeString ("ZR_TESSEL_1_0_0_BUILD"); compressedInt (out, -1); compressedInt (out, 0); }));

    cases.emplace_back ("the last byte cut", juce::MemoryBlock (saved.getData(), saved.getSize() - 1));

    // A copy of the rows and a save taken before any case, so every case is compared with the
    // untouched target.
    const auto before = hub.getSnapshotStore();
    const auto beforeBytes = save (target);
    HubRecorder recorder (hub);

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        // No drain between cases: rows and recorded gestures must already be unchanged straight
        // after the call.
        hub.setStateInformation (bytes.getData(), (int) bytes.getSize(), false);
        EXPECT_EQ (hub.getSnapshotStore().snapshots, before.snapshots);
        EXPECT_TRUE (recorder.events.empty());
    }

    // A null pointer with a non-zero size must also be refused without any gesture.
    hub.setStateInformation (nullptr, 100, false);
    EXPECT_TRUE (recorder.events.empty());

    // Settings would arrive through their mailboxes.
    tessel::test::drainMessages();
    // Even after draining, the saved bytes must equal those taken before the cases.
    EXPECT_EQ (save (target), beforeBytes);
}

TEST_F (SavedStateTest, BytesAfterTheTreeAreIgnored)
{
    auto padded = saved;
    // Fourteen bytes, the length of the text, appended after a complete tree.
    padded.append ("trailing bytes", 14);

    restore (padded);

    EXPECT_EQ (withoutSessionFlags (save (target)), withoutSessionFlags (saved));
}

TEST_F (SavedStateTest, TheHostMayAskForTheStateFromAnotherThread)
{
    // Bytes saved on a worker must equal, byte for byte, those saved on the test thread in the
    // constructor.
    EXPECT_EQ (saveOnAnotherThread (source), saved);
}

// A project save or a stored preset right after an automated change: the
// change, set on the audio thread, is in the state whichever thread asks,
// even while the hub looks for host changes only seldom. The message loop
// does not turn between the change and the save, so neither the poller nor
// its doorbell can hand the change over first: only the save can.
TEST_F (SavedStateTest, HoldsAValueTheHostSetJustBeforeAsking)
{
    struct Case
    {
        const char* askedOn;
        bool onMessageThread;
        float gain;
    };
    const Case cases[] {
        { "the message thread", true, -3.5f },
        { "a host thread holding the message thread", false, 2.0f },
    };

    auto& sourceHub = source.paramsManager;
    auto* gain = sourceHub.getDawParameter (ParamData::gainCh1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.askedOn);
        // Waits up to five seconds for the source to poll the host at its slowest interval before
        // each case.
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return sourceHub.getHostPollIntervalMs() == juce::ZrHostChangePoller::slowestMs; },
                                              std::chrono::seconds (5)));

        // A separate thread, joined at once, stands in for the audio thread, so the change is
        // complete before the save starts.
        const auto automate = [&] {
            std::thread audio ([&] { gain->setValue (gain->convertTo0to1 (c.gain)); });
            audio.join();
        };

        juce::MemoryBlock state;

        if (c.onMessageThread)
        {
            automate();
            state = save (source);
        }
        else
        {
            state = saveHoldingTheMessageThread (source, automate);
        }

        // A fresh instance restored from the bytes shows what the state held.
        TesselPluginInstance fresh;
        fresh.setStateInformation (state.getData(), (int) state.getSize());
        tessel::test::drainMessages();
        EXPECT_FLOAT_EQ (fresh.paramsManager.getParamValue (ParamData::gainCh1), c.gain);
    }
}

// Automation on the audio thread while the host saves again and again on a
// thread of its own: no save waits for good, and the last one holds the last value.
TEST_F (SavedStateTest, SavesWhileTheAudioThreadAutomates)
{
    auto* gain = source.paramsManager.getDawParameter (ParamData::gainCh1);
    constexpr float lastGain = 4.5f;
    std::atomic<bool> automated { false }, lastSaved { false };
    juce::MemoryBlock last;

    // 200 changes about half a millisecond apart, cycling normalized values from 0 to 15/16, then
    // the final value.
    std::thread audio ([&] {
        for (int block = 0; block < 200; ++block)
        {
            gain->setValue ((float) (block % 16) / 16.0f);
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }

        gain->setValue (gain->convertTo0to1 (lastGain));
        automated = true;
    });

    // Saves back to back until the audio thread is done, then once more, so last is taken after
    // the final setValue.
    std::thread host ([&] {
        while (! automated.load())
            source.getStateInformation (last);

        source.getStateInformation (last);
        lastSaved = true;
    });

    // The test thread turns the message loop while the host thread saves; lastSaved must come true
    // within ten seconds.
    EXPECT_TRUE (tessel::test::pumpUntil ([&] { return lastSaved.load(); }, std::chrono::seconds (10)));
    audio.join();
    host.join();

    restore (last);
    EXPECT_FLOAT_EQ (hub.getParamValue (ParamData::gainCh1), lastGain);
}

#ifdef TESSEL_SOURCE_DIR
TEST (SavedStateSeeds, StatesWrittenBeforeStillRestoreWhole)
{
    // Seeds are read from the source tree's fuzz corpus folder, one file per .state entry, without
    // recursing.
    const auto folder = juce::File (TESSEL_SOURCE_DIR).getChildFile ("fuzz/corpus/state");
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false, "*.state");
    // An empty folder fails rather than passing without checking anything; the message names the
    // folder.
    ASSERT_FALSE (seeds.isEmpty()) << folder.getFullPathName();

    for (const auto& file : seeds)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));

        TesselPluginInstance instance;
        instance.setStateInformation (bytes.getData(), (int) bytes.getSize());
        tessel::test::drainMessages();

        // A seed whose bytes the current writer would not reproduce, apart from session flags,
        // fails here.
        EXPECT_EQ (withoutSessionFlags (save (instance)), withoutSessionFlags (bytes));
    }
}
#endif
