/*
 * Tests the vertical-blank component animator by driving frames from a fixed clock instead of the
 * display. animateComponent creates or reuses a task per component and posts an AnimStart action
 * message. stepAllFrames moves the component, or a proxy standing in for it, along an ease-in-out
 * curve until the task stops running. removeFinishedTasks, the reaping step, then runs the end
 * callback and posts AnimEnd. One desktop test checks the same sequence with real timing.
 */
#include "GuiFixture.h"

#include <support/MessageThread.h>

namespace
{
using namespace tessel::test;
using Animator = juce::ZrVBlankComponentAnimator;

// Collects the action messages the animator posts, in the order they are delivered.
struct MessageLog : juce::ActionListener
{
    void actionListenerCallback (const juce::String& message) override { messages.add (message); }
    juce::StringArray messages;
};

// Frames are stepped with a clock of the test's own, so no display is
// needed and timing is exact.
class ComponentAnimator : public ::testing::Test
{
protected:
    // Each test starts with a 100×50 panel at the origin of a 400×300 parent, with the log already
    // listening.
    void SetUp() override
    {
        parent.setBounds (0, 0, 400, 300);
        panel.setName ("Panel");
        panel.setBounds (0, 0, 100, 50);
        parent.addAndMakeVisible (panel);
        animator.addActionListener (&log);
    }

    void TearDown() override
    {
        // Outstanding tasks are cancelled before the listener goes, so pending messages from this
        // test are drained rather than left for the next one.
        animator.cancelAllAnimations();
        animator.removeActionListener (&log);
        drainMessages();
    }

    // Starts the task's clock at `start` so later frames are exact.
    void animate (juce::Rectangle<int> to, float alpha, int ms, bool proxy = false,
                  std::function<void()> onStart = {}, std::function<void()> onEnd = {})
    {
        animator.animateComponent (&panel, &to, alpha, ms, proxy, 0.0, 0.0, std::move (onStart), std::move (onEnd));
        // The task's clock is overwritten right after creation, so every frame time passed to
        // frameAt is measured from the same start.
        animator.findTaskFor (&panel)->lastTimeMs = start;
    }

    void frameAt (juce::uint32 ms) { animator.stepAllFrames (start + ms); }

    // What the 100 ms reaping timer does, then the posted messages arrive.
    void reap()
    {
        animator.removeFinishedTasks();
        drainMessages();
    }

    // Frame times are offsets from this arbitrary non-zero clock value.
    static constexpr juce::uint32 start = 5000;
    juce::Component parent, panel;
    Animator animator;
    MessageLog log;
};

TEST_F (ComponentAnimator, SlideStartsAndEndsSlowlyAndIsHalfWayAtHalfTime)
{
    animate ({ 200, 0, 100, 50 }, 1.0f, 250);

    frameAt (62); // a quarter of the time: 2t^2 = 1/8 of the way
    EXPECT_EQ (panel.getX(), 25);
    frameAt (125);
    EXPECT_EQ (panel.getX(), 100);
    // The curve mirrors the first half: at 188 of 250 ms it is 1 − 2(0.248)² ≈ 0.877 of the way,
    // so 175 of 200 pixels.
    frameAt (188);
    EXPECT_EQ (panel.getX(), 175);
    frameAt (250);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (200, 0, 100, 50));
    // The finished task stays registered with running false until it is reaped.
    EXPECT_FALSE (animator.findTaskFor (&panel)->running);
}

TEST_F (ComponentAnimator, FadesAlongTheSameCurve)
{
    animate (panel.getBounds(), 0.0f, 100);
    frameAt (50);
    // Alpha follows the same curve, so it is half-faded at half time.
    EXPECT_NEAR (panel.getAlpha(), 0.5f, 0.01f);
    frameAt (100);
    EXPECT_EQ (panel.getAlpha(), 0.0f);
}

