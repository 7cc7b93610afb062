/*
 * Tests the settings window by opening it with openOver over a plain component that stands in for
 * the editor, and closing it as its owner would. The fixture keeps a SafePointer, which turns null
 * once the window is deleted by any path, and a counter that the close action bumps. Together
 * these tell closing by the window apart from removal by the owner. Helpers count settings windows
 * on the desktop and tooltip windows inside the panel. This lets the tests check that opening
 * twice leaves one window and that tooltips follow hintsVisible.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FFT_SettingsWindow.h>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;

// Settings windows on the desktop, however many there are.
int settingsWindowsOnDesktop()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        count += dynamic_cast<Tessel_FFT_SettingsWindow*> (desktop.getComponent (i)) != nullptr ? 1 : 0;

    return count;
}

int tooltipWindowsIn (const juce::Component& panel)
{
    int count = 0;

    for (auto* child : panel.getChildren())
        count += dynamic_cast<juce::TooltipWindow*> (child) != nullptr ? 1 : 0;

    return count;
}

// A stand-in for the plug-in window that the settings window centres over,
// and the owner's way of opening and closing it.
class FftSettingsWindowTest : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();

        if (! tessel::test::hasDisplay())
            GTEST_SKIP() << "needs a display";

        editor.setBounds (100, 80, 900, 600);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    void TearDown() override
    {
        open (false);
        editor.removeFromDesktop();
        GuiFixture::TearDown();
    }

    // Replaces any open window, as the menu bar does.
    void open (bool shouldOpen)
    {
        // Deleting through the SafePointer is a no-op when it is already null, and it does not run
        // the close action.
        delete window.getComponent();

        if (shouldOpen)
            window = Tessel_FFT_SettingsWindow::openOver (editor, hub(), juce::ModifierKeys::commandModifier,
                                                          juce::ModifierKeys::altModifier, [this] { ++closeActions; });
        drainMessages();
    }

    juce::Component editor;
    juce::Component::SafePointer<Tessel_FFT_SettingsWindow> window;
    int closeActions = 0;
};

TEST_F (FftSettingsWindowTest, OpeningTwiceLeavesOneWindowCentredOverTheEditor)
{
    // At scale 0.75 the panel is 0.75 × 720 by 200 = 540 by 150.
    hub().setNonAutomatableParamValue (nullptr, scaleFactor, 0.75);
    open (true);
    open (true);

    EXPECT_EQ (settingsWindowsOnDesktop(), 1);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "ZR Tessel Analyser Settings");
    EXPECT_EQ (window->panel.getBounds().withZeroOrigin(), juce::Rectangle<int> (540, 150));
    EXPECT_EQ (window->getContentComponent(), &window->panel);
    EXPECT_TRUE (window->isVisible());
    // Waited for, and the places printed if it never holds: on a loaded
    // shared display this once failed at once and never again.
    const auto centred = [this] { return window->getScreenBounds().getCentre().getDistanceFrom (editor.getScreenBounds().getCentre()) <= 1; };
    // Polls for up to two seconds, handling messages until the window is centred to within one
    // pixel.
    EXPECT_TRUE (tessel::test::pumpUntil (centred, std::chrono::seconds (2)))
        << window->getScreenBounds().toString() << " over " << editor.getScreenBounds().toString();
    EXPECT_EQ (closeActions, 0);
}

TEST_F (FftSettingsWindowTest, EscapeAloneClosesTheWindow)
{
    struct Case
    {
        const char* name;
        int modifiers;
        bool closes;
    };
    // Plain Escape comes last, so the window is still open for every case with a modifier.
    const Case cases[] {
        { "Shift", juce::ModifierKeys::shiftModifier, false },
        { "Ctrl", juce::ModifierKeys::ctrlModifier, false },
        { "Alt", juce::ModifierKeys::altModifier, false },
        { "plain", 0, true },
    };

    open (true);

    for (const auto& c : cases)
    {
        ASSERT_NE (window, nullptr) << c.name;
        // Escape with Shift, Ctrl or Alt is not handled and leaves the window open. Plain Escape
        // is handled, deletes the window and runs the close action once.
        const auto handled = window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, c.modifiers, 0));
        EXPECT_EQ (handled, c.closes) << c.name;
        EXPECT_EQ (window == nullptr, c.closes) << c.name;
        EXPECT_EQ (closeActions, c.closes ? 1 : 0) << c.name;
    }

    EXPECT_EQ (settingsWindowsOnDesktop(), 0);
}

TEST_F (FftSettingsWindowTest, CloseButtonRunsTheCloseActionOnceAndOtherKeysPass)
{
    open (true);
    // Keys other than Escape are passed on, not handled.
    EXPECT_FALSE (window->keyPressed (juce::KeyPress ('a')));

    // Closing through the close button deletes the window at once, so the SafePointer is null on
    // the next line.
    window->closeButtonPressed();
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (closeActions, 1);

    // Removed by its owner: the close action does not run.
    open (true);
    open (false);
    EXPECT_EQ (closeActions, 1);
    EXPECT_EQ (settingsWindowsOnDesktop(), 0);
}

TEST_F (FftSettingsWindowTest, KnobsTakeTheEditorsModifiersButResolutionFinesWithShift)
{
    open (true);
    auto& panel = window->panel;

    for (auto* knob : { &panel.resolutionSlider, &panel.speedSlider, &panel.slopeSlider, &panel.zoomSlider })
        EXPECT_EQ (knob->resetModifiers, juce::ModifierKeys::commandModifier);

    // Resolution uses Shift for fine steps even though Alt was passed in, while the other knobs
    // take the Alt that was given.
    EXPECT_EQ (panel.resolutionSlider.fineModifiers, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (panel.speedSlider.fineModifiers, juce::ModifierKeys::altModifier);
    EXPECT_EQ (panel.zoomSlider.fineModifiers, juce::ModifierKeys::altModifier);
}

TEST_F (FftSettingsWindowTest, TooltipsFollowHintsVisibleWithOneWindowAtMost)
{
    open (true);
    auto& panel = window->panel;
    EXPECT_EQ (tooltipWindowsIn (panel), 0);

    // Repeating true and false checks that an unchanged value adds no second tooltip window and
    // removes nothing twice.
    for (const bool on : { true, true, false, false, true })
    {
        hub().setNonAutomatableParamValue (nullptr, hintsVisible, on);
        EXPECT_EQ (tooltipWindowsIn (panel), on ? 1 : 0);
        EXPECT_EQ (panel.getTooltipWindow() != nullptr, on);
        EXPECT_EQ (panel.getTooltipLookAndFeel() != nullptr, on);
    }

    // The tooltip window draws with the panel's own tooltip look.
    EXPECT_EQ (&panel.getTooltipWindow()->getLookAndFeel(), panel.getTooltipLookAndFeel());
    // The slider carries the hint text, and its caption has none.
    EXPECT_EQ (panel.slopeSlider.getTooltip().substring (0, 12), "TILT SLIDER ");
    EXPECT_TRUE (panel.slopeSlider.caption.getTooltip().isEmpty());
}
} // namespace
