/*
 * Checks the editor window's layout, sizing, listener registration, mouse handling, host-parameter
 * mapping and painting against a live instance and its parameter hub. The fixture opens editors
 * directly or through the host's createEditorIfNeeded. It writes settings with no source listener,
 * so the editor reacts as it would to an outside change, and it can switch both buses to mono.
 * Most tests set the hub's state first, open a window and then read sizes, visibility, overlays or
 * registrations. Many run a table of cases in a loop, with SCOPED_TRACE or a streamed value naming
 * the failing case.
 */
#include <support/InstanceFixture.h>

#include <gui/editor/TesselAudioProcessorEditor.h>

#include <limits>

namespace
{
using namespace ParamData;
using Editor = TesselAudioProcessorEditor;
using SettingListener = juce::ZrParamsManager::NonAutomatableParamListener;
using ParamListener = juce::ZrParamsManager::AutomatableParamListener;

class EditorWindow : public tessel::test::InstanceFixture
{
protected:
    // Each call builds a new editor on the same instance and hub, so several windows can exist at
    // once, as TwoWindowsShareOneTexture needs.
    std::unique_ptr<Editor> open() { return std::make_unique<Editor> (*instance, hub()); }

    // A null source means every listener of the setting, the open editor included, is told of the
    // write.
    void set (int settingId, juce::var value) { hub().setNonAutomatableParamValue (nullptr, settingId, value); }

    void makeMono()
    {
        // Both the input and the output bus change, so the instance ends up with a mono layout on
        // both sides.
        instance->setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono());
        instance->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono());
        // The new bus count reaches the hub only after the queued messages are run, so they are
        // drained before it is read.
        tessel::test::drainMessages();
        // A failed ASSERT returns only from this helper; callers go on with whatever layout
        // resulted.
        ASSERT_EQ ((int) hub().getNonAutomatableParamValue (processorBusCount), 1);
    }

    // The settings and host parameters the editor is in the lists of.
    std::pair<std::set<int>, std::set<int>> registrations (Editor* editor)
    {
        // Probes every settings id and every host parameter id one by one, because the hub is
        // asked per listener and per id rather than for a list.
        std::set<int> settings, parameters;
        for (int id = 0; id < numNotAutomatableParams; ++id)
            if (hub().isListening (static_cast<SettingListener*> (editor), id))
                settings.insert (id);
        for (int id = 0; id < numParams; ++id)
            if (hub().isListening (static_cast<ParamListener*> (editor), id))
                parameters.insert (id);
        return { settings, parameters };
    }

    static juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position)
    {
        // Builds a single-click event at the given position, with that component as both the event
        // and originating component and zero pressure, tilt and rotation, so mouse handlers can be
        // called without a real pointer.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false };
    }
};

TEST_F (EditorWindow, DefaultStereoWindow)
{
    set (analyserHeight, 0);
    auto editor = open();

    // The panel's bounds are 2664 wide but drawn at scale 0.5, which gives the window's width of
    // 1332.
    EXPECT_EQ (editor->getBounds().getWidth(), 1332);
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_EQ (editor->getFirstPanel().getBounds(), juce::Rectangle<int> (0, 50, 2664, 394));
    EXPECT_EQ (editor->getSecondPanel().getBounds(), juce::Rectangle<int> (0, 50, 2664, 394));
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_FALSE (editor->getSecondPanel().isVisible());
    EXPECT_FALSE (editor->getChartView().isVisible());
    EXPECT_EQ (editor->getChartView().getBounds(), juce::Rectangle<int> (0, 222, 1332, 197));
    EXPECT_FALSE (editor->getHintBar().isVisible());
    EXPECT_EQ (editor->getHintBar().getBounds(), juce::Rectangle<int> (0, 182, 1332, 40));
    EXPECT_FALSE (editor->getSnapshotsBar().isVisible());
    EXPECT_TRUE (editor->getFirstPanel().getTransform() == juce::AffineTransform::scale (0.5f));
    EXPECT_EQ ((double) editor->getEditorParamValue (Editor::scaleEditorParam), 1.0);

    // The limits are half and twice the current height, 111 and 444 for 222, matching the scale
    // range 0.5 to 2.0 used elsewhere.
    const auto limits = editor->getGripLimits();
    EXPECT_EQ (limits.height, 222);
    EXPECT_EQ (limits.minHeight, 111);
    EXPECT_EQ (limits.maxHeight, 444);
    EXPECT_NE (editor->getLayoutKey(), 0);
    EXPECT_FALSE (editor->isResizable());
}

