#pragma once

#include <core/Main.h>
#include <support/SandboxHome.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace juce
{
// The framework's step of its own message loop; the fuzzer's thread is the
// message thread, and messages left queued would pile up over millions of runs.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace tessel::fuzz
{
inline void deliverQueuedMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// The settings a restore or the unit left in the hub's mailboxes, applied now.
inline void deliverSettings (TesselParamsManager& hub)
{
    for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
        hub.getSettingMailbox (id)->deliverNow();
}

// Once, from LLVMFuzzerInitialize: every instance seeds the user's preset
// folder, so the process gets a scratch HOME, removed at exit; the
// framework is started and never shut down, as the fuzzer leaves through
// exit() after the framework's own statics may already be gone. The HID
// thread every instance starts gets no back end and ends at once: a unit on
// the developer's desk is left alone, and no thread polls beside the inputs.
inline juce::File startFuzzerProcess()
{
    static std::string sandboxHome = tessel::test::makeSandboxHome().getFullPathName().toStdString();
    std::atexit ([] { std::error_code ignored; std::filesystem::remove_all (sandboxHome, ignored); });
    juce::HidPlatformFactory::install ([] { return std::unique_ptr<juce::HidPlatform>(); });
    juce::initialiseJuce_GUI();
    return juce::File (sandboxHome);
}
} // namespace tessel::fuzz
