/*
 * Tests the snapshot strip at three levels. SnapshotNumber buttons draw a two-digit number by
 * lighting segment outlines over a background of all segments. ZrSnapshots lays its buttons out in
 * rows of 16, scaled from the bar size, and reports clicks through onSnapshotSelected.
 * ZrSnapshotsAnimated slides the strip up and down on the desktop ComponentAnimator, with a timed
 * wait before opening and after closing. It reports only the closed and opening transitions
 * through onStateChanged.
 */
#include <gtest/gtest.h>

#include <gui/GuiFixture.h>
#include <support/MessageThread.h>

#include <set>

namespace
{
using Number = juce::ZrSnapshots::SnapshotNumber;
using Panel = juce::ZrSnapshotsAnimated;

// Where segment k of a cell (0 tens, 1 units) surely is: inside its outline.
juce::Point<float> insideSegment (int cell, int k)
{
    // The outline is in the tens cell's coordinates, and the units cell lies one cellWidth to its
    // right.
    const auto outline = juce::SnapshotSegments::segment (k);
    const auto cellWidth = 19.698f - 9.304f;
    auto centre = outline.getBounds().getCentre();

    // The slanted bars' box centres can fall outside; walk to a point inside.
    if (! outline.contains (centre))
    {
        // Starts at the path's first point and walks toward the box centre in 5% steps, keeping
        // the first point found inside the outline.
        juce::Path::Iterator it (outline);
        it.next();
        const juce::Point<float> corner { it.x1, it.y1 };
        for (float t = 0.05f; t < 1.0f && ! outline.contains (centre); t += 0.05f)
            centre = corner + (outline.getBounds().getCentre() - corner) * t;
    }

    // Moves the point into the requested cell.
    return centre.translated ((float) cell * cellWidth, 0.0f);
}

struct LitCase
{
    int number;
    std::set<int> tens, units;
};

TEST (SnapshotsBar, LitSegmentsShowTheNumberWithALeadingZero)
{
    // Zero lights segments 0 to 7. So 1 shows as "01", with zero in the tens cell, and 10 shows as
    // "10".
    const std::set<int> zero { 0, 1, 2, 3, 4, 5, 6, 7 };
    const LitCase cases[] {
        { 1, zero, { 0, 10, 11, 4, 5 } },
        { 9, zero, { 0, 1, 2, 3, 4, 5, 7, 8, 9 } },
        { 10, { 0, 10, 11, 4, 5 }, zero },
        { 32, { 0, 1, 2, 9, 3, 4, 5 }, { 0, 1, 2, 9, 8, 6, 5, 4 } },
    };

    for (const auto& c : cases)
    {
        Number button (c.number);
        EXPECT_EQ (button.getName(), "SnapButton_" + juce::String (c.number));

        for (int cell = 0; cell < 2; ++cell)
            for (int k = 0; k < juce::SnapshotSegments::numSegments; ++k)
            {
                const auto& expected = cell == 0 ? c.tens : c.units;
                const auto at = insideSegment (cell, k);
                // Every segment is checked both ways: it is lit exactly when listed, and it is
                // always covered by the background.
                EXPECT_EQ (button.getLitPath().contains (at), expected.count (k) == 1)
                    << c.number << " cell " << cell << " segment " << k;
                EXPECT_TRUE (button.getBackgroundPath().contains (at)) << cell << " " << k;
            }
    }
}

TEST (SnapshotsBar, LayoutAtTheEditorSize)
{
    juce::ZrSnapshots bar;
    bar.setSize (2664, 180);

    for (int k = 0; k < juce::ZrSnapshots::numButtons; ++k)
    {
        auto& b = bar.getButton (k);
        // Unit 20 at this size gives 120 x 80 buttons. 16 x 120 = 1920 leaves 744, so the grid
        // starts at 372. Button 17 sits at (492, 90). The number area is inset 10 px on each side,
        // giving 100 x 60.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (372 + (k % 16) * 120, 10 + (k / 16) * 80, 120, 80)) << k;
        EXPECT_EQ (b.getNumberArea(), juce::Rectangle<float> (10, 10, 100, 60)) << k;
    }

    // The digits are 0.7667 of the area's height and centred in it.
    const auto& b = bar.getButton (0);
    const auto digits = b.getBackgroundPath().getBounds().transformedBy (b.getDigitTransform());
    // 46 is 0.7667 of the area's 60 px height. The area spans x 10..110 and y 10..70, so its
    // centre is (60, 40).
    EXPECT_NEAR (digits.getHeight(), 46.0f, 0.01f);
    EXPECT_NEAR (digits.getCentreX(), 60.0f, 0.01f);
    EXPECT_NEAR (digits.getCentreY(), 40.0f, 0.01f);
}

TEST (SnapshotsBar, TallBarTakesItsUnitFromTheWidth)
{
    juce::ZrSnapshots bar;
    bar.setSize (970, 400); // unit 10: buttons 60 x 40, centred vertically

    // 16 x 60 = 960 leaves 10 px, split 5 a side. Two 40 px rows leave 320 px of height, hence y
    // 160. Button 31 is at 5 + 15 x 60 = 905 in the second row (160 + 40 = 200).
    EXPECT_EQ (bar.getButton (0).getBounds(), juce::Rectangle<int> (5, 160, 60, 40));
    EXPECT_EQ (bar.getButton (31).getBounds(), juce::Rectangle<int> (905, 200, 60, 40));
    EXPECT_EQ (bar.getButton (0).getNumberArea(), juce::Rectangle<float> (5, 5, 50, 30));
}

TEST (SnapshotsBar, ClicksSelectAndTheSelectedOneCallsBackAgain)
{
    juce::ZrSnapshots bar;
    bar.setSize (2664, 180);
    std::vector<int> selected;
    bar.onSnapshotSelected = [&] (int k) { selected.push_back (k); };

    // triggerClick posts its click asynchronously, hence the drain. Re-clicking 4 calls back
    // again, and only the last button clicked stays toggled.
    bar.getButton (4).triggerClick();
    bar.getButton (4).triggerClick();
    bar.getButton (31).triggerClick();
    tessel::test::drainMessages();

    EXPECT_EQ (selected, (std::vector<int> { 4, 4, 31 }));
    EXPECT_TRUE (bar.getButton (31).getToggleState());
    EXPECT_FALSE (bar.getButton (4).getToggleState());
}

TEST (SnapshotsBar, ButtonLooksOnlyFollowTheToggleState)
{
    juce::ZrSnapshots bar;
    bar.setSize (2664, 180);
    auto& b = bar.getButton (0);
    // Renders the button and its children at scale 1.
    const auto render = [&] { return b.createComponentSnapshot (b.getLocalBounds(), true, 1.0f); };

    const auto off = render();
    tessel::test::SyntheticMouse mouse (b);
    mouse.enter ({ 60, 40 });
    mouse.press ({ 60, 40 });
    const auto pressed = render();
    b.setToggleState (true, juce::dontSendNotification);
    const auto on = render();

    // The cell is dark and opaque; around it the bar shows through.
    EXPECT_EQ (off.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_TRUE (tessel::test::regionHasColour (off, { 13, 40, 5, 10 }, juce::Colour (0xff111111), 20));
    // Segment 11 of the units cell. Pressing alone must not change it; toggling lights it, and
    // untoggled it shows the lit colour at brightness 0.4.
    const auto litPoint = insideSegment (1, 11).transformedBy (b.getDigitTransform()).roundToInt();
    EXPECT_EQ (pressed.getPixelAt (litPoint.x, litPoint.y), off.getPixelAt (litPoint.x, litPoint.y));
    EXPECT_LT (tessel::test::colourDistance (on.getPixelAt (litPoint.x, litPoint.y), juce::Colour (0xfff32426)), 40);
    EXPECT_LT (tessel::test::colourDistance (off.getPixelAt (litPoint.x, litPoint.y),
                                             juce::Colour (0xfff32426).withBrightness (0.4f)),
               40);
}

//==============================================================================
// The slide runs on the shared component animator, stepped by its timer.
class SnapshotsSlide : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.setSize (2664, 180);
        // Logs each reported state with the time it was reported.
        panel.onStateChanged = [this] { changes.push_back ({ panel.getState(), now() }); };
    }

