#include <support/HostGestureLog.h>
#include <support/InstanceFixture.h>

#include <core/CommandIds.h>
#include <gui/SyntheticMouse.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;
using tessel::test::HostGestureLog;
using tessel::test::SyntheticMouse;
using Editor = TesselAudioProcessorEditor;

// The CHANNEL LINKED switch of the window.
struct WindowLinkSwitch : juce::ZrParamsManager::AutomatableParamListener
{};

// The unit's report of its own LINK switch.
struct UnitReport : juce::ZrParamsManager::AutomatableParamListener, juce::ZrHardwareSource
{};

enum class Held
{
    hiBoostHandle,
    hiBoostKnob,
    hiBoostKHzSwitch
};

// The menu bar's presses that hold a CHANNEL LINKED gesture open.
enum class BarPress
{
    linkSwitch,
    leftWhileLinked,
    rightWhileLinked
};

// The ways a bar button is clicked without the mouse.
enum class KeyRoute
{
    returnKey,
    accessibilityPress,
    accessibilityToggle
};

class HeldGestures : public tessel::test::InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        static_cast<juce::AudioProcessor&> (*instance).addListener (&host);
    }

    void TearDown() override
    {
        closeInstance();
        InstanceFixture::TearDown();
    }

    void closeInstance()
    {
        editor.reset();
        drainMessages();
        static_cast<juce::AudioProcessor&> (*instance).removeListener (&host);
    }

    // A fresh instance for each case: a gesture one case leaves open would
    // hide the next one's.
    void startAfresh()
    {
        closeInstance();
        instance = std::make_unique<TesselPluginInstance>();
        drainMessages();
        static_cast<juce::AudioProcessor&> (*instance).addListener (&host);
    }

    // The instance's state as the host would save it, with the link and the
    // shown channel given; the instance itself is left as it was.
    juce::MemoryBlock stateWith (bool linked, int shownChannel)
    {
        auto& cell = hub().getSnapshotStore().at (hub().getCurrentSnapshot(), channelLinked);
        const auto wasLinked = cell;
        const auto wasShown = hub().getNonAutomatableParamValue (selectedChannel);
        cell = linked ? 1.0f : 0.0f;
        hub().setNonAutomatableParamValue (nullptr, selectedChannel, shownChannel);

        juce::MemoryBlock state;
        instance->getStateInformation (state);

        cell = wasLinked;
        hub().setNonAutomatableParamValue (nullptr, selectedChannel, wasShown);
        return state;
    }

    // What a VST3 wrapper does with the host's restore.
    void restoreAsHost (const juce::MemoryBlock& state)
    {
        host.inSetState = true;
        instance->setStateInformation (state.getData(), (int) state.getSize());
        host.inSetState = false;
    }

    void restoreFromHostThread (const juce::MemoryBlock& state)
    {
        std::atomic<bool> done { false };
        std::thread hostThread ([&] {
            restoreAsHost (state);
            done = true;
        });
        tessel::test::pumpUntil ([&] { return done.load(); });
        hostThread.join();
    }

    // Presses and drags the held control on the first channel; the press's
    // begins have reached the other channel when linked.
    void press (Held held)
    {
        pressStill (held);
        mouse->drag (pressedAt + juce::Point<float> (20.0f, -30.0f));
        drainMessages();
    }

    void pressStill (Held held)
    {
        juce::Component* target = nullptr;

        if (held == Held::hiBoostHandle)
        {
            auto& chart = editor->getChartView().getChartPanel();
            auto* handle = chart.getGraphRoot().getChannelSwitch()->getChannelNode (0)->getPartNode (leftHiBoost)->getHandle();
            target = &chart;
            pressedAt = handle->getHandleBounds().getCentre() - handle->getHitOffset();
            SyntheticMouse (chart).move (pressedAt);
            ASSERT_EQ (chart.getHoveredHandle(), (int) leftHiBoost);
        }
        else if (held == Held::hiBoostKnob)
        {
            target = &editor->getFirstPanel().getKnob (MainView::hiBoostKnob);
            pressedAt = target->getLocalBounds().getCentre().toFloat();
        }
        else
        {
            target = editor->getFirstPanel().getSwitch (MainView::hiBoostKHzSwitch).toggleButtons[1];
            pressedAt = target->getLocalBounds().getCentre().toFloat();
        }

        mouse = std::make_unique<SyntheticMouse> (*target);
        mouse->press (pressedAt);
    }

    // The rest of the press, when there is still a window to take it.
    void release()
    {
        if (editor == nullptr)
            return;

        mouse->drag (pressedAt + juce::Point<float> (40.0f, -50.0f));
        mouse->release (pressedAt + juce::Point<float> (40.0f, -50.0f));
        drainMessages();
    }

    // Links or unlinks every snapshot and applies it, as a fresh start.
    void startLinked (bool linked)
    {
        startAfresh();
        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
            hub().getSnapshotStore().at (row, channelLinked) = linked ? 1.0f : 0.0f;
        hub().applyValueAsGesture (channelLinked, linked ? 1.0f : 0.0f);
        drainMessages();
    }

    juce::Button& barButton (BarPress press)
    {
        auto& bar = editor->getMenuBar();

        switch (press)
        {
            case BarPress::linkSwitch: return bar.getLinkButton();
            case BarPress::leftWhileLinked: return bar.getLeftChannelButton();
            case BarPress::rightWhileLinked: return bar.getRightChannelButton();
        }
        return bar.getLinkButton();
    }

    void pressBar (BarPress press)
    {
        mouse = std::make_unique<SyntheticMouse> (barButton (press));
        pressedAt = { 5.0f, 5.0f };
        mouse->enter (pressedAt);
        mouse->press (pressedAt);
        drainMessages();
    }

    void releaseBar()
    {
        if (editor == nullptr)
            return;

        mouse->release (pressedAt);
        drainMessages();
    }

    // Return reaches the focused button's key handler, as the window hands
    // keys on; the accessibility actions run what the framework's button runs
    // for them.
    void clickWithoutMouse (juce::Button& button, KeyRoute route)
    {
        auto& focused = static_cast<juce::Component&> (button);

        switch (route)
        {
            case KeyRoute::returnKey: focused.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); break;
            case KeyRoute::accessibilityPress: button.triggerClick(); break;
            case KeyRoute::accessibilityToggle: button.setToggleState (! button.getToggleState(), juce::sendNotification); break;
        }

        drainMessages();
    }

    // What an accessibility action on a knob does: one whole change.
    void turnWithoutMouse (juce::Slider& knob, double value)
    {
        {
            const juce::Slider::ScopedDragNotification drag (knob);
            knob.setValue (value, juce::sendNotificationSync);
        }

        drainMessages();
    }

    // What may happen while a control is held, whether the channels are
    // linked when it is pressed, and whether the change is the window's own:
    // the host must then hear every CHANNEL LINKED edit inside a gesture. A
    // change on the HI BOOST pair itself only overlaps a held control that
    // writes that pair.
    struct WhileHeld
    {
        const char* name;
        bool linkedAtPress;
        std::function<void()> meanwhile;
        bool windowsOwn = false;
        bool writesHiBoostPair = false;
    };

    std::vector<WhileHeld> whileHeld()
    {
        return {
            { "the link switched off", true, [this] { hub().setParamValue (&linkSwitch, channelLinked, 0.0f); } },
            { "the link switched on", false, [this] { hub().setParamValue (&linkSwitch, channelLinked, 1.0f); } },
            { "a restore unlinks and shows the other channel", true, [this] { restoreAsHost (stateWith (false, 1)); } },
            { "a restore links and shows the other channel", false, [this] { restoreAsHost (stateWith (true, 1)); } },
            { "a restore from the host's thread unlinks", true, [this] { restoreFromHostThread (stateWith (false, 0)); } },
            { "a snapshot switch unlinks", true, [this] {
                 hub().getSnapshotStore().at (1, channelLinked) = 0.0f;
                 hub().setParamValue (nullptr, snapshot, 1.0f);
             } },
            { "a snapshot switch links", false, [this] {
                 hub().getSnapshotStore().at (1, channelLinked) = 1.0f;
                 hub().setParamValue (nullptr, snapshot, 1.0f);
             } },
            { "host automation links", false, [this] { linkFromHost (true); } },
            { "the unit's LINK links", false, [this] { hub().applyValueAsGesture (channelLinked, 1.0f, &unit); } },
            { "Return on the link unlinks and links again", true, [this] {
                 clickWithoutMouse (barButton (BarPress::linkSwitch), KeyRoute::returnKey);
                 clickWithoutMouse (barButton (BarPress::linkSwitch), KeyRoute::returnKey);
             },
              true },
            { "a restore unlinks, Return on the link links again", true, [this] {
                 restoreAsHost (stateWith (false, 0));
                 clickWithoutMouse (barButton (BarPress::linkSwitch), KeyRoute::returnKey);
             } },
            { "the window closes, linked", true, [this] { editor.reset(); } },
            { "the window closes, unlinked", false, [this] { editor.reset(); } },
            { "Return on the link unlinks", true, [this] { clickWithoutMouse (barButton (BarPress::linkSwitch), KeyRoute::returnKey); }, true },
            { "Return on the link links", false, [this] { clickWithoutMouse (barButton (BarPress::linkSwitch), KeyRoute::returnKey); }, true },
            { "Return on R while linked unlinks", true, [this] { clickWithoutMouse (barButton (BarPress::rightWhileLinked), KeyRoute::returnKey); }, true },
            { "an accessibility action turns the other channel's HI BOOST knob", true, [this] { turnWithoutMouse (editor->getSecondPanel().getKnob (MainView::hiBoostKnob), 6.0); }, false, true },
        };
    }

    void layOut (const juce::AudioChannelSet& set)
    {
        instance->setChannelLayoutOfBus (true, 0, set);
        instance->setChannelLayoutOfBus (false, 0, set);
        drainMessages();
    }

    void nextPreset()
    {
        const auto shown = hub().getNonAutomatableParamValue (selectedPreset).toString();
        editor->getMenuBar().getNextPresetButton().triggerClick();
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return hub().getNonAutomatableParamValue (selectedPreset).toString() != shown; }));
    }

    void linkFromHost (bool on)
    {
        hub().getDawParameter (channelLinked)->setValue (on ? 1.0f : 0.0f);
        hub().deliverHostChanges();
    }

    HostGestureLog host;
    WindowLinkSwitch linkSwitch;
    UnitReport unit;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<SyntheticMouse> mouse;
    juce::Point<float> pressedAt;
};

