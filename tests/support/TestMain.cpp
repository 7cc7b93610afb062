#include <gtest/gtest.h>

#include "MessageThread.h"
#include "SandboxHome.h"

int main (int argc, char** argv)
{
    const auto home = tessel::test::makeSandboxHome();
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