TEST_F (ComponentAnimator, ZeroDurationFinishesOnTheFirstFrameAMillisecondLater)
{
    animate ({ 40, 40, 100, 50 }, 1.0f, 0);
    // A frame at the task's own start time does nothing. Finishing needs elapsed time, even when
    // the duration is zero.
    frameAt (0);
    EXPECT_TRUE (animator.findTaskFor (&panel)->running);
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (0, 0));

    frameAt (1);
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (40, 40));
    EXPECT_FALSE (animator.findTaskFor (&panel)->running);
}

TEST_F (ComponentAnimator, NothingToDoFinishesAtOnceAndEndsAtTheNextReap)
{
    int ends = 0;
    // Target bounds and alpha equal the current ones, so the first frame finishes the task. The
    // end callback and AnimEnd are only checked after the reap.
    animate (panel.getBounds(), 1.0f, 250, false, {}, [&] { ++ends; });
    frameAt (16);
    EXPECT_FALSE (animator.findTaskFor (&panel)->running);

    reap();
    EXPECT_EQ (ends, 1);
    EXPECT_EQ (animator.findTaskFor (&panel), nullptr);
    // Each message carries the component's name after the prefix.
    EXPECT_EQ (log.messages, juce::StringArray ({ "AnimStart: Panel", "AnimEnd: Panel" }));
}

TEST_F (ComponentAnimator, UnfinishedTasksAreNotReaped)
{
    animate ({ 200, 0, 100, 50 }, 1.0f, 250);
    // At 100 of 250 ms the task is still running, so reaping must leave it and post no AnimEnd.
    frameAt (100);
    reap();
    EXPECT_NE (animator.findTaskFor (&panel), nullptr);
    EXPECT_EQ (log.messages, juce::StringArray ({ "AnimStart: Panel" }));
}

TEST_F (ComponentAnimator, AnimatingAgainKeepsTheTaskAndOnlyTheLastEndCallback)
{
    juce::StringArray calls;
    animate (
        { 200, 0, 100, 50 }, 1.0f, 250, false, [&] { calls.add ("start 1"); }, [&] { calls.add ("end 1"); });
    frameAt (125);
    // Restarting on a running task reuses it. The new onStart is not called, and the first end
    // callback is replaced. animate resets the clock, so the next frames count from the restart.
    animate (
        { 0, 100, 100, 50 }, 1.0f, 100, false, [&] { calls.add ("start 2"); }, [&] { calls.add ("end 2"); });

    // The second animation starts from where the first one stood.
    frameAt (50);
    // The first slide had reached (100, 0). Halfway to (0, 100) is (50, 50).
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (50, 50, 100, 50));
    frameAt (100);
    reap();

    EXPECT_EQ (calls, juce::StringArray ({ "start 1", "end 2" }));
    EXPECT_EQ (log.messages, juce::StringArray ({ "AnimStart: Panel", "AnimEnd: Panel" }));
}

TEST_F (ComponentAnimator, ProxyMovesInsteadOfTheComponent)
{
    animate ({ 200, 0, 100, 50 }, 1.0f, 100, true);

    EXPECT_FALSE (panel.isVisible());
    ASSERT_EQ (parent.getNumChildComponents(), 2);
    auto* proxy = parent.getChildComponent (0);
    EXPECT_TRUE (proxy->isVisible());
    EXPECT_EQ (proxy->getBounds(), panel.getBounds());

    frameAt (50);
    EXPECT_EQ (proxy->getX(), 100);
    EXPECT_EQ (panel.getX(), 0);

    // On the last frame the panel takes the target bounds and is shown again, and the proxy is
    // removed.
    frameAt (100);
    EXPECT_EQ (panel.getX(), 200);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (parent.getNumChildComponents(), 1);
}

TEST_F (ComponentAnimator, ProxiedFadeToZeroLeavesTheComponentHidden)
{
    // A proxied fade to zero alpha does not bring the panel back into view when it finishes.
    animate (panel.getBounds(), 0.0f, 100, true);
    frameAt (100);
    reap();
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (parent.getNumChildComponents(), 1);
}