const char* barPressName (BarPress press)
{
    switch (press)
    {
        case BarPress::linkSwitch: return "held link switch";
        case BarPress::leftWhileLinked: return "L held while linked";
        case BarPress::rightWhileLinked: return "R held while linked";
    }
    return "";
}

const char* heldControlName (Held held)
{
    switch (held)
    {
        case Held::hiBoostHandle: return "held HI BOOST handle";
        case Held::hiBoostKnob: return "held HI BOOST knob";
        case Held::hiBoostKHzSwitch: return "held HI BOOST kHz switch";
    }
    return "";
}
} // namespace

// Whatever happens to the link, the shown channel or the window while a
// control is held, every gesture begun on either channel (by the control or
// by the link following it) ends where the host hears it, and no end comes
// without its begin.
TEST_F (HeldGestures, EveryGestureBegunOnAChannelEndsForTheHost)
{
    for (auto held : { Held::hiBoostHandle, Held::hiBoostKnob, Held::hiBoostKHzSwitch })
        for (const auto& c : whileHeld())
        {
            if (c.writesHiBoostPair && held == Held::hiBoostKHzSwitch)
                continue;

            SCOPED_TRACE (std::string (heldControlName (held)) + ", " + c.name);
            startLinked (c.linkedAtPress);
            editor = std::make_unique<Editor> (*instance, hub());
            host.clear();

            press (held);
            const int pressed = held == Held::hiBoostHandle ? 2 : 1;
            ASSERT_EQ (host.openOn (0), pressed);
            ASSERT_EQ (host.openOn (1), c.linkedAtPress ? pressed : 0);

            c.meanwhile();
            drainMessages();
            release();

            for (int channel : { 0, 1 })
            {
                EXPECT_EQ (host.begun[channel], host.ended[channel]) << "channel " << channel + 1;
                EXPECT_EQ (host.openOn (channel), 0) << "channel " << channel + 1;
            }

            EXPECT_EQ (host.endsWithoutBegin, 0);
            EXPECT_EQ (host.nestedBegins, 0);

            if (c.windowsOwn)
            {
                EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
            }

            // A channel that starts following during the drag does so inside
            // a gesture of its own.
            for (int id = 0; id < snapshot; ++id)
                EXPECT_EQ (host.editsOutsideGesture[id], 0) << paramName[id];

            for (int id = 0; id < numParams; ++id)
                EXPECT_EQ (hub().getGestureCount (id), 0) << paramName[id];
        }
}

