/*
 * Tests PresetMenu on a preset folder filled through the instance's own save. Each test rescans
 * the menu, builds its items and checks them as text through shape, or runs item actions and the
 * next/previous arrows. loadedBy tells what an action loaded by reading selectedPreset. SetUp
 * replaces the folder reveal with a recorder, so no desktop opener runs. A table of arrow cases
 * covers both ends of the list, positions past its end after a rescan shortened it, and an empty
 * folder.
 */
#include <core/PresetTestSupport.h>

#include <core/CommandIds.h>
#include <gui/editor/PresetMenu.h>
#include <support/CaseNames.h>

namespace tessel::test
{
namespace
{
using namespace ParamData;

class PresetMenuTest : public PresetFixture
{
protected:
    void SetUp() override
    {
        PresetFixture::SetUp();
        menu = std::make_unique<PresetMenu> (*instance);
        // Reveals are only recorded here, so FixedItemsSendTheCommandsAndRevealTheFolder and
        // ItemsOfAMenuThatOutlivesItDoNothing can check which folder, if any, was asked for.
        menu->revealFolder = [this] (const juce::File& f) { revealed.push_back (f); };
    }

    void TearDown() override
    {
        // The menu goes first so it is gone before the instance it was built on is torn down.
        menu.reset();
        PresetFixture::TearDown();
    }

    // A real preset, written by the instance's own save.
    juce::File savePreset (const juce::String& relativePath)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        // Each preset holds the instance's current state, so any of them can be loaded back.
        presets().saveChosenFile (file);
        EXPECT_TRUE (file.existsAsFile()) << relativePath;
        return file;
    }

    // The name of the preset an action loaded, or "" when it loaded none.
    juce::String loadedBy (const std::function<void()>& action)
    {
        // A marker that no test here uses as a preset name; if it survives the action, nothing was
        // loaded.
        hub().setNonAutomatableParamValue (nullptr, selectedPreset, "none loaded");
        action();
        const auto name = hub().getNonAutomatableParamValue (selectedPreset).toString();
        return name == "none loaded" ? juce::String() : name;
    }

    std::unique_ptr<PresetMenu> menu;
    std::vector<juce::File> revealed;
};

// The menu's shape: "Name" for a preset, "Name>" opening a sub-menu, "-" a separator.
std::vector<std::string> shape (const MenuItemList& items, const std::string& indent = "")
{
    std::vector<std::string> lines;

    for (const auto& item : items)
    {
        if (item.kind == MenuItemRecord::Kind::separator)
        {
            lines.push_back (indent + "-");
            continue;
        }

        // A folder entry gets ">" and its own entries follow, two spaces deeper, so nesting shows
        // in the strings.
        lines.push_back (indent + item.text.toStdString() + (item.submenu.empty() ? "" : ">"));

        for (auto& line : shape (item.submenu, indent + "  "))
            lines.push_back (line);
    }

    return lines;
}

TEST_F (PresetMenuTest, FoldersComeFirstSortedIgnoringCaseAndEmptyOnesAreLeftOut)
{
    savePreset ("c.zrrp");
    savePreset ("B.zrrp");
    savePreset ("Sub/one.zrrp");
    savePreset ("Sub/Deeper/two.zrrp");
    savePreset ("apple/x.zrrp");
    // A file that is not a preset is skipped. EmptyTree holds only such a file, so it is left out
    // just like Empty.
    write ("Sub/notes.txt");
    folder.getChildFile ("Empty").createDirectory();
    folder.getChildFile ("EmptyTree/Inner").createDirectory();
    write ("EmptyTree/Inner/readme.txt");

    menu->rescan();
    const auto items = menu->buildItems();

    // Folders come before presets at each level: apple before Sub regardless of case, Deeper
    // before one inside Sub, and B before c. The separator and the three fixed items always close
    // the list.
    const std::vector<std::string> expected { "apple>", "  x", "Sub>", "  Deeper>", "    two", "  one", "B", "c", "-",
                                              "Save as...", "Open preset from file...", "Show preset folder..." };
    EXPECT_EQ (shape (items), expected);

    // The arrows walk the same order.
    juce::StringArray names;
    for (const auto& f : menu->getFiles())
        names.add (f.getFileNameWithoutExtension());
    // The arrows' list runs depth first in menu order: x, two, one, B, c.
    EXPECT_EQ (names.joinIntoString (","), "x,two,one,B,c");

    // Every item can be chosen, so each carries an id other than 0.
    std::function<void (const MenuItemList&)> checkIds = [&] (const MenuItemList& list) {
        for (const auto& item : list)
        {
            // Only leaves are checked for an id; a folder entry is walked into instead.
            if (item.kind == MenuItemRecord::Kind::item && item.submenu.empty())
            {
                EXPECT_NE (item.id, 0) << item.text;
            }
            checkIds (item.submenu);
        }
    };
    checkIds (items);
}

TEST_F (PresetMenuTest, AnEmptyFolderGivesOnlyTheFixedItems)
{
    folder.getChildFile ("Nothing/Here").createDirectory();
    menu->rescan();
    EXPECT_EQ (shape (menu->buildItems()),
               (std::vector<std::string> { "-", "Save as...", "Open preset from file...", "Show preset folder..." }));
}

TEST_F (PresetMenuTest, ChoosingAPresetLoadsItAndMovesThePosition)
{
    savePreset ("a.zrrp");
    savePreset ("Sub/inner.zrrp");
    savePreset ("b.zrrp");
    menu->rescan();

    const auto items = menu->buildItems();
    // Sub comes first because folders precede presets, so the file order is inner, a, b: inner is
    // index 0 and b, at items[2], is index 2.
    ASSERT_EQ (items[0].text, "Sub");

    EXPECT_EQ (loadedBy (items[0].submenu[0].action), "inner");
    EXPECT_EQ (menu->getIndex(), 0);

    EXPECT_EQ (loadedBy (items[2].action), "b");
    EXPECT_EQ (menu->getIndex(), 2);

    // From there the arrows go on.
    EXPECT_EQ (loadedBy ([this] { menu->previous(); }), "a");
}

TEST_F (PresetMenuTest, FixedItemsSendTheCommandsAndRevealTheFolder)
{
    juce::Array<juce::Identifier> sent;
    struct Log : juce::CommandListener
    {
        explicit Log (juce::Array<juce::Identifier>& s) : ids (s) {}
        bool commandListenerCallback (juce::ZrCommand* c) override
        {
            ids.add (c->id);
            return true;
        }
        juce::Array<juce::Identifier>& ids;
    } log (sent);
    instance->juce::CommandManager::addListener (&log);

    menu->rescan();
    const auto items = menu->buildItems();
    // The last three items are, in order, Save as, Open preset from file and Show preset folder.
    const auto n = items.size();

    items[n - 3].action();
    items[n - 2].action();
    // The commands arrive through the message loop, so the test waits for both before checking
    // their order.
    ASSERT_TRUE (pumpUntil ([&] { return sent.size() == 2; }));
    EXPECT_EQ (sent[0], Ids::zrTessel::savePreset);
    EXPECT_EQ (sent[1], Ids::zrTessel::loadPreset);

    items[n - 1].action();
    EXPECT_EQ (revealed, std::vector<juce::File> { folder });

    instance->juce::CommandManager::removeListener (&log);
}

TEST_F (PresetMenuTest, ItemsOfAMenuThatOutlivesItDoNothing)
{
    savePreset ("a.zrrp");
    menu->rescan();
    const auto items = menu->buildItems();
    // The items are kept after their menu is destroyed; their actions must neither load a preset
    // nor reveal the folder.
    menu.reset();

    EXPECT_EQ (loadedBy (items[0].action), "");
    // The last item is Show preset folder.
    items.back().action();
    EXPECT_TRUE (revealed.empty());
}

//==============================================================================
struct ArrowCase
{
    // Turned into the test's name by byCaseName.
    const char* name;
    int files; // 0 or 3 presets "p00".."p02" when the arrow is pressed
    int startIndex; // reached with the arrows beforehand (-1: untouched)
    bool next; // which arrow
    // The position the menu must hold after the arrow.
    int endIndex;
    const char* loaded; // "" for none
};

class PresetArrows : public PresetMenuTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P (PresetArrows, StepWithoutWrappingAround)
{
    const auto& c = GetParam();

