#include <analyser/AnalyserTestSupport.h>

#include <gui/analyser/settings/Tessel_FFT_SettingsWindow.h>
#include <gui/editor/DoublePanelMode.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

#include <cmath>
#include <string>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;
using Editor = TesselAudioProcessorEditor;
namespace Layout = TesselWindowLayout;

const juce::Identifier settingsType { "SETTINGS" };
const juce::Identifier paramIdProperty { "PARAM_ID" };

Tessel_FFT_SettingsWindow* settingsWindowOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Tessel_FFT_SettingsWindow*> (desktop.getComponent (i)))
            return window;

    return nullptr;
}

int litHeightButton (Tessel_FftSettingsComponent& panel)
{
    const juce::Button* buttons[] { &panel.heightSmallButton, &panel.heightMediumButton, &panel.heightLargeButton };
    int lit = -1;

    for (int i = 0; i < 3; ++i)
        if (buttons[i]->getToggleState())
            lit = lit < 0 ? i : 3; // 3: more than one

    return lit;
}

// A saved state holds whatever its writer put in it. Each setting it brings
// back must reach every reader as one value the window can draw.
class RestoredSettings : public tessel::test::AnalyserFixture
{
protected:
    void SetUp() override
    {
        AnalyserFixture::SetUp();
        ASSERT_TRUE (prepareEngine());

        // The analyser on, so that its view, its settings and its height count.
        hub().setNonAutomatableParamValue (nullptr, analyserOnOff, true);
        drainMessages();
        saved = tessel::test::savedStateOf (*instance);
        ASSERT_TRUE (saved.isValid());
    }

    juce::ValueTree savedSettings() const { return saved.getChildWithName (settingsType); }

    // The state saved at the start, with one setting changed (none for -1).
    void restoreWith (int id, const juce::var& value)
    {
        tessel::test::restoreState (*instance, tessel::test::withSetting (saved, id, value));
        drainMessages();
    }

    juce::var held (int id) { return hub().getNonAutomatableParamValue (id); }

    juce::ValueTree saved;
};