TEST_F (EditorWindow, EverythingShown)
{
    // The channels are unlinked so that one overlay can show; with them linked neither panel is
    // greyed, as DoubleWindowFromOutsideRearrangesAtOnce shows.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    for (auto id : { doubleWindow, snapshotVisible, analyserOnOff, hintsVisible })
        set (id, true);
    set (analyserHeight, 2);

    auto editor = open();
    EXPECT_EQ (editor->getWidth(), 1332);
    EXPECT_EQ (editor->getHeight(), 944);
    EXPECT_EQ (editor->getFirstPanel().getY(), 230);
    EXPECT_EQ (editor->getSecondPanel().getY(), 626);
    EXPECT_TRUE (editor->getSnapshotsBar().isVisible());
    EXPECT_TRUE (editor->getChartView().isVisible());
    EXPECT_EQ (editor->getChartView().getBounds(), juce::Rectangle<int> (0, 510, 1332, 394));
    EXPECT_TRUE (editor->getHintBar().isVisible());
    EXPECT_EQ (editor->getHintBar().getBounds(), juce::Rectangle<int> (0, 904, 1332, 40));
    EXPECT_FALSE (editor->getFirstPanel().overlay.isVisible());
    EXPECT_TRUE (editor->getSecondPanel().overlay.isVisible()); // channel 1 is not selected
}

TEST_F (EditorWindow, ScaleStepsResizeTheWholeWindow)
{
    set (analyserOnOff, true);
    set (analyserHeight, 1);
    auto editor = open();
    ASSERT_EQ (editor->getBounds().getHeight(), 518); // 517.5

    struct Case
    {
        double scale;
        int width, height;
    };
    // Heights are scaled from 517.5 and rounded: 0.75 gives 388.125, so 388; 1.25 gives 646.875,
    // so 647; 0.5 gives 258.75, so 259. Widths are scaled from 1332, so 0.75 gives 999.
    const Case cases[] {
        { 0.5, 666, 259 },
        { 0.75, 999, 388 },
        { 1.25, 1665, 647 },
        { 1.5, 1998, 776 },
        { 2.0, 2664, 1035 },
        // Only the width changes here: 1333.2 x 517.97.
        { 1.0009, 1333, 518 },
        // Outside the range a saved state may hold: limited when read.
        { 2.5, 2664, 1035 },
        { 0.25, 666, 259 },
    };

    for (const auto& c : cases)
    {
        set (scaleFactor, c.scale);
        EXPECT_EQ (editor->getWidth(), c.width) << c.scale;
        EXPECT_EQ (editor->getHeight(), c.height) << c.scale;
        // Cross-checks each width against the limited scale: 0.25 is raised to 0.5 and gives 666,
        // while 2.5 is lowered to 2.0 and gives 2664.
        EXPECT_EQ (editor->getWidth(), juce::roundToInt (1332.0 * juce::jlimit (0.5, 2.0, c.scale)));
        EXPECT_EQ (editor->getChartView().getWidth(), c.width);
    }

    set (scaleFactor, 2.5);
    // The editor's own parameter holds the limited 2.0 while the setting still holds 2.5, so the
    // panel's transform is 1.0 (0.5 times 2) and the hint text is 28, twice its size at scale 1.
    EXPECT_EQ ((double) editor->getEditorParamValue (Editor::scaleEditorParam), 2.0);
    EXPECT_TRUE (editor->getFirstPanel().getTransform() == juce::AffineTransform::scale (1.0f));
    EXPECT_FLOAT_EQ (editor->getHintBar().getFormattedText().baseFont.getHeight(), 28.0f);
}