    void TearDown() override
    {
        // Opens instantly so that no slide or wait outlives the test.
        panel.setShouldBeOpened (true, false);
        tessel::test::drainMessages();
    }

    static double now() { return juce::Time::getMillisecondCounterHiRes(); }

    bool waitForState (int state, std::chrono::milliseconds timeout = std::chrono::milliseconds (3000))
    {
        return tessel::test::pumpUntil ([&] { return panel.getState() == state; }, timeout);
    }

    int barY() { return panel.getSnapshots().getY(); }

    // Until neither a slide nor a wait is left, and the animator's last
    // message has arrived.
    void settle()
    {
        // Waits until the animator is done with the strip and the panel's timer has stopped, then
        // drains the animator's final message.
        ASSERT_TRUE (tessel::test::pumpUntil ([&] {
            return ! juce::Desktop::getInstance().getAnimator().isAnimating (&panel.getSnapshots())
                   && ! panel.isTimerRunning();
        }));
        tessel::test::drainMessages();
    }

    Panel panel;
    std::vector<std::pair<int, double>> changes;
};

TEST_F (SnapshotsSlide, ClosingThenOpeningFromRest)
{
    const auto start = now();
    // Closing starts with a 350 ms slide. Nothing is reported yet; "closed" comes only after the
    // slide and its wait.
    panel.setShouldBeOpened (false, true);
    EXPECT_EQ (panel.getState(), Panel::closing);
    EXPECT_EQ (panel.getLastSlideMs(), 350);
    EXPECT_TRUE (changes.empty());

    ASSERT_TRUE (waitForState (Panel::closed));
    // 350 ms of slide, then 100 ms of wait, before the window may shrink.
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_GE (changes[0].second - start, 400.0);
    EXPECT_FALSE (panel.getSnapshots().isVisible());
    // Once closed, the strip is hidden and sits its full 180 px height above the panel.
    EXPECT_EQ (barY(), -180);

    const auto opened = now();
    panel.setShouldBeOpened (true, true);
    // The window grows first, while the bar waits.
    ASSERT_EQ (changes.size(), 2u);
    // "opening" is reported at once and the strip is made visible before its wait and slide.
    EXPECT_EQ (changes[1].first, Panel::opening);
    EXPECT_TRUE (panel.getSnapshots().isVisible());

    ASSERT_TRUE (waitForState (Panel::open));
    // 200 ms of wait and a 350 ms slide (the animator may end its last step early).
    EXPECT_GE (now() - opened, 500.0);
    EXPECT_EQ (barY(), 0);
    // Reaching "open" reports nothing further.
    EXPECT_EQ (changes.size(), 2u);
}

