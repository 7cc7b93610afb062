/*
 * Exercises the preset manager against files in the PresetFixture's folder: listing .zrrp files,
 * saving the current state, and loading a factory bank preset or a full user preset. dialogs
 * records each warning and replace question shown and answers replace questions with
 * replaceAnswer. Saves are compared with getStateInformation output, and loads with snapshot rows
 * and settings captured beforehand. Files that are not presets must change nothing.
 */
#include "PresetTestSupport.h"
#include <support/HubRecorder.h>

#include <core/CommandIds.h>

#include <cmath>
#include <unistd.h>

namespace
{
using namespace ParamData;

struct PresetFiles : tessel::test::PresetFixture
{
    // Lists through the instance's static directory scan and turns the results into paths relative
    // to root for comparison.
    juce::StringArray list (const juce::File& root)
    {
        juce::Array<juce::File> files;
        TesselPluginInstance::addPresetFilesFromDirectory (root, files);

        juce::StringArray paths;

        for (auto& f : files)
            paths.add (f.getRelativePathFrom (root));

        return paths;
    }

    // Every snapshot row gets values of its own; snapshot 6 is selected.
    void fillAllSnapshots (float offset)
    {
        // Each row is selected with a snapshot gesture and drained before writing, so the two knob
        // gestures land in that row. LO BOOST wraps with fmod to stay below 10, and GAIN steps
        // through row % 8 minus the offset.
        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
        {
            hub().applyValueAsGesture (snapshot, (float) row);
            tessel::test::drainMessages();
            hub().applyValueAsGesture (loBoostCh1, std::fmod (offset + (float) row * 0.3f, 10.0f));
            hub().applyValueAsGesture (gainCh2, (float) (row % 8) - offset);
        }

        hub().applyValueAsGesture (snapshot, 6.0f);
        tessel::test::drainMessages();
    }

    // Copies the whole store, laid out as row times numParams plus id, so whole-store equality can
    // be asserted.
    std::vector<float> rows()
    {
        auto& s = hub().getSnapshotStore();
        return { s.snapshots.begin(), s.snapshots.end() };
    }

    juce::var setting (int id) { return hub().getNonAutomatableParamValue (id); }