TEST_F (RestoredSettings, EverySavedSettingReachesEveryReaderInsideItsRange)
{
    const double values[] { 0.0, 0.5, 1.5, 37.0, 1.0e9, 1.0e300, -1.0, -1.0e300 };
    const auto withDisplay = tessel::test::hasDisplay();
    int settingsChecked = 0;

    for (const auto& entry : savedSettings())
    {
        const auto id = (int) entry[paramIdProperty];
        ++settingsChecked;

        for (const auto value : values)
        {
            SCOPED_TRACE (std::string (naParamName[id]) + " = " + juce::String (value).toStdString());

            // The state before: every case starts from the same settings.
            restoreWith (-1, {});
            restoreWith (id, value);

            const auto scale = (double) held (scaleFactor);
            ASSERT_GE (scale, 0.5);
            ASSERT_LE (scale, 2.0);

            auto editor = std::make_unique<Editor> (*instance, hub());
            drainMessages();

            std::unique_ptr<Tessel_FftSettingsComponent> ownPanel;
            Tessel_FftSettingsComponent* panel = nullptr;
            Tessel_FFT_SettingsWindow* window = nullptr;

            if (withDisplay)
            {
                editor->getMenuBar().openFftSettingsWindow (true);
                drainMessages();
                window = settingsWindowOnDesktop();
                ASSERT_NE (window, nullptr);
                panel = &window->panel;
            }
            else
            {
                ownPanel = std::make_unique<Tessel_FftSettingsComponent> (hub());
                panel = ownPanel.get();
            }

            // The window: its size is the one its parts and the scale give.
            EXPECT_EQ ((double) editor->getEditorParamValue (Editor::scaleEditorParam), scale);
            const auto heightShown = litHeightButton (*panel);
            ASSERT_GE (heightShown, 0);
            ASSERT_LE (heightShown, 2);
            const Layout::Parts parts { DoublePanelMode::shown (hub()), (bool) held (snapshotVisible),
                                        (bool) held (analyserOnOff), heightShown, (bool) held (hintsVisible) };
            const auto size = Layout::windowSize (Layout::heightAtScale1 (parts), (float) scale);
            ASSERT_TRUE (size.has_value());
            EXPECT_EQ (editor->getWidth(), size->x);
            EXPECT_EQ (editor->getHeight(), size->y);
            EXPECT_EQ (editor->getLayoutKey(), Layout::layoutKey (parts));

            // The chart's handles are drawn at the window's scale.
            auto* handle = editor->getChartView().getChartPanel().getGraphRoot().getChannelSwitch()->getChannelNode (0)->getPartNode (leftHiBoost)->getHandle();
            EXPECT_EQ (handle->getHandleBounds().getWidth(), 16.0f * (float) scale);

            // The settings panel and its window.
            EXPECT_EQ (panel->getTooltipScale(), (float) scale);
            // On a small screen the window may be smaller than its panel wants.
            const auto wanted = Tessel_FftSettingsComponent::panelBoundsFor ((float) scale);
            EXPECT_LE (panel->getWidth(), wanted.getWidth());
            EXPECT_LE (panel->getHeight(), wanted.getHeight());
            EXPECT_TRUE (window != nullptr || panel->getLocalBounds() == wanted);

            if (window != nullptr)
            {
                EXPECT_GE (window->getWidth(), 360);
                EXPECT_LE (window->getWidth(), 1440);
                EXPECT_GE (window->getHeight(), 100);
                EXPECT_LE (window->getHeight(), 400);
            }

            // The analyser view shows what the panel shows.
            auto& view = editor->getChartView().getAnalyserView();
            auto& builder = view.getChartBuilder();
            EXPECT_EQ (panel->speedSlider.getValue(), (double) held (analyserSpeed));
            EXPECT_TRUE (std::isfinite (builder.getFallCoefficient()) && builder.getFallCoefficient() > 0.0f);
            EXPECT_EQ ((float) panel->slopeSlider.getValue(), builder.getTilt());
            EXPECT_EQ ((float) panel->zoomSlider.getValue(), builder.getMinDecibels());
            EXPECT_EQ (panel->resolutionSlider.getValue(), (double) (int) held (analyserResolution));
            EXPECT_EQ (engine().getFftSize(), 1 << ((int) panel->resolutionSlider.getValue() + 3));
            EXPECT_EQ (panel->freezeButton.getToggleState(), builder.isFrozen());
            EXPECT_EQ (panel->powerButton.getToggleState(), editor->getChartView().isVisible());
            EXPECT_EQ (panel->inputButton.getToggleState(), builder.isBusEngaged (0));
            EXPECT_EQ (panel->outputButton.getToggleState(), builder.isBusEngaged (1));

            // The cursor readout's boxes stay label sized.
            for (const auto* image : { &view.getRuller().cursorFrequencyImage, &view.getRuller().cursorLevelImage })
            {
                EXPECT_LE (image->getWidth(), 100);
                EXPECT_LE (image->getHeight(), 100);
            }

            if (window != nullptr)
                editor->getMenuBar().openFftSettingsWindow (false);
            ownPanel.reset();
            editor.reset();
            drainMessages();
        }
    }

    EXPECT_GT (settingsChecked, 20);
}

// A setting already in its range comes back exactly as it was saved.
TEST_F (RestoredSettings, ASettingInsideItsRangeIsKeptAsSaved)
{
    struct Case
    {
        int id;
        juce::var value;
    };
    const Case cases[] {
        { scaleFactor, 1.37 },
        { scaleFactor, 0.5 },
        { scaleFactor, 2.0 },
        { analyserSpeed, 0.33 },
        { analyserSlope, -4.2 },
        { analyserZoom, -97.5 },
        { analyserResolution, 6 },
        { analyserResolution, 0 },
        { analyserResolution, 13 },
        { analyserChannel, 3 },
        { analyserHeight, 0 },
        { selectedChannel, 1 },
        { connectedDevChannel, 2 },
        { hintsVisible, true },
        { selectedPreset, "Mix" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (naParamName[c.id]) + " = " + c.value.toString().toStdString());
        restoreWith (c.id, c.value);
        EXPECT_EQ (held (c.id), c.value);
    }
}

