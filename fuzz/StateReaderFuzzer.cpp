// Feeds arbitrary bytes to the saved-state reader, as a host project or a
// preset file could: odd lengths are written to a file and loaded as a preset,
// even ones are handed over as the host's saved state. One instance serves the
// whole run (building one costs far more than reading a state) and is put
// back to its first state before each input, from that state's tree read
// once at the start (the input's own bytes still take the whole way in);
// the settings' mailboxes are delivered and the state is written again, and
// what the writer gives must always read back as a whole state.
#include "FuzzerProcess.h"

#include <core/StateTreeReader.h>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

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

juce::File sandboxHome;

juce::File presetFile()
{
    return sandboxHome.getChildFile ("input.zrrp");
}

using tessel::fuzz::deliverQueuedMessages;
using tessel::fuzz::deliverSettings;

// Built once; never destroyed, as the fuzzer leaves through exit().
struct Rig
{
    Rig()
    {
        instance.getPresetManager().setDialogs (std::make_unique<SilentDialogs>());
        deliverQueuedMessages();

        instance.getStateInformation (firstState);
        firstTree = TesselStateTreeReader::read (firstState.getData(), firstState.getSize());

        if (! firstTree.isValid())
            std::abort();
    }

    void reset()
    {
        instance.paramsManager.restoreState (firstTree, false);
        deliverSettings (instance.paramsManager);
        deliverQueuedMessages();
    }

    TesselPluginInstance instance;
    juce::MemoryBlock firstState;
    juce::ValueTree firstTree;
};

Rig* rig = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    sandboxHome = tessel::fuzz::startFuzzerProcess();
    rig = new Rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    rig->reset();
    auto& instance = rig->instance;
    auto& hub = instance.paramsManager;

    if ((size & 1) != 0)
    {
        if (! presetFile().replaceWithData (data, size))
            std::abort();

        instance.getPresetManager().loadPresetFromFile (presetFile());
    }
    else
    {
        hub.setStateInformation (data, (int) size, false);
    }

    deliverSettings (hub);

    juce::MemoryBlock written;
    instance.getStateInformation (written);

    // The first state's bytes were read back whole at the start; the same
    // bytes (an input refused, or one that changed nothing) read the same.
    if (written != rig->firstState && ! TesselStateTreeReader::read (written.getData(), written.getSize()).isValid())
        std::abort();

    deliverQueuedMessages();
    return 0;
}