// A band heard alone while the window closes under its held knob or handle
// is heard no longer.
TEST_F (HeldGestures, ABandHeardAsTheWindowClosesIsHeardNoLonger)
{
    for (auto held : { Held::hiBoostHandle, Held::hiBoostKnob })
    {
        SCOPED_TRACE (heldControlName (held));
        startAfresh();
        hub().setNonAutomatableParamValue (nullptr, auditingOption, true);
        editor = std::make_unique<Editor> (*instance, hub());

        pressStill (held);
        ASSERT_TRUE (tessel::test::pumpUntil ([this] { return (int) hub().getNonAutomatableParamValue (filterAuditionLeft) != 0; }));

        editor.reset();
        drainMessages();
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
    }
}

// The link switch, or L or R pressed while linked, holds a CHANNEL LINKED
// gesture until the release. Whatever happens meanwhile, the host hears it
// end once, and a later press on the link is heard as usual.
TEST_F (HeldGestures, EveryLinkGestureTheMenuBarBeginsEnds)
{
    for (auto press : { BarPress::linkSwitch, BarPress::leftWhileLinked, BarPress::rightWhileLinked })
        for (const auto& c : whileHeld())
        {
            // L and R begin a gesture only while the channels are linked.
            if (c.writesHiBoostPair || (press != BarPress::linkSwitch && ! c.linkedAtPress))
                continue;

            SCOPED_TRACE (std::string (barPressName (press)) + ", " + c.name);
            startLinked (c.linkedAtPress);
            editor = std::make_unique<Editor> (*instance, hub());
            host.clear();

            pressBar (press);
            ASSERT_EQ (host.open[channelLinked], 1);

            c.meanwhile();
            drainMessages();
            releaseBar();

            EXPECT_EQ (host.begunOf[channelLinked], 1);
            EXPECT_EQ (host.endedOf[channelLinked], 1);
            EXPECT_EQ (host.endsWithoutBegin, 0);
            EXPECT_EQ (hub().getGestureCount (channelLinked), 0);

            if (c.windowsOwn)
            {
                EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
            }

            // The next press on the link reaches the host, begin and end.
            if (editor == nullptr)
                editor = std::make_unique<Editor> (*instance, hub());
            host.clear();
            pressBar (BarPress::linkSwitch);
            releaseBar();
            EXPECT_EQ (host.begunOf[channelLinked], 1);
            EXPECT_EQ (host.endedOf[channelLinked], 1);
        }
}