// Out of range, one rule maps a restored setting for every reader: numbers
// are limited to their range, a choice that names none takes the one its
// readers showed for it, and what stands for nothing leaves it as it was.
TEST_F (RestoredSettings, ASettingOutsideItsRangeIsMappedByOneRule)
{
    struct Case
    {
        int id;
        juce::var value, expected;
    };
    const Case cases[] {
        { scaleFactor, 1.0e9, 2.0 },
        { scaleFactor, -1.0, 0.5 },
        { scaleFactor, "2", 1.0 }, // text: kept as it was (the default)
        { analyserSpeed, -1.0e300, 0.0 },
        { analyserSlope, 37.0, 6.0 },
        { analyserZoom, 0.0, -30.0 },
        { analyserResolution, 1.0e300, 8 },
        { analyserResolution, 9.7, 9 },
        { analyserResolution, 14, 8 },
        { analyserResolution, -1, 8 },
        { analyserResolution, "12", 8 },
        { analyserChannel, -1.0, 2 },
        { analyserChannel, 1.5, 1 },
        { analyserHeight, 1.5, 1 },
        { analyserHeight, -1.0e300, 2 },
        { selectedChannel, 37, 0 },
        { analyserOnOff, 0.5, true },
        { quantizeKnobs, -1.0e300, true },
        // A channel no unit has is a channel still; what is no whole number
        // damages the unit's identity, which then names no unit.
        { connectedDevChannel, 37, 37 },
        { connectedDevChannel, 1.0e300, -1 },
        { connectedDevSn, 1.0e9, juce::int64 (1000000000) },
        { connectedDevSn, 0.5, juce::int64 (-1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (naParamName[c.id]) + " = " + c.value.toString().toStdString());
        restoreWith (-1, {});
        // A restore reads the unit's identity only into an instance that has none.
        hub().setNonAutomatableParamValue (nullptr, connectedDevSn, juce::int64 (0));
        restoreWith (c.id, c.value);
        const auto value = held (c.id);
        EXPECT_EQ (value, c.expected) << value.toString();
    }
}

// Every resolution the engine knows keeps its size when restored; the
// settings panel, once open, takes it to the nearest its knob offers.
TEST_F (RestoredSettings, ARestoredResolutionKeepsItsSizeUntilThePanelOpens)
{
    struct Case
    {
        juce::var saved;
        int held, shownByKnob;
    };
    const Case cases[] {
        { 0, 0, 6 },
        { 5, 5, 6 },
        { 11, 11, 10 },
        { 13, 13, 10 },
        { 14, 8, 8 },
        { -1, 8, 8 },
        { std::nan (""), 8, 8 },
        // A fraction counts truncated, but only once it names a size.
        { -0.5, 8, 8 },
        { -0.9, 8, 8 },
        { 0.5, 0, 6 },
        { 13.5, 13, 10 },
        { 14.5, 8, 8 },
    };
    const auto withDisplay = tessel::test::hasDisplay();

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("ANALYSER RESOLUTION = " + c.saved.toString().toStdString());
        restoreWith (-1, {});
        restoreWith (analyserResolution, c.saved);

        EXPECT_EQ (held (analyserResolution), juce::var (c.held));
        EXPECT_EQ (engine().getFftSize(), 1 << (c.held + 3));

        auto editor = std::make_unique<Editor> (*instance, hub());
        drainMessages();
        EXPECT_EQ (engine().getFftSize(), 1 << (c.held + 3)) << "the window alone changes nothing";

        std::unique_ptr<Tessel_FftSettingsComponent> ownPanel;
        Tessel_FftSettingsComponent* panel = nullptr;

        if (withDisplay)
        {
            editor->getMenuBar().openFftSettingsWindow (true);
            drainMessages();
            auto* window = settingsWindowOnDesktop();
            ASSERT_NE (window, nullptr);
            panel = &window->panel;
        }
        else
        {
            ownPanel = std::make_unique<Tessel_FftSettingsComponent> (hub());
            panel = ownPanel.get();
            drainMessages();
        }

        EXPECT_EQ (panel->resolutionSlider.getValue(), (double) c.shownByKnob);
        EXPECT_EQ (held (analyserResolution), juce::var (c.shownByKnob));
        EXPECT_EQ (engine().getFftSize(), 1 << (c.shownByKnob + 3));

        if (withDisplay)
            editor->getMenuBar().openFftSettingsWindow (false);
        ownPanel.reset();
        editor.reset();
        drainMessages();
    }
}
} // namespace