// A state may hold any number as ANALYSER HEIGHT, also one that no int
// holds: every value but 0 and 1 is the tallest, whether the window opens
// with it or it arrives later, and the window leaves the value as it was.
TEST_F (EditorWindow, AnalyserHeightsBeyondTheirRangeAreTheTallest)
{
    struct Case
    {
        const char* name;
        juce::var value;
        int height, chartHeight;
    };
    // The int64 cases lie past any 32-bit int, so a plain cast could wrap them to 0 or 1; 1.5 lays
    // out like the middle height 1, giving the same 518 as the analyser test above.
    const Case cases[] {
        { "int64 above 2^32", juce::var ((juce::int64 (1) << 32) + 1), 616, 394 },
        { "int64 of 2^32", juce::var (juce::int64 (1) << 32), 616, 394 },
        { "huge", juce::var (1.0e300), 616, 394 },
        { "huge negative", juce::var (-1.0e300), 616, 394 },
        { "not a number", juce::var (std::numeric_limits<double>::quiet_NaN()), 616, 394 },
        { "fraction of the middle", juce::var (1.5), 518, 296 },
    };

    set (analyserOnOff, true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (const auto whileOpen : { false, true })
        {
            // When testing a change while open, the window first opens at height 0 and the case's
            // value is written afterwards, so both the opening path and the listener path are run.
            set (analyserHeight, whileOpen ? juce::var (0) : c.value);
            auto editor = open();
            if (whileOpen)
                set (analyserHeight, c.value);

            EXPECT_EQ (editor->getHeight(), c.height) << "while open: " << whileOpen;
            EXPECT_EQ (editor->getChartView().getHeight(), c.chartHeight) << "while open: " << whileOpen;
            const auto held = hub().getNonAutomatableParamValue (analyserHeight);
            // Compared as text and as type, so a window that clamped, rounded or converted the
            // stored value would fail here.
            EXPECT_EQ (held.toString(), c.value.toString());
            EXPECT_EQ (held.isDouble(), c.value.isDouble());
        }
    }
}

TEST_F (EditorWindow, OpensAtTheStoredScaleWithEverythingSizedForIt)
{
    set (hintsVisible, true);
    struct Case
    {
        double scale;
        int width, height, grip;
        float hintText;
    };
    // The grip is 18 at scale 1 and scales with the window: 0.75 gives 13.5, so 14, and 2.0 gives
    // 36; the hint text is 14 times the scale.
    const Case cases[] { { 0.75, 999, 196, 14, 10.5f }, { 1.0, 1332, 262, 18, 14.0f }, { 2.0, 2664, 524, 36, 28.0f } };

    for (const auto& c : cases)
    {
        set (scaleFactor, c.scale);
        auto editor = open();
        EXPECT_EQ (editor->getWidth(), c.width) << c.scale;
        EXPECT_EQ (editor->getHeight(), c.height) << c.scale;
        // The grip sits square in the bottom-right corner: at scale 1 it spans from 1314,244 to
        // the window's edge.
        EXPECT_EQ (editor->getResizeGrip().getBounds(),
                   juce::Rectangle<int> (c.width - c.grip, c.height - c.grip, c.grip, c.grip));
        EXPECT_FLOAT_EQ (editor->getHintBar().getFormattedText().baseFont.getHeight(), c.hintText) << c.scale;
    }
}

TEST_F (EditorWindow, GripLimitsAreSetOncePerCombination)
{
    auto editor = open();
    const auto firstKey = editor->getLayoutKey();

    // The analyser's height counts only while the analyser is on, so the key and the height stay
    // as they were.
    set (analyserHeight, 1); // analyser off: same combination, same window
    EXPECT_EQ (editor->getLayoutKey(), firstKey);
    EXPECT_EQ (editor->getHeight(), 222);

    set (analyserOnOff, true);
    EXPECT_NE (editor->getLayoutKey(), firstKey);
    // The limits are built from 517 here while the window itself opens at 518 with the same
    // settings.
    EXPECT_EQ (editor->getGripLimits().height, 517);
    EXPECT_EQ (editor->getGripLimits().minHeight, 259);
    EXPECT_EQ (editor->getGripLimits().maxHeight, 1035);
    // The grip derives its scale range from what it was given.
    EXPECT_FLOAT_EQ (editor->getResizeGrip().getMinScale(), 259.0f / 517.0f);
    EXPECT_FLOAT_EQ (editor->getResizeGrip().getMaxScale(), 2.0f);

    set (analyserOnOff, false);
    EXPECT_EQ (editor->getLayoutKey(), firstKey);
    EXPECT_EQ (editor->getHeight(), 222);
}

