#include <core/PresetTestSupport.h>

#include <gui/editor/PresetMenu.h>

#include <cstdlib>
#include <unistd.h>

namespace tessel::test
{
namespace
{
// Children of this process that run the opener: (pid, state letter).
std::vector<std::pair<int, char>> openerChildren (const juce::String& name)
{
    std::vector<std::pair<int, char>> found;
    const auto self = juce::String (getpid());

    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        // "Name:", "State:" and "PPid:" lines; a process gone meanwhile reads empty.
        juce::StringPairArray fields;
        for (const auto& line : juce::StringArray::fromLines (entry.getChildFile ("status").loadFileAsString()))
            fields.set (line.upToFirstOccurrenceOf (":", false, false),
                        line.fromFirstOccurrenceOf (":", false, false).trim());

        if (fields["Name"] == name && fields["PPid"] == self)
            found.emplace_back (entry.getFileName().getIntValue(), fields["State"][0]);
    }

    return found;
}

// Stands in for the desktop's opener through PATH and writes down the
// arguments it was given, one a line, after their count.
class PresetFolderOpener : public PresetFixture
{
protected:
    void SetUp() override
    {
        PresetFixture::SetUp();
        log = sandbox.getChildFile ("opener-args");
        const auto bin = sandbox.getChildFile ("bin");
        ASSERT_TRUE (bin.createDirectory());
        const auto opener = bin.getChildFile ("xdg-open");
        const auto logPath = log.getFullPathName();
        const auto script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + logPath + ".part'\n"
                            + "mv '" + logPath + ".part' '" + logPath + "'\n";
        ASSERT_TRUE (opener.replaceWithText (script, false, false, "\n"));
        ASSERT_TRUE (opener.setExecutePermission (true));

        oldPath = std::getenv ("PATH");
        setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (oldPath.isNotEmpty())
            setenv ("PATH", oldPath.toRawUTF8(), 1);

        PresetFixture::TearDown();
    }

    juce::File log;
    juce::String oldPath;
};

TEST_F (PresetFolderOpener, GetsThePathWholeAndLeavesNoZombie)
{
    // Characters a shell would act on stay part of the one argument.
    const auto target = sandbox.getChildFile ("my presets; $(true) 'x' *");
    ASSERT_TRUE (target.createDirectory());

    PresetMenu menu (*instance);
    ASSERT_TRUE (menu.revealFolder != nullptr);
    menu.revealFolder (target);

    ASSERT_TRUE (pumpUntil ([&] { return log.existsAsFile(); }, std::chrono::seconds (10)));
    const auto arguments = juce::StringArray::fromLines (log.loadFileAsString().trimEnd());
    ASSERT_EQ (arguments.size(), 2) << arguments.joinIntoString ("|");
    EXPECT_EQ (arguments[0], "1");
    EXPECT_EQ (arguments[1], target.getFullPathName());

    // Once the opener has ended, nothing of it may stay in the host.
    const auto stillRunning = [] {
        for (const auto& [pid, state] : openerChildren ("xdg-open"))
            if (state != 'Z')
                return true;
        return false;
    };
    ASSERT_TRUE (pumpUntil ([&] { return ! stillRunning(); }, std::chrono::seconds (10)));
    EXPECT_TRUE (openerChildren ("xdg-open").empty());
}
} // namespace
} // namespace tessel::test
