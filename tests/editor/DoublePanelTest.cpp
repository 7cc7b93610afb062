/*
 * Runs the editor's double-panel open and close sequences against the real hub and the editor's
 * real timers, while the animator's frames are stepped by hand so no display is needed. The
 * fixture unlinks the channels before building the editor, then presses the double-panel button
 * the way the button itself does: it writes the setting, then starts the slide. Each test reads
 * the window height, the second panel's position and the proxy components the window holds during
 * a slide. It checks what stays once a sequence ends, is reversed, is overridden from outside or
 * is cut short by the window closing.
 */
#include <support/InstanceFixture.h>

#include <gui/editor/TesselAudioProcessorEditor.h>

namespace
{
using namespace ParamData;
using tessel::test::pumpUntil;
using Editor = TesselAudioProcessorEditor;

// The second panel's slides with the editor's real timers; the frames of
// a slide are stepped by hand, so no display is needed.
class DoublePanel : public tessel::test::InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Written before the editor exists, so the editor is built with the channels already
        // unlinked rather than reacting to a change.
        hub().setParamValue (nullptr, channelLinked, 0.0f);
        editor = std::make_unique<Editor> (*instance, hub());
    }

    void TearDown() override
    {
        // The editor was built from the instance and the hub, so it is destroyed before the base
        // fixture's own teardown runs.
        editor.reset();
        InstanceFixture::TearDown();
    }

    // What the double-panel button does: the setting first, hidden from
    // the editor's own reaction, then the slide.
    void pressDoublePanelButton (bool open)
    {
        // The editor is a listener through more than one base; the cast picks the
        // settings-listener base, so the hub gets the same pointer it registered and can leave
        // that listener out of this write.
        hub().setNonAutomatableParamValue (static_cast<juce::ZrParamsManager::NonAutomatableParamListener*> (editor.get()),
                                           doubleWindow, open);
        editor->openDoublePanel (open, true);
    }

    juce::ZrVBlankComponentAnimator::InternalAnimationTask* slide()
    {
        // Null while the animator holds no task for the second panel; the tests use this to tell
        // whether a slide has started, is running or was dropped.
        return editor->getAnimator().findTaskFor (&editor->getSecondPanel());
    }

    // Runs the slide to its end; the animator's own timer then reports it.
    void finishSlide()
    {
        auto* task = slide();
        // A failed ASSERT here returns only from this helper, not from the calling test.
        ASSERT_NE (task, nullptr);
        // Steps 20 ms past the slide's end, so the last frame surely runs: with lastTimeMs 1000
        // and msTotal 300 the animator is stepped to 1320.
        editor->getAnimator().stepAllFrames (task->lastTimeMs + (juce::uint32) task->msTotal + 20);
    }

    int proxiesInWindow() const
    {
        int count = 0;
        // Counts only direct children of the editor, which is where the slide's proxies sit.
        for (auto* child : editor->getChildren())
            count += dynamic_cast<juce::ZrProxyComponent*> (child) != nullptr ? 1 : 0;
        return count;
    }

    std::unique_ptr<Editor> editor;
};

TEST_F (DoublePanel, OpeningGrowsAtOnceThenSlidesThePanelDown)
{
    pressDoublePanelButton (true);

    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_EQ (editor->getSecondPanel().getY(), 50);
    EXPECT_TRUE (editor->hasProxies());
    EXPECT_EQ (proxiesInWindow(), 2);
    EXPECT_TRUE (editor->getSecondPanel().isVisible());
    // The window has grown and the panel sits at its starting place, but no slide is scheduled
    // yet.
    EXPECT_EQ (slide(), nullptr);

    // The slide starts on the one-shot timer, not at once.
    ASSERT_TRUE (pumpUntil ([&] { return slide() != nullptr; }));
    EXPECT_FALSE (editor->isTimerRunning());
    EXPECT_EQ (slide()->msTotal, Editor::slideMs);

    finishSlide();
    // The proxies go only after the animator's own timer reports the finished slide, so the
    // messages are pumped until then.
    ASSERT_TRUE (pumpUntil ([&] { return ! editor->hasProxies(); }));
    EXPECT_EQ (proxiesInWindow(), 0);
    EXPECT_EQ (editor->getSecondPanel().getY(), 446);
    EXPECT_TRUE (editor->getMenuBar().isVisible());
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_TRUE (editor->getSecondPanel().overlay.isVisible()); // channel 1 is not selected
}