TEST_F (EditorWindow, ListensByModeAndLeavesNothingBehind)
{
    // The settings every editor listens to, in either mode; each mode then adds its own.
    const std::set<int> always { processorBusCount, scaleFactor, snapshotVisible, analyserOnOff,
                                 analyserHeight, selectedChannel, hintsVisible };
    auto with = [] (std::set<int> s, std::initializer_list<int> more) { s.insert (more); return s; };

    auto editor = open();
    // In stereo the editor listens to DOUBLE WINDOW and to the channel-link host parameter as well
    // as to the snapshot.
    EXPECT_EQ (registrations (editor.get()).first, with (always, { doubleWindow }));
    EXPECT_EQ (registrations (editor.get()).second, (std::set<int> { snapshot, channelLinked }));

    makeMono();
    // In mono DOUBLE WINDOW and the channel link drop out, and the connection state and connected
    // channel come in.
    EXPECT_EQ (registrations (editor.get()).first, with (always, { isConnected, connectedDevChannel }));
    EXPECT_EQ (registrations (editor.get()).second, (std::set<int> { snapshot }));

    instance->setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::stereo());
    instance->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::stereo());
    tessel::test::drainMessages();
    EXPECT_EQ (registrations (editor.get()).first, with (always, { doubleWindow }));
    EXPECT_EQ (registrations (editor.get()).second, (std::set<int> { snapshot, channelLinked }));

    auto* gone = editor.get();
    editor.reset();
    // Once the editor is destroyed, no settings id and no host parameter id lists it any more.
    EXPECT_TRUE (registrations (gone).first.empty());
    EXPECT_TRUE (registrations (gone).second.empty());
}

TEST_F (EditorWindow, TheHostsWindowLeavesEveryListenerListAsItFoundIt)
{
    // Every part of the window (panels, widgets, chart, bars, grip) listens
    // to the hub; closing the window must take all of them out again, also
    // after the bus layout changed while it was open.
    struct Case
    {
        const char* name;
        bool monoAtOpening;
        bool switchWhileOpen;
    };
    // The cases cover each opening mode and a switch of the bus layout while the window is open in
    // either direction.
    const Case cases[] {
        { "stereo", false, false },
        { "mono", true, false },
        { "stereo turned mono while open", false, true },
        { "mono turned stereo while open", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto stereo = juce::AudioChannelSet::stereo(), mono = juce::AudioChannelSet::mono();
        const auto layOut = [this] (const juce::AudioChannelSet& set) {
            instance->setChannelLayoutOfBus (true, 0, set);
            instance->setChannelLayoutOfBus (false, 0, set);
            tessel::test::drainMessages();
        };
        layOut (c.monoAtOpening ? mono : stereo);
        // Counted after the layout is in place, so only the window's own entries make the
        // difference.
        const auto before = hub().getNumListenerEntries();

        // Opened through the host's path rather than built directly, so whatever the instance does
        // around its editor is included.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<Editor*> (editor.get()), nullptr);
        EXPECT_GT (hub().getNumListenerEntries(), before);

        if (c.switchWhileOpen)
            layOut (c.monoAtOpening ? stereo : mono);

        const auto atClosing = hub().getNumListenerEntries();
        editor.reset();
        tessel::test::drainMessages();
        // Draining lets the instance see the editor gone before the counts are compared.
        EXPECT_EQ (instance->getActiveEditor(), nullptr);

        if (c.switchWhileOpen)
        {
            // The layout change itself may have added or dropped the
            // instance's own listeners; reopen in the new mode to compare.
            const auto withoutWindow = hub().getNumListenerEntries();
            editor.reset (instance->createEditorIfNeeded());
            EXPECT_EQ (hub().getNumListenerEntries(), atClosing);
            editor.reset();
            EXPECT_EQ (hub().getNumListenerEntries(), withoutWindow);
        }
        else
        {
            EXPECT_EQ (hub().getNumListenerEntries(), before);
        }

        // Each case starts from stereo, whatever the one before left.
        layOut (stereo);
    }
}

TEST_F (EditorWindow, MonoOpeningWritesOnlyWhatIsNeeded)
{
    makeMono();
    set (doubleWindow, true);
    set (selectedChannel, 1);
    set (selectedPreset, "Warm");

    tessel::test::RecordingListener linkWrites;
    // Any write the opening makes to the channel link is recorded by this listener.
    hub().addParamListener (&linkWrites, channelLinked, juce::ZrParamsManager::registerSilently);

    auto editor = open();
    // Opening in mono turns DOUBLE WINDOW off and moves the selected channel back to 0, but leaves
    // the preset and the channel link untouched.
    EXPECT_FALSE ((bool) hub().getNonAutomatableParamValue (doubleWindow));
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (selectedChannel), 0);
    EXPECT_TRUE (linkWrites.events.empty());
    EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Warm");
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_FALSE (editor->getSecondPanel().isVisible());

    hub().removeParamListener (&linkWrites, channelLinked);
}

