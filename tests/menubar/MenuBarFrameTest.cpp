/*
 * Tests the bare main-menu frame on its own, without an editor or hub. Its snapshot arrows move an
 * index clamped to 0..31, show it one-based and report every click through onSnapshotChange, while
 * setSnapshotIndex clamps without reporting. Its buttons can be clicked with no handlers attached,
 * and the snapshot label forwards clicks once onSnapshotLabelClick is set. The tests also check
 * the layout at the editor's 2664 px width, and that colours stay at the MainMenuColours defaults
 * until a ZrLookAndFeel is attached.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
using Frame = juce::ZrMainMenu;

TEST (MenuBarFrame, ArrowsStopAtTheEndsAndStillReport)
{
    Frame frame;
    // A fresh frame shows no number until an index is set.
    EXPECT_TRUE (frame.snapshotNumberLabel.getButtonText().isEmpty());

    std::vector<int> reported;
    frame.onSnapshotChange = [&] (int index) { reported.push_back (index); };

    struct Step
    {
        int start;
        bool next;
        int expected;
    };

    // Each step is start index, which arrow, reported index. At 0 "previous" and at 31 "next"
    // leave the index unchanged, yet the callback still fires with it. From 4, "next" reports 5
    // and the label shows "6".
    for (const auto& s : { Step { 0, false, 0 }, Step { 31, true, 31 }, Step { 4, true, 5 }, Step { 4, false, 3 } })
    {
        frame.setSnapshotIndex (s.start);
        // Cleared after setSnapshotIndex so that only the click's report is compared.
        reported.clear();
        (s.next ? frame.nextSnapshotButton : frame.previousSnapshotButton).onClick();
        EXPECT_EQ (reported, std::vector<int> { s.expected }) << s.start << s.next;
        EXPECT_EQ (frame.snapshotNumberLabel.getButtonText(), juce::String (s.expected + 1));
    }

    // Shown from elsewhere: clamped, never reported.
    reported.clear();
    // 40 clamps to index 31, which is shown as "32".
    frame.setSnapshotIndex (40);
    EXPECT_EQ (frame.snapshotNumberLabel.getButtonText(), "32");
    EXPECT_TRUE (reported.empty());
}

TEST (MenuBarFrame, BareFrameButtonsDoNothingAndLabelCallsBack)
{
    Frame frame;
    // Called directly on a frame with no handlers, so the frame must supply callable defaults for
    // these to return.
    frame.getButton (Frame::menuButton).onClick();
    frame.getButton (Frame::usbButton).onClick();
    frame.snapshotLabel.onClick();

    int clicks = 0;
    // The handler is set after the first label click, so only the second click counts.
    frame.onSnapshotLabelClick = [&] { ++clicks; };
    frame.snapshotLabel.onClick();
    EXPECT_EQ (clicks, 1);
}

TEST (MenuBarFrame, LayoutAtTheEditorSize)
{
    Frame frame;
    frame.setSize (2664, 50);

    EXPECT_EQ (frame.getButton (Frame::menuButton).getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    EXPECT_EQ (frame.getButton (Frame::usbButton).getBounds(), juce::Rectangle<int> (2604, 0, 50, 50));

    // undo, redo, gap 40, label, arrow, number, arrow, gap 40, Copy, Paste, gap 40, Reset
    auto& undo = frame.getButton (Frame::undoButton);
    // Redo follows undo's 50 px. The label sits 140 px after undo: 50 for undo, 50 for redo and a
    // 40 px gap.
    EXPECT_EQ (frame.getButton (Frame::redoButton).getX(), undo.getX() + 50);
    EXPECT_EQ (frame.snapshotLabel.getX(), undo.getX() + 140);
    EXPECT_EQ (frame.previousSnapshotButton.getX(), frame.snapshotLabel.getRight());
    EXPECT_EQ (frame.getButton (Frame::copyButton).getX(), frame.nextSnapshotButton.getRight() + 40);
    EXPECT_EQ (frame.getButton (Frame::resetButton).getX(), frame.getButton (Frame::pasteButton).getRight() + 40);
    // Label width is its content width at a 30 px height plus 20 px of padding.
    EXPECT_EQ (frame.snapshotLabel.getWidth(), frame.snapshotLabel.getContentWidthForHeight (30.0f) + 20);

    // A bar narrower than the group cuts it on the left; the edges stay.
    frame.setSize (300, 50);
    // At 300 px the menu button stays at 0 and USB stays 60 px from the right edge (300 - 60 =
    // 240). Only the centre group runs past the left edge.
    EXPECT_LT (undo.getX(), 0);
    EXPECT_EQ (frame.getButton (Frame::usbButton).getX(), 240);
}

TEST (MenuBarFrame, ColoursComeFromAZrLookOnly)
{
    Frame frame;
    const juce::MainMenuColours defaults;
    EXPECT_EQ (frame.getButton (Frame::copyButton).normalColour, defaults.normal);
    EXPECT_EQ (frame.getButton (Frame::copyButton).toggledOnColour, defaults.toggledOn);

    juce::ZrLookAndFeel look;
    look.mainMenuColours.normal = juce::Colours::green;
    look.mainMenuColours.highlight = juce::Colours::blue;
    // Attaching the look pushes its colours into the label and the buttons at once.
    frame.setLookAndFeel (&look);
    EXPECT_EQ (frame.snapshotLabel.normalColour, juce::Colours::green);
    EXPECT_EQ (frame.getButton (Frame::copyButton).normalColour, juce::Colours::green);

    frame.getUsbButton().setConnected (true);
    // A connected USB button takes the highlight colour.
    EXPECT_EQ (frame.getUsbButton().getStateColour(), juce::Colours::blue);
    // Detached before `look`, declared after the frame, is destroyed first.
    frame.setLookAndFeel (nullptr);
}
} // namespace
