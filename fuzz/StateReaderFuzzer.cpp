// Feeds arbitrary bytes to the saved-state reader, as a host project or a
// preset file could: odd lengths are written to a file and loaded as a preset,
// even ones are handed over as the host's saved state. Each input meets a
// fresh instance; the settings' mailboxes are delivered and the state is
// written again, and what the writer gives must always read back as a whole
// state.
#include <core/Main.h>
#include <core/StateTreeReader.h>
#include <support/SandboxHome.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace juce
{
    // The framework's step of its own message loop; the fuzzer's thread is the
    // message thread, and messages left queued would pile up over millions of runs.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Alerts about a damaged file are expected here, and there is no one to read them.
    struct SilentDialogs : TesselPresetDialogs
    {
        void showWarning (const juce::String&, const juce::String&) override {}
        void askToReplace (const juce::File&, std::function<void (bool)>) override {}
        void chooseFile (ChooserMode, const juce::String&, const juce::File&, const juce::String&,
                         std::function<void (const juce::File&)>) override {}
    };

    std::string sandboxHome;

    juce::File presetFile()
    {
        return juce::File (sandboxHome).getChildFile ("input.zrrp");
    }

    void deliverQueuedMessages()
    {
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Every instance seeds the user's preset folder: keep it in a scratch HOME.
    sandboxHome = tessel::test::makeSandboxHome().getFullPathName().toStdString();
    std::atexit ([] { std::error_code ignored; std::filesystem::remove_all (sandboxHome, ignored); });

    // Never shut down: the fuzzer leaves through exit(), after the
    // framework's own statics may already be gone.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    {
        TesselPluginInstance instance;
        auto& hub = instance.paramsManager;

        if ((size & 1) != 0)
        {
            instance.getPresetManager().setDialogs (std::make_unique<SilentDialogs>());

            if (! presetFile().replaceWithData (data, size))
                std::abort();

            instance.getPresetManager().loadPresetFromFile (presetFile());
        }
        else
        {
            hub.setStateInformation (data, (int) size, false);
        }

        for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
            hub.getSettingMailbox (id)->deliverNow();

        juce::MemoryBlock written;
        instance.getStateInformation (written);

        if (! TesselStateTreeReader::read (written.getData(), written.getSize()).isValid())
            std::abort();
    }

    deliverQueuedMessages();
    return 0;
}