// A state saved by a stereo window with both panels may turn DOUBLE WINDOW on
// under a mono window; whatever re-lays the window must still count one panel.
TEST_F (EditorWindow, MonoWindowCountsOnePanelWhateverDoubleWindowHolds)
{
    struct Case
    {
        const char* name;
        int settingId;
        juce::var value;
        int height;
    };
    // Heights are for one panel in each case: with DOUBLE WINDOW counted as two, the analyser case
    // would not read 419 as in PaintsSlatePanelsAndStripesOverBlack.
    const Case cases[] {
        { "hints shown", hintsVisible, true, 262 },
        { "analyser on", analyserOnOff, true, 419 },
        { "analyser taller", analyserHeight, 1, 518 },
        { "scale changed", scaleFactor, 1.5, 333 },
        { "snapshots bar opened", snapshotVisible, true, 312 },
    };

    makeMono();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case starts from the same one-panel window at scale 1, whatever the previous case
        // changed.
        for (auto id : { snapshotVisible, analyserOnOff, hintsVisible })
            set (id, false);
        set (analyserHeight, 0);
        set (scaleFactor, 1.0);
        if (c.settingId == analyserHeight)
            set (analyserOnOff, true);

        auto editor = open();
        // Written after opening, so the editor's listener, not its opening, meets DOUBLE WINDOW
        // turned on.
        set (doubleWindow, true);
        set (c.settingId, c.value);

        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_FALSE (editor->getSecondPanel().isVisible());
        // The chart starts where a one-panel window at scale 1 ends, as in DefaultStereoWindow.
        if (editor->getChartView().isVisible())
            EXPECT_EQ (editor->getChartView().getY(), 222);
        // The window ignores the setting but leaves the stored value as it was.
        EXPECT_TRUE ((bool) hub().getNonAutomatableParamValue (doubleWindow));
    }
}

TEST_F (EditorWindow, TurningMonoWhileTheSecondChannelIsShownShowsTheFirst)
{
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    set (selectedChannel, 1);
    auto editor = open();
    ASSERT_TRUE (editor->getSecondPanel().isVisible());
    ASSERT_FALSE (editor->getFirstPanel().isVisible());

    // Only the second panel was shown, so in mono the window must switch to the first to show any
    // panel.
    makeMono();
    EXPECT_TRUE (editor->getFirstPanel().isVisible());
    EXPECT_FALSE (editor->getSecondPanel().isVisible());
    EXPECT_EQ (editor->getHeight(), 222);
}

TEST_F (EditorWindow, SecondChannelConnectedInMonoGreysUntilAPress)
{
    makeMono();
    set (connectedDevChannel, 1);
    set (isConnected, true);
    auto editor = open();
    // In mono the first panel is greyed while the unit's second channel is connected and channel 0
    // is selected.
    EXPECT_TRUE (editor->getFirstPanel().overlay.isVisible());

    // A press anywhere on the editor selects the connected channel 1, which lifts the grey.
    editor->mouseDown (mouseAt (*editor, { 10.0f, 10.0f }));
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (selectedChannel), 1);
    EXPECT_FALSE (editor->getFirstPanel().overlay.isVisible());

    set (isConnected, false);
    set (selectedChannel, 0);
    // With no connection the first panel is not greyed for channel 0.
    EXPECT_FALSE (editor->getFirstPanel().overlay.isVisible());
}

TEST_F (EditorWindow, DoubleWindowFromOutsideRearrangesAtOnce)
{
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    auto editor = open();
    auto& first = editor->getFirstPanel();
    auto& second = editor->getSecondPanel();

    set (doubleWindow, true);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_EQ (second.getY(), 446);
    EXPECT_TRUE (first.isVisible() && second.isVisible());
    EXPECT_FALSE (first.overlay.isVisible());
    EXPECT_TRUE (second.overlay.isVisible());

    set (selectedChannel, 1);
    EXPECT_TRUE (first.overlay.isVisible());
    EXPECT_FALSE (second.overlay.isVisible());

    // Linking the channels lifts both overlays whichever channel is selected.
    hub().setParamValue (nullptr, channelLinked, 1.0f);
    EXPECT_FALSE (first.overlay.isVisible() || second.overlay.isVisible());

    hub().setParamValue (nullptr, channelLinked, 0.0f);
    set (selectedChannel, 5); // neither channel: both greyed
    EXPECT_TRUE (first.overlay.isVisible() && second.overlay.isVisible());

    set (selectedChannel, 1);
    set (doubleWindow, false);
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_EQ (second.getY(), 50);
    EXPECT_FALSE (first.isVisible());
    EXPECT_TRUE (second.isVisible());
    EXPECT_FALSE (first.overlay.isVisible() || second.overlay.isVisible());
}