TEST_F (DoublePanel, ClosingSlidesUpThenShrinks)
{
    // Written with no source listener, so the editor lays out two panels at once, as a change from
    // outside would.
    hub().setNonAutomatableParamValue (nullptr, doubleWindow, true);
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1);
    ASSERT_EQ (editor->getHeight(), 420);

    pressDoublePanelButton (false);
    ASSERT_NE (slide(), nullptr);
    EXPECT_EQ (editor->getHeight(), 420); // the window waits for the slide

    finishSlide();
    // The window shrinks only after the slide's end is reported, hence the pumping.
    ASSERT_TRUE (pumpUntil ([&] { return editor->getHeight() == 222; }));
    EXPECT_FALSE (editor->hasProxies());
    EXPECT_EQ (proxiesInWindow(), 0);
    EXPECT_EQ (editor->getSecondPanel().getY(), 50);
    EXPECT_TRUE (editor->getSecondPanel().isVisible());
    EXPECT_FALSE (editor->getFirstPanel().isVisible());
    EXPECT_FALSE (editor->getFirstPanel().overlay.isVisible() || editor->getSecondPanel().overlay.isVisible());
}

TEST_F (DoublePanel, OpenThenCloseQuicklyLeavesNoProxy)
{
    pressDoublePanelButton (true);
    // Pumping 100 ms lets the one-shot timer start the opening slide before the close is pressed,
    // so the two sequences overlap.
    tessel::test::pumpFor (std::chrono::milliseconds (100));
    pressDoublePanelButton (false);

    // Each pass finishes whatever slide is running, opening or closing, until the window is back
    // to one panel with no proxies or the 3 s run out.
    ASSERT_TRUE (pumpUntil ([&] { if (slide() != nullptr) finishSlide(); return editor->getHeight() == 222 && ! editor->hasProxies(); },
                            std::chrono::milliseconds (3000)));
    EXPECT_EQ (proxiesInWindow(), 0);
    EXPECT_TRUE (editor->getMenuBar().isVisible());
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_EQ (editor->getSecondPanel().getY(), 50);
}

TEST_F (DoublePanel, OutsideChangeDuringASlideLaysOutAtOnce)
{
    pressDoublePanelButton (true);
    ASSERT_TRUE (pumpUntil ([&] { return slide() != nullptr; }));

    // A state restore turns the double panel off while the slide runs.
    hub().setNonAutomatableParamValue (nullptr, doubleWindow, false);

    // The outside write drops the running slide and its timer at once instead of letting them
    // finish.
    EXPECT_EQ (slide(), nullptr);
    EXPECT_FALSE (editor->isTimerRunning());
    EXPECT_FALSE (editor->hasProxies());
    EXPECT_EQ (proxiesInWindow(), 0);
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_EQ (editor->getSecondPanel().getBounds(), juce::Rectangle<int> (0, 50, 2664, 394));
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_FALSE (editor->getSecondPanel().isVisible());

    // Nothing of the old sequence comes back later.
    tessel::test::pumpFor (std::chrono::milliseconds (400));
    // After 400 ms any leftover timer would have fired, yet the one-panel layout stays.
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_EQ (editor->getSecondPanel().getY(), 50);
}

TEST_F (DoublePanel, ClosingTheWindowMidSlideEndsItQuietly)
{
    pressDoublePanelButton (true);
    ASSERT_TRUE (pumpUntil ([&] { return slide() != nullptr; }));
    // Stepping 100 ms into the slide leaves it half done when the editor is destroyed.
    editor->getAnimator().stepAllFrames (slide()->lastTimeMs + 100);

    editor.reset();
    tessel::test::pumpFor (std::chrono::milliseconds (300));
    // Once the destroyed editor's leftover messages have run, the hub must not hold
    // mouseOverEditor as true.
    EXPECT_FALSE ((bool) hub().getNonAutomatableParamValue (mouseOverEditor));
}
} // namespace