// Return on a focused bar button, or an accessibility action on it, does
// what a click does; a change of the link is one whole gesture of its own.
TEST_F (HeldGestures, AClickWithoutTheMouseChangesTheLinkInOneWholeGesture)
{
    struct Case
    {
        const char* name;
        BarPress button;
        KeyRoute route;
        bool linkedBefore;
        bool linkedAfter;
        int shownAfter;
    };
    const Case cases[] {
        { "Return on the link links", BarPress::linkSwitch, KeyRoute::returnKey, false, true, 0 },
        { "Return on the link unlinks", BarPress::linkSwitch, KeyRoute::returnKey, true, false, 0 },
        { "an accessibility press on the link links", BarPress::linkSwitch, KeyRoute::accessibilityPress, false, true, 0 },
        { "an accessibility toggle of the link unlinks", BarPress::linkSwitch, KeyRoute::accessibilityToggle, true, false, 0 },
        { "Return on L while linked unlinks", BarPress::leftWhileLinked, KeyRoute::returnKey, true, false, 0 },
        { "an accessibility press on R while linked unlinks", BarPress::rightWhileLinked, KeyRoute::accessibilityPress, true, false, 1 },
        { "Return on R while unlinked shows R alone", BarPress::rightWhileLinked, KeyRoute::returnKey, false, false, 1 },
        { "an accessibility toggle of the shown L changes nothing", BarPress::leftWhileLinked, KeyRoute::accessibilityToggle, false, false, 0 },
        { "an accessibility toggle of L while linked changes nothing", BarPress::leftWhileLinked, KeyRoute::accessibilityToggle, true, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startLinked (c.linkedBefore);
        editor = std::make_unique<Editor> (*instance, hub());
        host.clear();

        clickWithoutMouse (barButton (c.button), c.route);

        EXPECT_EQ (juce::roundToInt (hub().getParamValue (channelLinked)) != 0, c.linkedAfter);
        EXPECT_EQ (editor->getMenuBar().getLinkButton().getToggleState(), c.linkedAfter);
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (selectedChannel), c.shownAfter);
        EXPECT_EQ (editor->getMenuBar().getLeftChannelButton().getToggleState(), c.linkedAfter || c.shownAfter == 0);
        EXPECT_EQ (editor->getMenuBar().getRightChannelButton().getToggleState(), c.linkedAfter || c.shownAfter == 1);

        const int gestures = c.linkedBefore != c.linkedAfter ? 1 : 0;
        EXPECT_EQ (host.begunOf[channelLinked], gestures);
        EXPECT_EQ (host.endedOf[channelLinked], gestures);
        EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
        EXPECT_EQ (host.endsWithoutBegin, 0);
        EXPECT_EQ (hub().getGestureCount (channelLinked), 0);
    }
}

