#pragma once

#include <support/InstanceFixture.h>

#include <core/PresetBank.h>

namespace tessel::test
{
// What the preset code asked of its dialogs.
struct DialogLog
{
    struct Chooser
    {
        TesselPresetDialogs::ChooserMode mode;
        juce::String title;
        juce::File folder;
        juce::String pattern;
        std::function<void (const juce::File&)> chosen;
    };

    std::vector<std::pair<juce::String, juce::String>> warnings;
    std::vector<juce::File> replaceQuestions;
    bool replaceAnswer = true;
    std::vector<Chooser> choosers;
};

struct FakeDialogs : TesselPresetDialogs
{
    explicit FakeDialogs (DialogLog& l) : log (l) {}

    void showWarning (const juce::String& title, const juce::String& message) override
    {
        log.warnings.emplace_back (title, message);
    }

    void askToReplace (const juce::File& file, std::function<void (bool)> answer) override
    {
        log.replaceQuestions.push_back (file);
        answer (log.replaceAnswer);
    }

    void chooseFile (ChooserMode mode, const juce::String& title, const juce::File& folder,
                     const juce::String& pattern, std::function<void (const juce::File&)> chosen) override
    {
        log.choosers.push_back ({ mode, title, folder, pattern, std::move (chosen) });
    }

    DialogLog& log;
};

// An instance whose preset folder is a fresh temporary folder and whose
// dialogs are recorded instead of shown.
class PresetFixture : public InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Inside this process's own HOME: test processes run in parallel,
        // and a name picked in the shared /tmp can be picked twice. The
        // private parent also lets tests watch what lands beside the folder.
        sandbox = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getNonexistentChildFile ("preset-sandbox", {}, false);
        folder = sandbox.getChildFile ("presets");
        ASSERT_TRUE (folder.createDirectory());
        presets().setPresetFolder (folder);
        presets().setDialogs (std::make_unique<FakeDialogs> (dialogs));
    }

    void TearDown() override
    {
        InstanceFixture::TearDown();
        sandbox.deleteRecursively();
    }

    TesselPresetManager& presets() { return instance->getPresetManager(); }

    juce::File write (const juce::String& relativePath, const void* data, size_t size)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data, size);
        return file;
    }

    juce::File write (const juce::String& relativePath, const juce::String& text = "x")
    {
        return write (relativePath, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::File sandbox, folder;
    DialogLog dialogs;
};
} // namespace tessel::test
