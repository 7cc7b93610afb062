/*
 * Opens the real plug-in editor on the desktop and drives the analyser settings window through its
 * menu bar button or through writes to the hub's analyserSettingsWindowOpen setting.
 * settingsWindowOnDesktop scans every desktop component to find the window and count how many
 * exist. The button state, the setting and the window's presence must agree after every step. The
 * tests also check that closing the editor takes the window with it.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FFT_SettingsWindow.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;

// Returns the last settings window found, or nullptr if there is none, and writes the count when
// asked, so duplicates can be detected.
Tessel_FFT_SettingsWindow* settingsWindowOnDesktop (int* count = nullptr)
{
    Tessel_FFT_SettingsWindow* found = nullptr;
    int n = 0;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        if (auto* w = dynamic_cast<Tessel_FFT_SettingsWindow*> (desktop.getComponent (i)))
        {
            found = w;
            ++n;
        }
    }

    if (count != nullptr)
        *count = n;

    return found;
}

// The settings window as the menu bar opens and closes it, in a plug-in
// window on the (Xvfb) desktop.
class FftSettingsFromMenuBarTest : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();

        if (! tessel::test::hasDisplay())
            GTEST_SKIP() << "needs a display";

        openEditor();
    }

    // The editor goes first, and its queued messages are handled before the fixture tears down the
    // hub it uses.
    void TearDown() override
    {
        editor.reset();
        drainMessages();
        GuiFixture::TearDown();
    }

    void openEditor()
    {
        editor = std::make_unique<TesselAudioProcessorEditor> (*instance, hub());
        editor->addToDesktop (0);
        editor->setVisible (true);
        drainMessages();
    }

    juce::Button& settingsButton() { return editor->getMenuBar().getAnalyserSettingsButton(); }

    void click (juce::Button& button)
    {
        // triggerClick posts its click through the message queue, so nothing happens until the
        // queue is drained.
        button.triggerClick();
        drainMessages();
    }

    bool windowOpenSetting() { return (bool) hub().getNonAutomatableParamValue (analyserSettingsWindowOpen); }

    std::unique_ptr<TesselAudioProcessorEditor> editor;
};

TEST_F (FftSettingsFromMenuBarTest, ButtonOpensAndEscapeClosesClearingTheSetting)
{
    click (settingsButton());
    int count = 0;
    auto* window = settingsWindowOnDesktop (&count);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (count, 1);
    EXPECT_TRUE (windowOpenSetting());
    // The window must be centred over the editor to within one pixel.
    EXPECT_LE (window->getScreenBounds().getCentre().getDistanceFrom (editor->getScreenBounds().getCentre()), 1);

    // The knobs take the editor's modifier sets.
    EXPECT_EQ (window->panel.speedSlider.resetModifiers, editor->getMenuBar().knobResetModifiers);
    EXPECT_EQ (window->panel.speedSlider.fineModifiers, editor->getMenuBar().knobFineModifiers);

    // Escape is handled synchronously: it returns true, and the window, the setting and the button
    // toggle are all gone by the next line.
    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (settingsWindowOnDesktop(), nullptr);
    EXPECT_FALSE (windowOpenSetting());
    EXPECT_FALSE (settingsButton().getToggleState());
}

TEST_F (FftSettingsFromMenuBarTest, ButtonOffRemovesTheWindowWithoutItsCloseAction)
{
    click (settingsButton());
    ASSERT_NE (settingsWindowOnDesktop(), nullptr);

    // A second click turns the button off, which removes the window and clears the setting.
    click (settingsButton());
    EXPECT_EQ (settingsWindowOnDesktop(), nullptr);
    EXPECT_FALSE (windowOpenSetting());
    EXPECT_FALSE (settingsButton().getToggleState());
}

TEST_F (FftSettingsFromMenuBarTest, AnotherWriterOpensAndClosesIt)
{
    // A nullptr source stands for a writer other than the menu bar, and the window appears once
    // the queue is drained.
    hub().setNonAutomatableParamValue (nullptr, analyserSettingsWindowOpen, true);
    drainMessages();
    EXPECT_NE (settingsWindowOnDesktop(), nullptr);
    EXPECT_TRUE (settingsButton().getToggleState());

    // Written again while open: the old window makes way for one new window.
    hub().setNonAutomatableParamValue (nullptr, analyserSettingsWindowOpen, true);
    int count = 0;
    settingsWindowOnDesktop (&count);
    EXPECT_EQ (count, 1);

    // Clearing the setting also removes the window and releases the button without draining the
    // queue.
    hub().setNonAutomatableParamValue (nullptr, analyserSettingsWindowOpen, false);
    EXPECT_EQ (settingsWindowOnDesktop(), nullptr);
    EXPECT_FALSE (settingsButton().getToggleState());
}

TEST_F (FftSettingsFromMenuBarTest, ClosingTheEditorRemovesTheWindowAndClearsTheSetting)
{
    click (settingsButton());
    ASSERT_NE (settingsWindowOnDesktop(), nullptr);

    // The flag goes with the window: left on, it would claim a window that
    // no longer exists.
    editor.reset();
    EXPECT_EQ (settingsWindowOnDesktop(), nullptr);
    EXPECT_FALSE (windowOpenSetting());

    // A new window starts with its button off and no settings window.
    openEditor();
    EXPECT_FALSE (settingsButton().getToggleState());
    EXPECT_EQ (settingsWindowOnDesktop(), nullptr);
}
} // namespace