// L or R pressed while unlinked, and the link switched on by the host before
// the release: the click, now made while linked, unlinks as any click on L or R
// while linked does, in one whole gesture of its own.
TEST_F (HeldGestures, AChannelClickAfterTheLinkCameOnDuringThePressUnlinksInOneGesture)
{
    for (auto press : { BarPress::leftWhileLinked, BarPress::rightWhileLinked })
    {
        SCOPED_TRACE (barPressName (press));
        startLinked (false);
        editor = std::make_unique<Editor> (*instance, hub());

        pressBar (press);
        hub().applyValueAsGesture (channelLinked, 1.0f, &linkSwitch);
        drainMessages();
        host.clear();
        releaseBar();

        EXPECT_EQ (juce::roundToInt (hub().getParamValue (channelLinked)), 0);
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (selectedChannel), press == BarPress::rightWhileLinked ? 1 : 0);
        EXPECT_EQ (host.begunOf[channelLinked], 1);
        EXPECT_EQ (host.endedOf[channelLinked], 1);
        EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
        EXPECT_EQ (hub().getGestureCount (channelLinked), 0);
    }
}

// A mono bar has no link to change: a press on the disabled link switch, or
// on L or R while the host linked the channels again, opens no CHANNEL LINKED
// gesture, also after the layout turned mono under the window. A press made
// before the layout turned still ends its gesture at the release.
TEST_F (HeldGestures, AMonoBarPressOpensNoLinkGesture)
{
    enum class Mono
    {
        atOpening,
        underTheWindow,
        duringThePress
    };

    for (auto mono : { Mono::atOpening, Mono::underTheWindow, Mono::duringThePress })
        for (auto press : { BarPress::linkSwitch, BarPress::leftWhileLinked, BarPress::rightWhileLinked })
        {
            SCOPED_TRACE (std::string (barPressName (press)) + (mono == Mono::atOpening ? ", mono at opening" : mono == Mono::underTheWindow ? ", turned mono under the window"
                                                                                                                                             : ", turned mono during the press"));
            startLinked (true);

            if (mono == Mono::atOpening)
                layOut (juce::AudioChannelSet::mono());

            editor = std::make_unique<Editor> (*instance, hub());

            if (mono == Mono::underTheWindow)
                layOut (juce::AudioChannelSet::mono());

            if (mono != Mono::duringThePress)
                linkFromHost (true);

            host.clear();
            pressBar (press);

            if (mono == Mono::duringThePress)
                layOut (juce::AudioChannelSet::mono());

            releaseBar();

            const auto gestures = mono == Mono::duringThePress ? 1 : 0;
            EXPECT_EQ (host.begunOf[channelLinked], gestures);
            EXPECT_EQ (host.endedOf[channelLinked], gestures);
            EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
            EXPECT_EQ (hub().getGestureCount (channelLinked), 0);
        }
}