    // Seeds the bank into the folder first, expecting all 46 files written, then returns a path
    // inside it.
    juce::File seededBankFile (const juce::String& relativePath)
    {
        EXPECT_EQ (TesselPresetBank::seed (folder), 46);
        return folder.getChildFile (relativePath);
    }
};

TEST_F (PresetFiles, ListsDepthFirstSortedIgnoringCase)
{
    write ("z.zrrp");
    write ("readme.txt");
    write ("b.zrrp");
    write ("D.zrrp");
    write ("B/y.zrrp");
    write ("a/x.zrrp");
    write ("a/Sub/w.zrrp");

    // The scan goes depth first and sorts each level by name ignoring case; readme.txt is left out
    // because it is not .zrrp.
    EXPECT_EQ (list (folder), juce::StringArray ({ "a/Sub/w.zrrp", "a/x.zrrp", "B/y.zrrp", "b.zrrp", "D.zrrp", "z.zrrp" }));

    // The results are appended to, not replaced.
    juce::Array<juce::File> files { folder.getChildFile ("first") };
    TesselPluginInstance::addPresetFilesFromDirectory (folder.getChildFile ("B"), files);
    EXPECT_EQ (files.size(), 2);
    EXPECT_EQ (files[0], folder.getChildFile ("first"));
}

TEST_F (PresetFiles, AFolderLinkBackToAParentIsListedOnce)
{
    write ("a/x.zrrp");
    // A link inside a/ pointing back at the root must not make the scan list a/x.zrrp twice, and a
    // missing root lists nothing.
    ASSERT_EQ (symlink (folder.getFullPathName().toRawUTF8(), folder.getChildFile ("a/loop").getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (list (folder), juce::StringArray ({ "a/x.zrrp" }));
    EXPECT_TRUE (list (folder.getChildFile ("missing")).isEmpty());
}

TEST_F (PresetFiles, SavingReplacesTheExtensionAndNamesThePreset)
{
    hub().applyValueAsGesture (hiBoostCh1, 4.4f);
    tessel::test::drainMessages();
    juce::MemoryBlock expected;
    instance->getStateInformation (expected);

    // The .preset extension is replaced with .zrrp, and the preset name becomes the file's base
    // name. Nothing exists at that path, so no question or warning appears.
    presets().saveChosenFile (folder.getChildFile ("My.preset"));

    const auto saved = folder.getChildFile ("My.zrrp");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("My.preset").exists());
    EXPECT_EQ (setting (selectedPreset).toString(), "My");
    EXPECT_TRUE (dialogs.warnings.empty());
    EXPECT_TRUE (dialogs.replaceQuestions.empty());

    juce::MemoryBlock written;
    saved.loadFileAsData (written);
    // The written bytes equal getStateInformation's output taken just before the save.
    EXPECT_EQ (written, expected);
}

TEST_F (PresetFiles, SavingOverAnotherFileThanTheConfirmedOneAsksFirst)
{
    const struct
    {
        bool replace;
        bool expectReplaced;
    } cases[] { { false, false }, { true, true } };

    // Keep.zrrp exists but the chooser confirmed Keep.txt, so one replace question names the
    // existing file. The answer decides whether the file is overwritten and whether the name
    // changes.
    for (const auto& c : cases)
    {
        const auto existing = write ("Keep.zrrp", "the user's own");
        dialogs.replaceAnswer = c.replace;
        dialogs.replaceQuestions.clear();
        hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Before");

        presets().saveChosenFile (folder.getChildFile ("Keep.txt"));

        ASSERT_EQ (dialogs.replaceQuestions.size(), 1u);
        EXPECT_EQ (dialogs.replaceQuestions[0], existing);
        EXPECT_EQ (existing.loadFileAsString() != "the user's own", c.expectReplaced);
        EXPECT_EQ (setting (selectedPreset).toString(), c.expectReplaced ? "Keep" : "Before");
    }

    // The file the chooser itself confirmed is replaced without a question.
    dialogs.replaceQuestions.clear();
    // The chooser confirmed Keep.zrrp itself this time, so no question is asked.
    presets().saveChosenFile (folder.getChildFile ("Keep.zrrp"));
    EXPECT_TRUE (dialogs.replaceQuestions.empty());
}

TEST_F (PresetFiles, AFailedSaveShowsWhyAndKeepsThePresetName)
{
    hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Before");
    folder.getChildFile ("Taken.zrrp").createDirectory();

    // A missing parent folder and a directory in the file's place both fail. Each gives one
    // warning with a non-empty reason, and the name stays 'Before'.
    for (auto chosen : { folder.getChildFile ("no such folder/My.zrrp"), folder.getChildFile ("Taken.zrrp") })
    {
        dialogs.warnings.clear();
        presets().saveChosenFile (chosen);

        ASSERT_EQ (dialogs.warnings.size(), 1u) << chosen.getFullPathName();
        EXPECT_EQ (dialogs.warnings[0].first, "The preset file could not be saved.");
        EXPECT_TRUE (dialogs.warnings[0].second.isNotEmpty());
        EXPECT_EQ (setting (selectedPreset).toString(), "Before");
    }

    // The failed save must not create the missing folder.
    EXPECT_FALSE (folder.getChildFile ("no such folder").exists());

    // A cancelled chooser does nothing at all.
    dialogs.warnings.clear();
    // A default File is what a cancelled chooser hands over.
    presets().saveChosenFile ({});
    EXPECT_TRUE (dialogs.warnings.empty());
}

TEST_F (PresetFiles, LoadingABankPresetChangesOnlySnapshotOneAndTwoSettings)
{
    // All rows are filled and three settings are changed, so anything the load touches becomes
    // visible.
    const auto file = seededBankFile ("Mastering/Gentle Polish.zrrp");
    fillAllSnapshots (1.0f);
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1);
    hub().setNonAutomatableParamValue (nullptr, analyserSpeed, 0.25);
    const auto before = rows();

    // A bank preset carries one snapshot and two settings. Loading it writes row 0, QUANTIZE KNOBS
    // and SELECTED CHANNEL, selects snapshot 0, and leaves ANALYSER SPEED alone.
    presets().loadPresetFromFile (file);
    tessel::test::drainMessages();

    EXPECT_EQ (hub().getCurrentSnapshot(), 0);
    EXPECT_FALSE ((bool) setting (quantizeKnobs));
    EXPECT_EQ ((int) setting (selectedChannel), 0);
    EXPECT_EQ ((double) setting (analyserSpeed), 0.25);
    EXPECT_EQ (setting (selectedPreset).toString(), "Gentle Polish");

    const auto after = rows();
    auto& store = hub().getSnapshotStore();

    // Every row from 1 onward stays exactly as it was, apart from the snapshot column, which is
    // not compared.
    for (int row = 1; row < TesselSnapshotStore::numRows; ++row)
        for (int id = 0; id < numParams; ++id)
            if (id != snapshot)
            {
                ASSERT_EQ (after[(size_t) (row * numParams + id)], before[(size_t) (row * numParams + id)]) << row << " " << id;
            }

    // Row 0 holds the preset's values, and the live LO BOOST follows it because row 0 is now
    // current.
    EXPECT_EQ (store.at (0, loBoostCh1), 1.5f);
    EXPECT_EQ (store.at (0, hiBoostKHzCh2), 12000.0f);
    EXPECT_EQ (store.at (0, gainCh2), -0.5f);
    EXPECT_EQ (hub().getParamValue (loBoostCh1), 1.5f);
    EXPECT_TRUE (dialogs.warnings.empty());
}

TEST_F (PresetFiles, LoadingAUserPresetRestoresAllSnapshots)
{
    // A user preset is the full saved state, including all rows and snapshot 6 as the current one.
    fillAllSnapshots (2.0f);
    const auto saved = rows();
    presets().saveChosenFile (folder.getChildFile ("All.zrrp"));

    fillAllSnapshots (5.0f);
    // Refilling with a new offset and selecting row 11 gives the load something to restore.
    hub().applyValueAsGesture (snapshot, 11.0f);
    tessel::test::drainMessages();
    ASSERT_NE (rows(), saved);

    presets().loadPresetFromFile (folder.getChildFile ("All.zrrp"));
    tessel::test::drainMessages();

    EXPECT_EQ (rows(), saved);
    // The current snapshot comes from the file, not from the row selected at load time.
    EXPECT_EQ (hub().getCurrentSnapshot(), 6);
    EXPECT_EQ (setting (selectedPreset).toString(), "All");
}

TEST_F (PresetFiles, LoadingNeverChangesTheConnectedUnit)
{
    hub().setNonAutomatableParamValue (nullptr, connectedDevSn, (juce::int64) 987654321);
    hub().setNonAutomatableParamValue (nullptr, connectedDevChannel, 1);
    hub().setNonAutomatableParamValue (nullptr, shouldBeConnected, false);
    hub().setNonAutomatableParamValue (nullptr, connectedDeviceInfo, "QLEX 987654321");
    presets().saveChosenFile (folder.getChildFile ("Unit.zrrp"));

    // Tried both with no unit (serial 0) and with another serial, loading keeps all four
    // connection settings as they were before the load.
    for (juce::int64 current : { (juce::int64) 0, (juce::int64) 4242 })
    {
        hub().setNonAutomatableParamValue (nullptr, connectedDevSn, current);
        hub().setNonAutomatableParamValue (nullptr, connectedDevChannel, 0);
        hub().setNonAutomatableParamValue (nullptr, shouldBeConnected, true);
        hub().setNonAutomatableParamValue (nullptr, connectedDeviceInfo, "QLEX 4242");

        presets().loadPresetFromFile (folder.getChildFile ("Unit.zrrp"));
        tessel::test::drainMessages();

        EXPECT_EQ ((juce::int64) setting (connectedDevSn), current);
        EXPECT_EQ ((int) setting (connectedDevChannel), 0);
        EXPECT_TRUE ((bool) setting (shouldBeConnected)) << "the user's choice to connect stays";
        EXPECT_EQ (setting (connectedDeviceInfo).toString(), "QLEX 4242");
    }
}

TEST_F (PresetFiles, FilesThatAreNoPresetChangeNothingAndShowNothing)
{
    write ("empty.zrrp", "");
    // A truncated tree: the type name, a NUL and one more byte. Subtracting one from sizeof drops
    // the array's own terminator.
    const char cut[] = "ZR_TESSEL_1_0_0_BUILD\0\x01";
    write ("cut.zrrp", cut, sizeof (cut) - 1);
    folder.getChildFile ("folder.zrrp").createDirectory();

    hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Before");
    tessel::test::HubRecorder recorder (hub());

    // Covers an empty file, a truncated file, a directory, a missing file and a default File. None
    // of them may warn, rename the preset, or produce any hub event.
    for (auto name : { "empty.zrrp", "cut.zrrp", "folder.zrrp", "missing.zrrp", "" })
        presets().loadPresetFromFile (juce::String (name).isEmpty() ? juce::File() : folder.getChildFile (name));

    tessel::test::drainMessages();

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_TRUE (dialogs.warnings.empty());
    EXPECT_EQ (setting (selectedPreset).toString(), "Before");
}

TEST_F (PresetFiles, TheBankItselfSavedAsAFileIsRefusedWithAnAlert)
{
    juce::MemoryOutputStream bank;
    TesselPresetBank::read().writeToStream (bank);
    // Unlike the unreadable files above, the whole bank written as one file is refused with a
    // warning.
    const auto file = write ("Bank.zrrp", bank.getData(), bank.getDataSize());
    const auto before = rows();

    presets().loadPresetFromFile (file);
    tessel::test::drainMessages();

    ASSERT_EQ (dialogs.warnings.size(), 1u);
    EXPECT_EQ (dialogs.warnings[0].first, "The preset file could not be opened.");
    EXPECT_EQ (dialogs.warnings[0].second, "It could be corrupt, from another Zorvane plug-in, or it was written "
                                           "by an incompatible version of this plug-in.");
    EXPECT_EQ (rows(), before);
    // The preset name does not take the file's base name.
    EXPECT_NE (setting (selectedPreset).toString(), "Bank");
}
} // namespace
