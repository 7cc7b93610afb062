// The plug-in's window opened and closed while audio runs, as a user does
// while the transport plays.
#include "AudioThread.h"
#include "HostFixture.h"
#include "XErrorLog.h"

#include <cstdlib>

namespace tessel::host
{
using Editor = HostFixture;

TEST_F (Editor, OpensAndClosesWhileProcessing)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (scripts/test.sh runs the suite under Xvfb)";

    auto instance = createPrepared (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    AudioThread audio (*instance, 48000.0, 256, 1000);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pumpFor (200);

        editor->setVisible (false);
        editor.reset();
        pumpFor (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }

    while (! audio.isDone())
        pumpFor (10);

    EXPECT_EQ (audio.getBlocksWithFaults(), 0);
    EXPECT_EQ (audio.getBlocksChanged(), 0);
    RecordProperty ("xErrors", getXErrorCount());
    instance->releaseResources();
}
} // namespace tessel::host
