#include <gtest/gtest.h>

#include "MessageThread.h"
#include "SandboxHome.h"

int main (int argc, char** argv)
{
    const auto home = tessel::test::makeSandboxHome();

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