TEST_F (EditorWindow, MouseOverEditorFollowsThePointer)
{
    auto editor = open();
    const auto over = [this] { return (bool) hub().getNonAutomatableParamValue (mouseOverEditor); };

    editor->mouseEnter (mouseAt (*editor, { 5.0f, 5.0f }));
    EXPECT_TRUE (over());

    // Leaving the menu bar for a panel: still inside the window.
    editor->mouseExit (mouseAt (editor->getMenuBar(), { 100.0f, 60.0f }));
    EXPECT_TRUE (over());

    // 240 lies below the bottom of the 222-high window, so this exit really leaves it.
    editor->mouseExit (mouseAt (*editor, { 5.0f, 240.0f }));
    EXPECT_FALSE (over());

    editor->mouseEnter (mouseAt (*editor, { 5.0f, 5.0f }));
    editor.reset();
    // Destroying the editor while the pointer is over it clears the setting.
    EXPECT_FALSE (over());
}

TEST_F (EditorWindow, TwoWindowsShareOneTexture)
{
    // Dropping images no one holds makes the check independent of earlier tests, so the windows
    // here load or share the texture themselves.
    juce::ImageCache::releaseUnusedImages();
    auto first = open();
    auto second = open();

    const auto& texture = first->getFirstPanel().getBackgroundImage();
    // The texture is twice the panel's 2664 by 394 in each direction.
    EXPECT_EQ (texture.getBounds(), juce::Rectangle<int> (0, 0, 5328, 788));
    EXPECT_TRUE (texture == first->getSecondPanel().getBackgroundImage());
    EXPECT_TRUE (texture == second->getFirstPanel().getBackgroundImage());
    EXPECT_TRUE (texture == second->getSecondPanel().getBackgroundImage());
}