TEST_F (SnapshotsSlide, ClosingWhileTheOpeningWaitsClosesAtOnce)
{
    // Closed instantly, then an animated open leaves the panel in its opening wait.
    panel.setShouldBeOpened (false, false);
    panel.setShouldBeOpened (true, true);
    ASSERT_EQ (panel.getState(), Panel::opening);

    panel.setShouldBeOpened (false, true);
    // A close during that wait skips the slide: the panel is closed and hidden at once.
    EXPECT_EQ (panel.getState(), Panel::closed);
    EXPECT_FALSE (panel.getSnapshots().isVisible());
    EXPECT_EQ (changes.back().first, Panel::closed);
}

// A reversal takes the time of the way it still has to go.
struct ReversalCase
{
    const char* name;
    float travelledPart; // of the closing slide, when reversed
};

TEST_F (SnapshotsSlide, ReversedClosingTakesTheTimeOfItsWayBack)
{
    for (const auto& c : { ReversalCase { "early", 0.1f }, ReversalCase { "late", 0.85f } })
    {
        // Each case starts open, without a slide.
        panel.setShouldBeOpened (true, false);
        panel.setShouldBeOpened (false, true);
        // Waits until the strip has risen at least this fraction of its 180 px.
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return barY() <= -c.travelledPart * 180.0f; })) << c.name;

        panel.setShouldBeOpened (true, true);
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return panel.getState() == Panel::opening; })) << c.name;

        // The bar may have moved on a little before the animator stopped it.
        const auto shownWay = (float) -barY() / 180.0f;
        // The return slide lasts for the distance already travelled. Reversing at 0.85 takes about
        // 0.85 x 350 = 297.5 ms.
        EXPECT_NEAR (panel.getLastSlideMs(), shownWay * 350.0f, 1.0f) << c.name;
        EXPECT_GE (shownWay, c.travelledPart) << c.name;

        ASSERT_TRUE (waitForState (Panel::open)) << c.name;
        EXPECT_EQ (barY(), 0) << c.name;
    }
}

