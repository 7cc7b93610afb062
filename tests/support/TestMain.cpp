#include <gtest/gtest.h>

#include "MessageThread.h"

#include <cstdlib>

namespace
{
    // Every test process gets a fresh HOME, so no test touches a real user's
    // preset folder or settings.
    juce::File makeSandboxHome()
    {
        char pattern[] = "/tmp/tessel-test-home-XXXXXX";
        const char* dir = mkdtemp (pattern);

        if (dir == nullptr)
            std::abort();

        setenv ("HOME", dir, 1);
        setenv ("XDG_CONFIG_HOME", (std::string (dir) + "/.config").c_str(), 1);
        setenv ("XDG_DATA_HOME", (std::string (dir) + "/.local/share").c_str(), 1);
        return juce::File (dir);
    }
}

int main (int argc, char** argv)
{
    const auto home = makeSandboxHome();

    // No test talks to real USB devices: every plug-in instance starts the HID
    // thread, which finds nothing unless a test plugs simulated units in.
    juce::HidPlatformFactory::install ([] { return std::unique_ptr<juce::HidPlatform>(); });
    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }

    home.deleteRecursively();
    return result;
}
