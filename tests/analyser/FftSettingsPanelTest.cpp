/*
 * Tests the analyser settings panel against the hub's non-automatable settings. The fixture builds
 * one panel and drains the queue so that its first reads have landed. Each test then either drives
 * a control and reads the setting, or writes the setting and reads the control. It covers
 * defaults, the channel encoding, out-of-range and foreign values, typed text parsing, snapping
 * and clamping, the height radio group, layout at the window scale and listener removal.
 * SettingRecorder catches unwanted writes.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FftSettingsComponent.h>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;
using tessel::test::SettingRecorder;

class FftSettingsPanelTest : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        panel = std::make_unique<Tessel_FftSettingsComponent> (hub());
        drainMessages();
    }

    void TearDown() override
    {
        panel.reset();
        GuiFixture::TearDown();
    }

    // Reads a setting back from the hub as a var, with no conversion.
    juce::var setting (int id) { return hub().getNonAutomatableParamValue (id); }

    // Types a text into a knob's value box and commits it.
    void type (Tessel_FFT_RotarySlider& knob, const juce::String& text)
    {
        // A synchronous notification commits the text inside the call, and draining then handles
        // any follow-up messages.
        knob.valueBox.setText (text, juce::sendNotificationSync);
        drainMessages();
    }

    std::unique_ptr<Tessel_FftSettingsComponent> panel;
};

TEST_F (FftSettingsPanelTest, OpensShowingTheDefaultSettings)
{
    EXPECT_EQ (panel->resolutionSlider.getValue(), 8.0);
    // Index 2 of the resolution labels carries the default value 8 and the text "med".
    EXPECT_EQ (panel->resolutionSlider.valueLabels[2]->value, 8.0);
    EXPECT_EQ (panel->resolutionSlider.valueLabels[2]->getText(), "med");
    EXPECT_EQ (panel->speedSlider.valueBox.getText(), "75%");
    EXPECT_EQ (panel->slopeSlider.valueBox.getText(), "0.0 dB/oct.");
    EXPECT_EQ (panel->zoomSlider.valueBox.getText(), "80.0 dB");
    EXPECT_FALSE (panel->freezeButton.getToggleState());
    EXPECT_TRUE (panel->inputButton.getToggleState());
    EXPECT_TRUE (panel->outputButton.getToggleState());
    EXPECT_FALSE (panel->heightSmallButton.getToggleState());
    EXPECT_TRUE (panel->heightMediumButton.getToggleState());
    EXPECT_FALSE (panel->heightLargeButton.getToggleState());
    EXPECT_FALSE (panel->powerButton.getToggleState());
    // At the default scale the panel is 720 by 200 at the origin.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (720, 200));
}

TEST_F (FftSettingsPanelTest, InputAndOutputFlipOnlyTheirOwnSpectrum)
{
    struct Case
    {
        int before, afterInput, afterOutput;
    };
    // The button states below fix the encoding: 0 is input only, 1 output only, 2 both and 3
    // neither. A button flips only its own half, so input turns 0 into 3 and 1 into 2, while
    // output turns 0 into 2 and 3 into 1.
    const Case cases[] { { 0, 3, 2 }, { 1, 2, 3 }, { 2, 1, 0 }, { 3, 0, 1 } };

    for (const auto& c : cases)
    {
        for (auto* button : { &panel->inputButton, &panel->outputButton })
        {
            // The setting is reset before each button, so each click starts from c.before and not
            // from the last result.
            hub().setNonAutomatableParamValue (nullptr, analyserChannel, c.before);
            button->triggerClick();
            drainMessages();
            // The expected value depends on which of the two buttons was clicked.
            const auto expected = button == &panel->inputButton ? c.afterInput : c.afterOutput;
            EXPECT_EQ ((int) setting (analyserChannel), expected)
                << "from " << c.before << " by " << button->getButtonText();
            EXPECT_EQ (panel->inputButton.getToggleState(), expected == 0 || expected == 2);
            EXPECT_EQ (panel->outputButton.getToggleState(), expected == 1 || expected == 2);
        }
    }
}

TEST_F (FftSettingsPanelTest, ChannelOutsideItsRangeIsNotWrittenByAClick)
{
    // 9 lies outside the four encodings above, and the recorder must stay empty, so neither click
    // writes anything.
    hub().setNonAutomatableParamValue (nullptr, analyserChannel, 9);
    SettingRecorder recorder;
    hub().addNonAutomatableParamListener (&recorder, analyserChannel, juce::ZrParamsManager::registerSilently);

    panel->inputButton.triggerClick();
    panel->outputButton.triggerClick();
    drainMessages();

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ ((int) setting (analyserChannel), 9);
    hub().removeNonAutomatableParamListener (&recorder, analyserChannel);
}

TEST_F (FftSettingsPanelTest, RestoredChannelNumbersNoIntHoldsLightBothAsTheViewShows)
{
    // A saved state may bring any number; none of these is 0..3, and a
    // plain cast would make the first one output only.
    const juce::var values[] { juce::var ((juce::int64 (1) << 32) + 1), juce::var (-(juce::int64 (1) << 32) + 1),
                               juce::var (1.0e300), juce::var (-1.0e300) };

    for (const auto& value : values)
    {
        SCOPED_TRACE (value.toString());
        // Starting from 3, where neither button is lit, proves that the restore itself lit both.
        hub().setNonAutomatableParamValue (nullptr, analyserChannel, 3);
        restoreSetting (analyserChannel, value);
        EXPECT_TRUE (panel->inputButton.getToggleState());
        EXPECT_TRUE (panel->outputButton.getToggleState());
    }
}

TEST_F (FftSettingsPanelTest, TypedValuesAreParsedClampedOrRefused)
{
    struct Case
    {
        const char* knob;
        const char* text;
        double expected;
    };
    // Percent entries work with or without the sign, and 150% clamps to 1. Slope -20 clamps to -6.
    // A positive zoom entry is read as its negative, so "10 dB" gives -10, which lies above the
    // range and clamps to -30.
    const Case cases[] {
        { "speed", "50", 0.5 },
        { "speed", "50%", 0.5 },
        { "speed", "150%", 1.0 },
        { "slope", "-20", -6.0 },
        { "slope", "2.5 dB", 2.5 },
        { "zoom", "60", -60.0 },
        { "zoom", "-60 dB", -60.0 },
        { "zoom", "10 dB", -30.0 },
    };

    for (const auto& c : cases)
    {
        const juce::String name (c.knob);
        // Maps the case's knob name to its slider and its setting id. Any name other than speed or
        // slope falls through to zoom.
        auto& knob = name == "speed" ? panel->speedSlider : name == "slope" ? panel->slopeSlider
                                                                            : panel->zoomSlider;
        const auto id = name == "speed" ? analyserSpeed : name == "slope" ? analyserSlope
                                                                          : analyserZoom;

        type (knob, c.text);
        EXPECT_NEAR (knob.getValue(), c.expected, 1e-6) << c.knob << " " << c.text;
        EXPECT_NEAR ((double) setting (id), c.expected, 1e-6) << c.knob << " " << c.text;
    }
}

TEST_F (FftSettingsPanelTest, TextWithoutANumberRestoresTheShownValue)
{
    struct Case
    {
        Tessel_FFT_RotarySlider* knob;
        const char* shown;
    };
    const Case cases[] { { &panel->speedSlider, "75%" },
                         { &panel->slopeSlider, "0.0 dB/oct." },
                         { &panel->zoomSlider, "80.0 dB" } };

    for (const auto& c : cases)
    {
        const auto before = c.knob->getValue();
        // Text without a number leaves the value alone and puts back the formatted text for the
        // current value.
        type (*c.knob, "abc");
        EXPECT_EQ (c.knob->getValue(), before);
        EXPECT_EQ (c.knob->valueBox.getText(), c.shown);
    }

    // The current value typed again: nothing changes, the text is formatted.
    type (panel->slopeSlider, "0");
    EXPECT_EQ (panel->slopeSlider.valueBox.getText(), "0.0 dB/oct.");
}

TEST_F (FftSettingsPanelTest, OffGridValueFromAnotherWriterComesBackSnapped)
{
    // 0.333 is off the 0.01 grid. The panel snaps it to 0.33 and writes that back, so the hub no
    // longer holds the raw value.
    hub().setNonAutomatableParamValue (nullptr, analyserSpeed, 0.333);
    drainMessages();

    EXPECT_NEAR (panel->speedSlider.getValue(), 0.33, 1e-9);
    EXPECT_NEAR ((double) setting (analyserSpeed), 0.33, 1e-9);
    EXPECT_EQ (panel->speedSlider.valueBox.getText(), "33%");

    // -200 lies below the zoom range, and the hub ends up at the -120 minimum.
    hub().setNonAutomatableParamValue (nullptr, analyserZoom, -200.0);
    drainMessages();
    EXPECT_EQ ((double) setting (analyserZoom), -120.0);
}

TEST_F (FftSettingsPanelTest, ResolutionIsStoredAsAnInteger)
{
    // The value is set as a double, but the stored var must be an int.
    panel->resolutionSlider.setValue (9.0, juce::sendNotificationSync);

    EXPECT_TRUE (setting (analyserResolution).isInt());
    EXPECT_EQ ((int) setting (analyserResolution), 9);
}

TEST_F (FftSettingsPanelTest, HeightIsWrittenOnceAndOnlyWhenItChanges)
{
    SettingRecorder recorder;
    hub().addNonAutomatableParamListener (&recorder, analyserHeight, juce::ZrParamsManager::registerSilently);

    // Clicking the button that is already selected writes nothing and leaves it selected.
    panel->heightMediumButton.triggerClick();
    drainMessages();
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_TRUE (panel->heightMediumButton.getToggleState());

    panel->heightLargeButton.triggerClick();
    drainMessages();
    ASSERT_EQ (recorder.events.size(), 1u);
    // Large is stored as 2, written once, and selecting it deselects medium.
    EXPECT_EQ ((int) recorder.events[0].second, 2);
    EXPECT_FALSE (panel->heightMediumButton.getToggleState());

    hub().removeNonAutomatableParamListener (&recorder, analyserHeight);
}

TEST_F (FftSettingsPanelTest, PowerAndFreezeWriteTheirNewStateAndFollowTheHub)
{
    // Both pairs are cast to the same types so they fit one initializer list. The first click on
    // each button must write true.
    for (auto [button, id] : { std::pair { (juce::Button*) &panel->powerButton, (int) analyserOnOff },
                               std::pair { (juce::Button*) &panel->freezeButton, (int) analyserFreeze } })
    {
        button->triggerClick();
        drainMessages();
        EXPECT_TRUE ((bool) setting (id)) << id;

        // No drain follows, so the button follows the hub synchronously.
        hub().setNonAutomatableParamValue (nullptr, id, false);
        EXPECT_FALSE (button->getToggleState()) << id;
    }
}

TEST_F (FftSettingsPanelTest, HeightOutsideItsRangeSelectsTheSmallPanel)
{
    for (auto height : { juce::var (0), juce::var (7), juce::var ("x") })
    {
        hub().setNonAutomatableParamValue (nullptr, analyserHeight, height);
        // A fresh panel reads the height when it is built. Each of 0, 7 and the string "x" must
        // select only the small button.
        Tessel_FftSettingsComponent fresh (hub());
        EXPECT_TRUE (fresh.heightSmallButton.getToggleState()) << height.toString();
        EXPECT_FALSE (fresh.heightMediumButton.getToggleState());
        EXPECT_FALSE (fresh.heightLargeButton.getToggleState());
    }
}

TEST_F (FftSettingsPanelTest, LaysOutAtTheWindowScale)
{
    EXPECT_EQ (panel->powerButton.getBounds(), juce::Rectangle<int> (44, 54, 70, 70));
    EXPECT_EQ (panel->resolutionSlider.getBounds(), juce::Rectangle<int> (180, 50, 75, 75));
    EXPECT_EQ (panel->zoomSlider.getBounds(), juce::Rectangle<int> (600, 50, 75, 75));
    EXPECT_EQ (panel->inputButton.getBounds(), juce::Rectangle<int> (31, 165, 46, 20));
    EXPECT_EQ (panel->outputButton.getBounds(), juce::Rectangle<int> (81, 165, 46, 20));
    EXPECT_EQ (panel->freezeButton.getBounds(), juce::Rectangle<int> (143, 165, 40, 20));
    EXPECT_EQ (panel->heightSmallButton.getX(), 572);
    EXPECT_EQ (panel->heightLargeButton.getX(), 660);

    // At scale 1.5 the panel is 1.5 × 720 by 200 = 1080 by 300, and the 75 pixel knob becomes
    // 112.5, truncated to 112.
    hub().setNonAutomatableParamValue (nullptr, scaleFactor, 1.5);
    Tessel_FftSettingsComponent large (hub());
    EXPECT_EQ (large.getBounds(), juce::Rectangle<int> (1080, 300));
    EXPECT_EQ (large.speedSlider.getWidth(), 112);
}

TEST_F (FftSettingsPanelTest, PanelLeavesNoListenerBehind)
{
    hub().setNonAutomatableParamValue (nullptr, hintsVisible, true);
    // The address is kept only to compare with after the panel is destroyed, and it is never
    // dereferenced.
    juce::ZrParamsManager::NonAutomatableParamListener* listener = panel.get();
    panel.reset();

    // Every setting id is checked, not just the ones the panel shows.
    for (int id = 0; id < hub().getNumNonAutomatableParams(); ++id)
        EXPECT_FALSE (hub().isListening (listener, id)) << id;
}
} // namespace