TEST_F (SnapshotsSlide, ReversedOpeningTakesTheTimeOfItsWayBack)
{
    panel.setShouldBeOpened (false, false);
    panel.setShouldBeOpened (true, true);
    // -120 means a third of the strip (60 of 180 px) has come down.
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return barY() >= -120; }));

    panel.setShouldBeOpened (false, true);
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return panel.getState() == Panel::closing; }));
    // The remaining way is what is already shown. At barY -100 that is 80 / 180 of 350 ms, about
    // 156 ms.
    const auto remaining = (180.0f + (float) barY()) / 180.0f;
    EXPECT_NEAR (panel.getLastSlideMs(), remaining * 350.0f, 1.0f);

    ASSERT_TRUE (waitForState (Panel::closed));
    EXPECT_FALSE (panel.getSnapshots().isVisible());
}

TEST_F (SnapshotsSlide, RequestWithoutSlideCancelsARunningSlide)
{
    struct Case
    {
        bool slideOpen, requestOpen;
    };

    for (const auto& c : { Case { false, true }, Case { true, false } })
    {
        // First jumps instantly to the side opposite the slide.
        panel.setShouldBeOpened (c.slideOpen == false, false);
        panel.setShouldBeOpened (c.slideOpen, true);

        // Into the slide itself (an opening waits first).
        ASSERT_TRUE (tessel::test::pumpUntil ([&] {
            return juce::Desktop::getInstance().getAnimator().isAnimating (&panel.getSnapshots());
        }));

        panel.setShouldBeOpened (c.requestOpen, false);
        // A request without a slide takes effect immediately.
        EXPECT_EQ (panel.getState(), c.requestOpen ? Panel::open : Panel::closed);

        // Once everything has run out, the request still holds.
        settle();
        EXPECT_EQ (panel.getState(), c.requestOpen ? Panel::open : Panel::closed);
        EXPECT_EQ (barY(), c.requestOpen ? 0 : -180);
        EXPECT_EQ (panel.getSnapshots().isVisible(), c.requestOpen);
    }
}

TEST_F (SnapshotsSlide, RequestWithoutSlideCancelsTheWait)
{
    panel.setShouldBeOpened (false, false);
    panel.setShouldBeOpened (true, true);
    ASSERT_EQ (panel.getState(), Panel::opening);

    // Cancels the opening wait. The settled state must still be closed, with the strip up.
    panel.setShouldBeOpened (false, false);
    settle();
    EXPECT_EQ (panel.getState(), Panel::closed);
    EXPECT_EQ (barY(), -180);
}
} // namespace
