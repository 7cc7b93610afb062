// Feeds arbitrary bytes to the saved-state reader, as a host project or a
// preset file could. Each input meets a fresh instance; the settings' mailboxes
// are delivered and the state is written again, and what the writer gives
// must always read back as a whole state.
#include <core/Main.h>
#include <core/StateTreeReader.h>

#include <cstdint>
#include <cstdlib>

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
    void deliverQueuedMessages()
    {
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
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

        // Odd lengths read as a preset file, even ones as a host project.
        hub.setStateInformation (data, (int) size, (size & 1) != 0);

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
