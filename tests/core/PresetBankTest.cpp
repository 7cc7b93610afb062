/*
 * Checks the factory preset bank built into the plug-in: its folder order, and the shape and
 * legality of every preset. The embedded bytes must equal what the framework writes for the parsed
 * tree. seed copies entries into a folder as .zrrp files, writing only files that are missing. It
 * refuses any entry whose parent or name would resolve outside that folder. Creating an instance
 * leaves the user's default preset folder holding the whole bank.
 */
#include "PresetTestSupport.h"

#include <core/PresetBankData.h>

namespace
{
using namespace ParamData;

using PresetBank = tessel::test::PresetFixture;

// Builds a bare entry with just a parent path and a name, which is enough for getTargetFile to
// resolve a target.
juce::ValueTree entry (const juce::String& parent, const juce::String& name)
{
    juce::ValueTree tree ("ZR_TESSEL_1_0_0_BUILD");
    tree.setProperty (TesselPresetBank::parentPath, parent, nullptr);
    tree.setProperty (TesselPresetBank::presetName, name, nullptr);
    return tree;
}

TEST (PresetBankContent, HoldsFortySixPresetsInFiveFolders)
{
    const auto bank = TesselPresetBank::read();
    ASSERT_TRUE (bank.hasType (TesselPresetBank::bankType));
    ASSERT_EQ (bank.getNumChildren(), 46);

    // Folders come grouped, in this order of sizes.
    std::vector<std::pair<juce::String, int>> folders;

    // Counts runs of equal parent paths in bank order, so a folder split into two runs would show
    // up as an extra size.
    for (const auto& preset : bank)
    {
        const auto parent = preset[TesselPresetBank::parentPath].toString();

        if (folders.empty() || folders.back().first != parent)
            folders.emplace_back (parent, 0);

        ++folders.back().second;
    }

    std::vector<int> sizes;

    for (auto& f : folders)
        sizes.push_back (f.second);

    EXPECT_EQ (sizes, (std::vector<int> { 10, 4, 19, 7, 6 }));
}

TEST (PresetBankContent, EveryPresetIsOneSnapshotOfValidValuesAndTwoSettings)
{
    TesselPluginInstance instance;
    auto& hub = instance.paramsManager;

    for (const auto& preset : TesselPresetBank::read())
    {
        const auto name = preset[TesselPresetBank::presetName].toString();
        SCOPED_TRACE (name.toStdString());
        ASSERT_TRUE (preset.hasType ("ZR_TESSEL_1_0_0_BUILD"));
        // Each preset has exactly two children: a snapshot numbered 0 holding every parameter in
        // id order, then a settings node.
        ASSERT_EQ (preset.getNumChildren(), 2);

        const auto snap = preset.getChild (0);
        ASSERT_TRUE (snap.hasType ("SNAPSHOT"));
        EXPECT_TRUE (snap["SNAP_NO"].isInt());
        EXPECT_EQ ((int) snap["SNAP_NO"], 0);
        ASSERT_EQ (snap.getNumChildren(), numParams);

        for (int id = 0; id < numParams; ++id)
        {
            const auto param = snap.getChild (id);
            EXPECT_EQ (param["NAME"].toString(), juce::String (paramName[id]));
            EXPECT_EQ ((int) param["PARAM_ID"], id);
            ASSERT_TRUE (param["VALUE"].isDouble());

            // Every value sits on one of its control's own positions.
            const auto value = (double) param["VALUE"];
            const auto range = id == snapshot ? juce::NormalisableRange<double> (0.0, 0.0) : hub.getRangeForId (id);

            // The snapshot parameter must be stored as 0. Every other value must come back
            // unchanged, within 1e-6, from its live range's snapToLegalValue.
            if (id == snapshot)
                EXPECT_EQ (value, 0.0);
            else
                EXPECT_NEAR (range.snapToLegalValue (value), value, 1.0e-6) << paramName[id];
        }

        const auto settings = preset.getChild (1);
        ASSERT_TRUE (settings.hasType ("SETTINGS"));
        ASSERT_EQ (settings.getNumChildren(), 2);
        // Settings are exactly QUANTIZE KNOBS as a bool false and SELECTED CHANNEL as an int 0.
        EXPECT_EQ (settings.getChild (0)["NAME"].toString(), "QUANTIZE KNOBS");
        EXPECT_TRUE (settings.getChild (0)["VALUE"].isBool());
        EXPECT_FALSE ((bool) settings.getChild (0)["VALUE"]);
        EXPECT_EQ (settings.getChild (1)["NAME"].toString(), "SELECTED CHANNEL");
        EXPECT_TRUE (settings.getChild (1)["VALUE"].isInt());
        EXPECT_EQ ((int) settings.getChild (1)["VALUE"], 0);
    }
}

TEST (PresetBankContent, TheEmbeddedStreamIsExactlyTheFrameworksFormat)
{
    juce::MemoryOutputStream rewritten;
    TesselPresetBank::read().writeToStream (rewritten);

    // Checks the size first, then the bytes with memcmp, so a length mismatch never reads past
    // either buffer.
    ASSERT_EQ ((int) rewritten.getDataSize(), TesselPresetBankData::size);
    EXPECT_EQ (std::memcmp (rewritten.getData(), TesselPresetBankData::data, rewritten.getDataSize()), 0);
}

TEST_F (PresetBank, SeedsMissingFilesOnlyAndNeverOverwrites)
{
    // An empty folder receives all 46 files in five subfolders, and a second seed writes none
    // because every file already exists.
    EXPECT_EQ (TesselPresetBank::seed (folder), 46);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*.zrrp").size(), 46);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findDirectories), 5);
    EXPECT_EQ (TesselPresetBank::seed (folder), 0);

    // Each file holds exactly its bank entry.
    const auto bank = TesselPresetBank::read();
    const auto first = bank.getChild (0);
    juce::MemoryOutputStream expected;
    first.writeToStream (expected);
    const auto firstFile = TesselPresetBank::getTargetFile (folder, first);
    juce::MemoryBlock written;
    ASSERT_TRUE (firstFile.loadFileAsData (written));
    // The file on disk is exactly that entry's own tree, written with writeToStream.
    EXPECT_EQ (written, expected.getMemoryBlock());

    // A deleted preset comes back, alone.
    const auto deleted = TesselPresetBank::getTargetFile (folder, bank.getChild (20));
    ASSERT_TRUE (deleted.deleteFile());
    // The first file's modification time is kept to show that reseeding leaves existing files
    // alone.
    const auto otherTime = firstFile.getLastModificationTime();
    EXPECT_EQ (TesselPresetBank::seed (folder), 1);
    EXPECT_TRUE (deleted.existsAsFile());
    EXPECT_EQ (firstFile.getLastModificationTime(), otherTime);

    // The user's own file, or a folder, of a bank preset's name stays.
    const auto users = TesselPresetBank::getTargetFile (folder, bank.getChild (30));
    ASSERT_TRUE (users.replaceWithText ("mine"));
    const auto asFolder = TesselPresetBank::getTargetFile (folder, bank.getChild (40));
    ASSERT_TRUE (asFolder.deleteFile() && asFolder.createDirectory());
    EXPECT_EQ (TesselPresetBank::seed (folder), 0);
    EXPECT_EQ (users.loadFileAsString(), "mine");
    EXPECT_TRUE (asFolder.isDirectory());
}

TEST_F (PresetBank, EntriesNeverLeaveThePresetFolder)
{
    // Only relative paths under the folder are accepted. An empty parent or name, an absolute or
    // home path, any '..' step, an empty segment, or a separator inside the name gives an empty
    // File.
    const struct
    {
        const char* parent;
        const char* name;
        const char* expected;
    } cases[] {
        { "Vocals", "Air", "Vocals/Air.zrrp" },
        { "Author/Sub", "Air", "Author/Sub/Air.zrrp" },
        { "", "Air", nullptr },
        { "Vocals", "", nullptr },
        { "/tmp", "Air", nullptr },
        { "~/x", "Air", nullptr },
        { "..", "Air", nullptr },
        { "Vocals/../..", "Air", nullptr },
        { "a//b", "Air", nullptr },
        { "Vocals", "../Air", nullptr },
        { "Vocals", "a/b", nullptr },
        { "Vocals", "a\\b", nullptr },
        { "Vocals", "..", nullptr },
    };

    juce::ValueTree bank (TesselPresetBank::bankType);

    for (const auto& c : cases)
    {
        const auto target = TesselPresetBank::getTargetFile (folder, entry (c.parent, c.name));

        if (c.expected == nullptr)
            EXPECT_EQ (target, juce::File()) << c.parent << " | " << c.name;
        else
            EXPECT_EQ (target, folder.getChildFile (c.expected));

        // Every case, valid or not, also goes into a bank, so seeding that bank writes exactly the
        // two valid ones.
        bank.appendChild (entry (c.parent, c.name), nullptr);
    }

    // Counts the files beside the preset folder before and after, to show no rejected entry wrote
    // outside it.
    const auto outside = folder.getParentDirectory();
    const auto filesOutsideBefore = outside.findChildFiles (juce::File::findFiles, false, "*").size();

    EXPECT_EQ (TesselPresetBank::seed (folder, bank), 2);
    EXPECT_EQ (outside.findChildFiles (juce::File::findFiles, false, "*").size(), filesOutsideBefore);
}

TEST (PresetBankSeeding, EveryInstanceSeedsTheUsersPresetFolder)
{
    TesselPluginInstance instance;
    // Creating the instance has already seeded the default folder, which lies under an
    // Audio/Presets directory.
    const auto presetFolder = TesselPresetManager::getDefaultPresetFolder();

    EXPECT_TRUE (presetFolder.getFullPathName().endsWith ("Audio/Presets/Zorvane/ZR Tessel"));
    EXPECT_EQ (instance.getPresetManager().getPresetFolder(), presetFolder);
    EXPECT_EQ (presetFolder.findChildFiles (juce::File::findFiles, true, "*.zrrp").size(), 46);
}
} // namespace