TEST_F (EditorWindow, HostParameterOfAComponent)
{
    auto editor = open();
    juce::Component button;
    // A child of the snapshots bar with no parameter of its own, to show that children inherit the
    // bar's parameter.
    editor->getSnapshotsBar().addChildComponent (button);

    EXPECT_EQ (editor->getControlParameterIndex (editor->getSnapshotsBar()), (int) snapshot);
    EXPECT_EQ (editor->getControlParameterIndex (button), (int) snapshot);
    EXPECT_EQ (editor->getControlParameterIndex (editor->getFirstPanel()), -1);
    EXPECT_EQ (editor->getControlParameterIndex (editor->getHintBar()), -1);
    // Taken out before the local component goes out of scope.
    editor->getSnapshotsBar().removeChildComponent (&button);

    auto& first = editor->getFirstPanel();
    auto& second = editor->getSecondPanel();
    struct Case
    {
        const char* what;
        juce::Component& part;
        int expected;
    };
    // Only the controls of the first panel that set a value report a parameter; titles, value
    // boxes, the second panel and the grip report -1.
    const Case cases[] {
        { "a snapshot button", editor->getSnapshotsBar().getSnapshots().getButton (31), snapshot },
        { "LO BOOST knob", first.getKnob (MainView::loBoostKnob), loBoostCh1 },
        { "GAIN knob", first.getKnob (MainView::gainKnob), gainCh1 },
        { "a knob's title", first.getKnob (MainView::loCutKnob).label, -1 },
        { "a knob's value box", first.getKnob (MainView::hiCutKnob).valueBox, -1 },
        { "ENGAGE switch", first.getSwitch (MainView::engageSwitch), engageCh1 },
        { "a step button of HI CUT KHz", *first.getSwitch (MainView::hiCutKHzSwitch).toggleButtons[0], hiCutKHzCh1 },
        { "the lit diode of LO Hz", first.getSwitch (MainView::loHzSwitch).lightDiode, loHzCh1 },
        { "a diode of HI BOOST KHz", *first.getSwitch (MainView::hiBoostKHzSwitch).darkDiodes[3], hiBoostKHzCh1 },
        { "a switch's title", first.getSwitch (MainView::loHzSwitch).buttonLabel, -1 },
        { "the second panel's knob", second.getKnob (MainView::loBoostKnob), -1 },
        { "the resize grip", editor->getResizeGrip(), -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (editor->getControlParameterIndex (c.part), c.expected) << c.what;
}

TEST_F (EditorWindow, TheSelectedPanelComesForwardWithTheGripAboveIt)
{
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    set (doubleWindow, true);
    auto editor = open();
    const auto indexOf = [&editor] (juce::Component& c) { return editor->getIndexOfChildComponent (&c); };

    // Checked with channel 1, then 0, then 1 again, so the order changes in both directions and
    // back.
    for (int channel : { 1, 0, 1 })
    {
        set (selectedChannel, channel);
        auto& front = channel == 0 ? editor->getFirstPanel() : editor->getSecondPanel();
        auto& back = channel == 0 ? editor->getSecondPanel() : editor->getFirstPanel();
        EXPECT_GT (indexOf (front), indexOf (back)) << channel;
        EXPECT_GT (indexOf (editor->getResizeGrip()), indexOf (front)) << channel;
    }
}

TEST_F (EditorWindow, SnapshotButtonsFollowAndWriteTheHub)
{
    auto editor = open();
    auto& grid = editor->getSnapshotsBar().getSnapshots();

    struct Case
    {
        float value;
        int button;
    };
    // 31.9 and 40 both end on the last button, 31, and -3 on button 0, after the hub's rounding
    // and the clamp below.
    const Case cases[] { { 0.0f, 0 }, { 5.0f, 5 }, { 31.9f, 31 }, { 40.0f, 31 }, { -3.0f, 0 } };

    for (const auto& c : cases)
    {
        hub().setParamValue (nullptr, snapshot, c.value);
        // Rounding in the hub may keep another value; the button follows it.
        const auto held = juce::jlimit (0, 31, (int) hub().getParamValue (snapshot));
        EXPECT_TRUE (grid.getButton (held).getToggleState()) << c.value;
        // Only the held value's button may be on; every other button is checked off.
        for (int k = 0; k < juce::ZrSnapshots::numButtons; ++k)
        {
            if (k != held)
            {
                EXPECT_FALSE (grid.getButton (k).getToggleState()) << c.value << " button " << k;
            }
        }
    }

    tessel::test::RecordingListener recorder;
    hub().addParamListener (&recorder, snapshot, juce::ZrParamsManager::registerSilently);
    ASSERT_TRUE (grid.onSnapshotSelected != nullptr);
    // Choosing a snapshot writes the parameter as one host gesture: begin, the value 7, end.
    grid.onSnapshotSelected (7);
    hub().removeParamListener (&recorder, snapshot);

    using Event = tessel::test::RecordingListener::Event;
    ASSERT_EQ (recorder.events.size(), 3u);
    EXPECT_EQ (recorder.events[0].kind, Event::begin);
    EXPECT_EQ (recorder.events[1].kind, Event::value);
    EXPECT_FLOAT_EQ (recorder.events[1].v, 7.0f);
    EXPECT_EQ (recorder.events[2].kind, Event::end);
    EXPECT_TRUE (grid.getButton (7).getToggleState());
}

TEST_F (EditorWindow, SnapshotLabelTogglesTheBarAndTheWindowFollows)
{
    set (snapshotVisible, false);
    auto editor = open();
    ASSERT_EQ (editor->getHeight(), 222);
    ASSERT_TRUE (editor->getMenuBar().onSnapshotLabelClick != nullptr);

    editor->getMenuBar().onSnapshotLabelClick();
    EXPECT_TRUE ((bool) hub().getNonAutomatableParamValue (snapshotVisible));
    // The bar may still be opening, so the test checks only that it is not closed, while the
    // window already has its final height.
    EXPECT_NE (editor->getSnapshotsBar().getState(), juce::ZrSnapshotsAnimated::closed);
    EXPECT_TRUE (editor->getSnapshotsBar().isVisible());
    EXPECT_EQ (editor->getHeight(), 312);
    EXPECT_EQ (editor->getFirstPanel().getY(), 230);

    // A change from elsewhere opens or closes the bar at once.
    set (snapshotVisible, false);
    EXPECT_EQ (editor->getSnapshotsBar().getState(), juce::ZrSnapshotsAnimated::closed);
    EXPECT_FALSE (editor->getSnapshotsBar().isVisible());
    EXPECT_EQ (editor->getHeight(), 222);
    EXPECT_EQ (editor->getFirstPanel().getY(), 50);
}

TEST_F (EditorWindow, ChartSpansTheUnitsRangeOnEveryNode)
{
    auto editor = open();
    auto& chart = editor->getChartView().getChartPanel();
    // The unit's range, which every node of the chart must use.
    const juce::Range<float> frequencies { 10.0f, 35000.0f }, gains { -20.0f, 20.0f };

    // Every node of the tree, down to the bands, and both audition overlays.
    std::vector<const GraphNode*> nodes;
    std::function<void (const GraphNode&)> collect = [&] (const GraphNode& node) {
        nodes.push_back (&node);
        for (int i = 0; i < node.getNumChildren(); ++i)
            collect (*node.getChild (i));
    };
    collect (chart.getGraphRoot());
    for (int channel : { 0, 1 })
        nodes.push_back (chart.getAuditionNode (channel));

    // Root, channel switch, two channels with four bands each, two overlays.
    ASSERT_EQ (nodes.size(), 14u);
    for (const auto* node : nodes)
    {
        EXPECT_EQ (node->getChartFrequencyRange(), frequencies);
        EXPECT_EQ (node->getChartGainRange(), gains);
    }
}

TEST_F (EditorWindow, KnobModifiersByFormat)
{
    using Keys = juce::ModifierKeys;
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        KnobModifiers expected;
    };
    // Only VST, VST3 and AAX differ from the Alt and Shift pair used by every other format.
    const Case cases[] {
        { juce::AudioProcessor::wrapperType_VST, { Keys::commandModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_VST3, { Keys::commandModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_AudioUnit, { Keys::altModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_AudioUnitv3, { Keys::altModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_AAX, { Keys::altModifier, Keys::commandModifier } },
        { juce::AudioProcessor::wrapperType_Standalone, { Keys::altModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_Unity, { Keys::altModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_LV2, { Keys::altModifier, Keys::shiftModifier } },
        { juce::AudioProcessor::wrapperType_Undefined, { Keys::altModifier, Keys::shiftModifier } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KnobModifiers::forWrapper (c.wrapper), c.expected) << (int) c.wrapper;

#if JUCE_LINUX
    // A click with Ctrl resets a knob in a VST3 host here.
    EXPECT_EQ (KnobModifiers::forWrapper (juce::AudioProcessor::wrapperType_VST3).reset, (int) Keys::ctrlModifier);
#endif
}

struct ChannelRange
{
    // Both ends are inclusive, as regionIs compares with >= and <=.
    int low, high;
};

::testing::AssertionResult regionIs (const juce::Image& image, juce::Rectangle<int> area, ChannelRange red, ChannelRange green, ChannelRange blue)
{
    // Scans every pixel of the area; the first one outside the ranges fails with its position and
    // colour, and an empty area passes.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const auto in = [] (int v, ChannelRange r) { return v >= r.low && v <= r.high; };
            if (! (in (c.getRed(), red) && in (c.getGreen(), green) && in (c.getBlue(), blue)))
                return ::testing::AssertionFailure() << x << "," << y << " is " << c.toDisplayString (false);
        }
    return ::testing::AssertionSuccess();
}

TEST_F (EditorWindow, PaintsSlatePanelsAndStripesOverBlack)
{
    set (analyserOnOff, true);
    // The analyser is on at its lowest height, so the window is 419 high and the chart fills the
    // space under the panel.
    set (analyserHeight, 0);
    // Whatever texture an earlier window left in the cache is used as it is.
    juce::ImageCache::releaseUnusedImages();
    auto editor = open();
    ASSERT_EQ (editor->getHeight(), 419);

    // A snapshot at scale 1 of the whole window, including its children, so the panels and chart
    // paint into one image.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    // Slate noise between the controls: right of the version, under the switches.
    EXPECT_TRUE (regionIs (image, { 400, 190, 45, 25 }, { 35, 64 }, { 51, 80 }, { 72, 101 }));
    EXPECT_TRUE (regionIs (image, { 550, 200, 140, 20 }, { 35, 64 }, { 51, 80 }, { 72, 101 }));
    // The first red stripe near the panel's bottom edge.
    EXPECT_TRUE (regionIs (image, { 96, 214, 24, 6 }, { 220, 245 }, { 25, 50 }, { 20, 45 }));
    // Under the panels the analyser's dark background, not the window's black:
    // its solid left strip, right of the level labels, above the chart's flat
    // curve at 0 dB.
    EXPECT_TRUE (regionIs (image, { 24, 240, 6, 60 }, { 20, 28 }, { 16, 24 }, { 21, 29 }));
}
} // namespace