TEST_F (ComponentAnimator, CancelRestoresCallsEveryEndAndSendsNothing)
{
    juce::Component other;
    other.setName ("Other");
    other.setBounds (0, 100, 50, 50);
    parent.addAndMakeVisible (other);

    juce::StringArray ends;
    // Two tasks are set up: the panel with a proxy, the other component moving itself from x 0 to
    // 300.
    animate ({ 200, 0, 100, 50 }, 1.0f, 100, true, {}, [&] { ends.add ("panel"); });
    const juce::Rectangle<int> away (300, 100, 50, 50);
    animator.animateComponent (&other, &away, 1.0f, 100, false, 0.0, 0.0, {}, [&] { ends.add ("other"); });
    animator.findTaskFor (&other)->lastTimeMs = start;
    frameAt (50);
    // Messages from the start are delivered and cleared, so only what cancelling posts is checked.
    drainMessages();
    log.messages.clear();

    animator.cancelAllAnimations();
    drainMessages();

    // The last task goes first; the proxied panel is back where it began,
    // the other stays where the last frame put it.
    EXPECT_EQ (ends, juce::StringArray ({ "other", "panel" }));
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 100, 50));
    // Halfway to 300 is 150, where the frame at 50 ms left it. Two children remain because the
    // panel's proxy is gone.
    EXPECT_EQ (other.getX(), 150);
    EXPECT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_TRUE (log.messages.isEmpty());
    EXPECT_EQ (animator.findTaskFor (&panel), nullptr);
}

TEST_F (ComponentAnimator, ADeletedComponentEndsItsTaskQuietly)
{
    // A component deleted mid-animation with a proxy.
    auto doomed = std::make_unique<juce::Component> ("Doomed");
    parent.addAndMakeVisible (*doomed);
    const juce::Rectangle<int> to (50, 50, 10, 10);
    animator.animateComponent (doomed.get(), &to, 1.0f, 100, true, 0.0, 0.0, {}, {});
    animator.findTaskFor (doomed.get())->lastTimeMs = start;
    frameAt (20);

    doomed.reset();
    reap();

    // After deletion the end message has an empty name, and reaping removes the proxy, leaving
    // only the fixture's panel.
    EXPECT_EQ (log.messages, juce::StringArray ({ "AnimStart: Doomed", "AnimEnd: " }));
    EXPECT_EQ (parent.getNumChildComponents(), 1);
}

TEST_F (ComponentAnimator, ANullComponentIsIgnored)
{
    // The by-value target overload with a null component posts nothing.
    animator.animateComponent (nullptr, juce::Rectangle<int> (1, 1, 1, 1), 1.0f, 10, false, 0.0, 0.0);
    drainMessages();
    EXPECT_TRUE (log.messages.isEmpty());
}

// The one case that needs a real window: the display refresh drives the
// slide, and the reaping timer posts its end.
TEST (ComponentAnimatorOnDesktop, SlideOnAWindowEndsAndPostsItsEnd)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display (runs under Xvfb)";

    juce::Component window;
    window.setBounds (100, 100, 300, 200);
    // Under Xvfb there is no window manager; a window without a title bar
    // makes JUCE set a window-manager property that does not exist there.
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);

    juce::Component panel ("Slide");
    panel.setBounds (0, 0, 100, 50);
    window.addAndMakeVisible (panel);

    Animator animator;
    MessageLog log;
    animator.addActionListener (&log);
    bool ended = false;
    const juce::Rectangle<int> to (180, 120, 100, 50);
    // Real timing is used here, so the task's clock is not reset. pumpUntil gives the display and
    // the reaping timer up to five seconds to post the end.
    animator.animateComponent (&panel, &to, 1.0f, 150, true, 0.0, 0.0, {}, [&] { ended = true; });

    EXPECT_TRUE (pumpUntil ([&] { return log.messages.contains ("AnimEnd: Slide"); }, std::chrono::seconds (5)));
    EXPECT_TRUE (ended);
    EXPECT_EQ (panel.getBounds(), to);
    EXPECT_TRUE (panel.isVisible());
    // AnimStart must be the first message logged.
    EXPECT_EQ (log.messages.indexOf ("AnimStart: Slide"), 0);
    animator.removeActionListener (&log);
}
} // namespace