// A mono instance has nothing to link: it releases a link left on, whatever
// left it, in a whole gesture of its own where the host hears one (not inside
// the host's own restore). That gesture opens no undo step, however long the
// quiet before it, and marks no preset modified.
TEST_F (HeldGestures, AMonoInstanceReleasesTheLinkInAWholeGestureOfNoStepOfItsOwn)
{
    const auto turnMono = [this] { layOut (juce::AudioChannelSet::mono()); };
    const auto openWindow = [this] { editor = std::make_unique<Editor> (*instance, hub()); };
    const auto monoWindow = [&] {
        turnMono();
        openWindow();
    };
    const auto monoReset = [&] {
        turnMono();
        hub().getSnapshotCommands().handle (Ids::zrTessel::resetPreset);
    };
    const auto monoUnderHeldKnob = [&] {
        pressStill (Held::hiBoostKnob);
        turnMono();
        mouse->release (pressedAt);
    };
    const auto monoLinkedSnapshot = [&] {
        turnMono();
        hub().getSnapshotStore().at (1, channelLinked) = 1.0f;
        hub().setParamValue (nullptr, snapshot, 1.0f);
    };

    struct Case
    {
        const char* name;
        std::function<void()> before, release;
        int undoSteps;
        bool heard;
    };
    const Case cases[] {
        { "the layout turns mono", [] {}, turnMono, 0, true },
        { "the layout turns mono under the window", openWindow, turnMono, 0, true },
        { "the layout turns mono under a knob held linked, whose step that is", openWindow, monoUnderHeldKnob, 1, true },
        { "the next-preset arrow loads a linked preset", monoWindow, [this] { nextPreset(); }, 1, true },
        { "the host restores a linked state", turnMono, [this] { restoreAsHost (stateWith (true, 0)); }, 1, false },
        { "the window opens after a reset linked the channels", monoReset, openWindow, 0, true },
        { "the window opens after a snapshot switch linked the channels", monoLinkedSnapshot, openWindow, 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startLinked (true);
        const auto now = std::make_shared<juce::uint32> (0);
        auto& history = hub().getUndoManager();
        history.setClock ([now] { return *now; });

        c.before();
        drainMessages();
        hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Warm");
        const auto steps = history.getNumEntries();
        *now += 10000;
        host.clear();

        c.release();
        drainMessages();

        EXPECT_EQ (juce::roundToInt (hub().getParamValue (channelLinked)), 0);
        EXPECT_EQ (host.editsOutsideGesture[channelLinked], 0);
        EXPECT_EQ (host.begunOf[channelLinked], host.endedOf[channelLinked]);
        EXPECT_EQ (host.begunOf[channelLinked] > 0, c.heard);
        EXPECT_EQ (host.endsWithoutBegin, 0);
        EXPECT_EQ (hub().getGestureCount (channelLinked), 0);

        EXPECT_EQ (history.getNumEntries() - steps, c.undoSteps);
        EXPECT_EQ (history.getEntry (history.getIndex())[channelLinked], 0.0f);
        EXPECT_FALSE (hub().getNonAutomatableParamValue (selectedPreset).toString().startsWith ("*"));

        // The next change after a quiet spell is a step of its own.
        const auto stepsAfter = history.getNumEntries();
        *now += 10000;
        hub().applyValueAsGesture (gainCh1, 3.0f, &linkSwitch);
        EXPECT_EQ (history.getNumEntries() - stepsAfter, 1);
    }
}