    // Positions past the end come from a longer list that a rescan shortened.
    const int written = juce::jmax (c.files, c.startIndex + 1);

    // For a start past the end, enough presets are written to reach it: files 3 with startIndex 10
    // writes p00 to p10, eleven in all.
    for (int i = 0; i < written; ++i)
        savePreset (juce::String::formatted ("p%02d.zrrp", i));

    menu->rescan();

    // From the untouched position -1, next is pressed startIndex + 1 times; for -1 it is never
    // pressed.
    for (int i = 0; i <= c.startIndex; ++i)
        menu->next();

    ASSERT_EQ (menu->getIndex(), c.startIndex);

    // Deletes every preset beyond the case's count, so the next rescan shortens the list under the
    // held position.
    for (int i = c.files; i < written; ++i)
        folder.getChildFile (juce::String::formatted ("p%02d.zrrp", i)).deleteFile();

    menu->rescan();
    ASSERT_EQ (menu->getFiles().size(), c.files);
    // The rescan keeps the position even when it now lies past the end.
    ASSERT_EQ (menu->getIndex(), c.startIndex);

    EXPECT_EQ (loadedBy ([&] { c.next ? menu->next() : menu->previous(); }), c.loaded);
    EXPECT_EQ (menu->getIndex(), c.endIndex);
}

// With three files at position 10, next jumps to the last (2, p02), while previous walks down to 9
// and loads nothing, since 9 is still past the end; from 3, previous reaches 2 and loads p02. In
// an empty folder, next from -1 gives 0 and previous stays -1, and from 10, next gives -1 and
// previous 9, none of them loading anything.
INSTANTIATE_TEST_SUITE_P (
    Table, PresetArrows,
    ::testing::Values (ArrowCase { "FirstNextLoadsTheFirst", 3, -1, true, 0, "p00" },
                       ArrowCase { "FirstPreviousLoadsTheLast", 3, -1, false, 2, "p02" },
                       ArrowCase { "NextFromTheFirst", 3, 0, true, 1, "p01" },
                       ArrowCase { "PreviousAtTheFirstStays", 3, 0, false, 0, "" },
                       ArrowCase { "NextAtTheLastStays", 3, 2, true, 2, "" },
                       ArrowCase { "PreviousFromTheLast", 3, 2, false, 1, "p01" },
                       ArrowCase { "NextPastTheEndLoadsTheLast", 3, 10, true, 2, "p02" },
                       ArrowCase { "PreviousPastTheEndWalksDown", 3, 10, false, 9, "" },
                       ArrowCase { "PreviousJustPastTheEndLoadsTheLast", 3, 3, false, 2, "p02" },
                       ArrowCase { "EmptyNextLoadsNothing", 0, -1, true, 0, "" },
                       ArrowCase { "EmptyPreviousLoadsNothing", 0, -1, false, -1, "" },
                       ArrowCase { "EmptyAfterShrinkingNext", 0, 10, true, -1, "" },
                       ArrowCase { "EmptyAfterShrinkingPrevious", 0, 10, false, 9, "" }),
    tessel::test::byCaseName);
} // namespace
} // namespace tessel::test
