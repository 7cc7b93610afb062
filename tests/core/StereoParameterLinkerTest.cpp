#include <gtest/gtest.h>

#include <support/HostGestureLog.h>
#include <support/HubRecorder.h>
#include <support/MessageThread.h>

#include <core/Main.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using tessel::test::HubRecorder;
using Event = HubRecorder::Event;

namespace
{
// A control in the window: a writer that is neither the host nor the unit.
struct WindowControl : juce::ZrParamsManager::AutomatableParamListener
{};

// A hardware-mirrored parameter handing the unit's report to the hub.
struct UnitReport : juce::ZrParamsManager::AutomatableParamListener, juce::ZrHardwareSource
{};

class StereoParameterLinkerTest : public ::testing::Test
{
protected:
    StereoParameterLinkerTest()
    {
        tessel::test::drainMessages();
    }

    void setLinked (bool on)
    {
        hub.setParamValue (&knob, ParamData::channelLinked, on ? 1.0f : 0.0f);
    }

    void drag (int id, std::initializer_list<float> values)
    {
        hub.beginParamGesture (&knob, id);

        for (auto v : values)
            hub.setParamValue (&knob, id, v);

        hub.endParamGesture (&knob, id);
    }

    TesselPluginInstance instance;
    TesselParamsManager& hub = instance.paramsManager;
    WindowControl knob;
};

// Whether a host hearing these events of one id hears every value inside a
// gesture and the end of every gesture begun.
::testing::AssertionResult heardInsideGestures (const std::vector<Event>& events)
{
    int open = 0;

    for (const auto& e : events)
    {
        if (e.kind == HubRecorder::begins)
            ++open;
        else if (e.kind == HubRecorder::ends && open-- == 0)
            return ::testing::AssertionFailure() << "an end without its begin";
        else if (e.kind == HubRecorder::value && open == 0)
            return ::testing::AssertionFailure() << "the value " << e.value << " outside a gesture";
    }

    if (open != 0)
        return ::testing::AssertionFailure() << "a gesture left open";

    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F (StereoParameterLinkerTest, WindowDragFollowsOnTheOtherChannelAfterTheNotification)
{
    HubRecorder recorder (hub, { ParamData::loBoostCh1, ParamData::loBoostCh2 });
    const auto third = 1.0f / 3.0f;

    drag (ParamData::loBoostCh1, { 2.0f, 4.25f, third, 7.5f });

    const std::vector<Event> firstChannel { { HubRecorder::begins, 2, 0.0f }, { HubRecorder::value, 2, 2.0f }, { HubRecorder::value, 2, 4.25f }, { HubRecorder::value, 2, third }, { HubRecorder::value, 2, 7.5f }, { HubRecorder::ends, 2, 0.0f } };
    EXPECT_EQ (recorder.eventsFor (ParamData::loBoostCh1), firstChannel);
    EXPECT_TRUE (recorder.eventsFor (ParamData::loBoostCh2).empty());

    tessel::test::drainMessages();

    // The partner sees the same sequence, each value as its six-digit text gives it.
    const std::vector<Event> secondChannel { { HubRecorder::begins, 3, 0.0f }, { HubRecorder::value, 3, 2.0f }, { HubRecorder::value, 3, 4.25f }, { HubRecorder::value, 3, 0.333333f }, { HubRecorder::value, 3, 7.5f }, { HubRecorder::ends, 3, 0.0f } };
    EXPECT_EQ (recorder.eventsFor (ParamData::loBoostCh2), secondChannel);
    EXPECT_EQ (recorder.eventsFor (ParamData::loBoostCh1), firstChannel) << "the partner's change came back";
    EXPECT_EQ (hub.getGestureCount (ParamData::loBoostCh2), 0);
    EXPECT_EQ (hub.getSnapshotStore().at (0, ParamData::loBoostCh2), 7.5f);
}

TEST_F (StereoParameterLinkerTest, OnlyChangesWithASourceOfTheirOwnAreFollowed)
{
    UnitReport unit;

    struct Case
    {
        const char* writer;
        std::function<void (TesselParamsManager&, int id, float v)> write;
        bool followed;
    };

    const Case cases[] {
        { "window", [&] (TesselParamsManager& h, int id, float v) { h.setParamValue (&knob, id, v); }, true },
        { "host automation", [] (TesselParamsManager& h, int id, float v) {
             auto* parameter = h.getDawParameter (id);
             parameter->setValue (parameter->convertTo0to1 (v));
             h.deliverHostChanges();
         },
          false },
        { "unit report", [&] (TesselParamsManager& h, int id, float v) { h.setParamValue (&unit, id, v); }, false },
        { "no source (restore, undo, mailbox)", [] (TesselParamsManager& h, int id, float v) { h.applyValueAsGesture (id, v); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.writer);
        hub.applyValueAsGesture (ParamData::gainCh1, 0.0f);
        hub.applyValueAsGesture (ParamData::gainCh2, 0.0f);
        tessel::test::drainMessages();

        HubRecorder recorder (hub, { ParamData::gainCh2 });
        c.write (hub, ParamData::gainCh1, 5.0f);
        tessel::test::drainMessages();

        EXPECT_EQ (hub.getParamValue (ParamData::gainCh1), 5.0f);
        EXPECT_EQ (hub.getParamValue (ParamData::gainCh2), c.followed ? 5.0f : 0.0f);
        EXPECT_EQ (recorder.events.empty(), ! c.followed);
    }
}

TEST_F (StereoParameterLinkerTest, EngageFollowsLikeTheKnobsAndUnlinkedChannelsStayApart)
{
    hub.setParamValue (&knob, ParamData::engageCh2, 0.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getParamValue (ParamData::engageCh1), 0.0f);

    setLinked (false);
    hub.setParamValue (&knob, ParamData::engageCh2, 1.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getParamValue (ParamData::engageCh1), 0.0f);
}

TEST_F (StereoParameterLinkerTest, QueuedMessagesAreDroppedWhenTheLinkGoesOff)
{
    HubRecorder recorder (hub, { ParamData::hiCutCh2 });

    drag (ParamData::hiCutCh1, { 4.0f });
    setLinked (false);
    tessel::test::drainMessages();

    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (hub.getParamValue (ParamData::hiCutCh2), 0.0f);
}

TEST_F (StereoParameterLinkerTest, GesturesOnThePartnerStayBalancedWhenTheLinkChangesDuringADrag)
{
    HubRecorder recorder (hub, { ParamData::loCutCh2 });

    // Off in the middle of a drag: the forwarded gesture is closed at once.
    hub.beginParamGesture (&knob, ParamData::loCutCh1);
    hub.setParamValue (&knob, ParamData::loCutCh1, 3.0f);
    tessel::test::drainMessages();
    ASSERT_EQ (hub.getGestureCount (ParamData::loCutCh2), 1);

    setLinked (false);
    EXPECT_EQ (hub.getGestureCount (ParamData::loCutCh2), 0);
    EXPECT_EQ (recorder.events.back(), (Event { HubRecorder::ends, ParamData::loCutCh2, 0.0f }));

    hub.endParamGesture (&knob, ParamData::loCutCh1);
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getGestureCount (ParamData::loCutCh2), 0);

    // On in the middle of a drag: the end without a forwarded begin is not passed on.
    hub.beginParamGesture (&knob, ParamData::loCutCh1);
    setLinked (true);
    hub.endParamGesture (&knob, ParamData::loCutCh1);
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getGestureCount (ParamData::loCutCh2), 0);

    // And the next drag still reaches the host parameter of the partner.
    recorder.events.clear();
    drag (ParamData::loCutCh1, { 6.0f });
    tessel::test::drainMessages();
    EXPECT_EQ (recorder.events.front(), (Event { HubRecorder::begins, ParamData::loCutCh2, 0.0f }));
    EXPECT_EQ (recorder.events.back(), (Event { HubRecorder::ends, ParamData::loCutCh2, 0.0f }));
}

// The link coming on during a drag, from any writer, or going off and on
// again within it: the partner follows the rest of the drag inside a gesture
// of its own, which ends with the drag, whether or not the messages between
// were delivered before the link changed.
TEST_F (StereoParameterLinkerTest, APartnerThatStartsFollowingMidDragFollowsInsideAGestureOfItsOwn)
{
    using namespace ParamData;
    UnitReport unit;

    const auto linkFromHost = [this] (float on) {
        hub.getDawParameter (channelLinked)->setValue (on);
        hub.deliverHostChanges();
    };

    struct Case
    {
        const char* name;
        bool linkedAtBegin;
        std::function<void()> meanwhile;
    };
    const Case cases[] {
        { "the window links", false, [&] { setLinked (true); } },
        { "host automation links", false, [&] { linkFromHost (1.0f); } },
        { "the unit's LINK links", false, [&] { hub.applyValueAsGesture (channelLinked, 1.0f, &unit); } },
        { "the window unlinks and links again", true, [&] {
             setLinked (false);
             setLinked (true);
         } },
        { "host automation unlinks and links again", true, [&] {
             linkFromHost (0.0f);
             linkFromHost (1.0f);
         } },
        { "a restore unlinks, the window links again", true, [&] {
             hub.restoring = 1;
             hub.applyValueAsGesture (channelLinked, 0.0f);
             hub.restoring = 0;
             setLinked (true);
         } },
    };

    for (const auto& c : cases)
        for (const auto deliveredBetween : { true, false })
        {
            SCOPED_TRACE (std::string (c.name) + (deliveredBetween ? ", messages delivered between" : ", messages still queued"));
            setLinked (c.linkedAtBegin);
            tessel::test::drainMessages();
            HubRecorder recorder (hub, { loBoostCh2 });

            hub.beginParamGesture (&knob, loBoostCh1);
            hub.setParamValue (&knob, loBoostCh1, 1.0f);

            if (deliveredBetween)
                tessel::test::drainMessages();

            c.meanwhile();

            if (deliveredBetween)
                tessel::test::drainMessages();

            hub.setParamValue (&knob, loBoostCh1, 2.0f);
            hub.setParamValue (&knob, loBoostCh1, 3.5f);
            hub.endParamGesture (&knob, loBoostCh1);
            tessel::test::drainMessages();

            EXPECT_EQ (hub.getParamValue (loBoostCh2), 3.5f);
            EXPECT_TRUE (heardInsideGestures (recorder.eventsFor (loBoostCh2)));
            EXPECT_EQ (recorder.events.back(), (Event { HubRecorder::ends, loBoostCh2, 0.0f }));
            EXPECT_EQ (hub.getGestureCount (loBoostCh2), 0);
        }
}

// Inside a restore (or off the message thread) the host hears no gesture
// end: the link going off there leaves the partner's gesture to end with
// the drag it follows, link or not.
TEST_F (StereoParameterLinkerTest, APartnerGestureTheHostCannotHearClosedEndsWithItsDrag)
{
    HubRecorder recorder (hub, { ParamData::hiBoostCh2 });

    hub.beginParamGesture (&knob, ParamData::hiBoostCh1);
    tessel::test::drainMessages();
    ASSERT_EQ (hub.getGestureCount (ParamData::hiBoostCh2), 1);

    hub.restoring = 1;
    hub.applyValueAsGesture (ParamData::channelLinked, 0.0f);
    hub.restoring = 0;
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getGestureCount (ParamData::hiBoostCh2), 1) << "not ended where the host cannot hear it";

    hub.endParamGesture (&knob, ParamData::hiBoostCh1);
    EXPECT_EQ (hub.getGestureCount (ParamData::hiBoostCh2), 1) << "the end follows after the notification";
    tessel::test::drainMessages();
    EXPECT_EQ (hub.getGestureCount (ParamData::hiBoostCh2), 0);
    EXPECT_EQ (recorder.events.back(), (Event { HubRecorder::ends, ParamData::hiBoostCh2, 0.0f }));

    // Still unlinked, the next drag stays on its own channel.
    recorder.events.clear();
    drag (ParamData::hiBoostCh1, { 3.0f });
    tessel::test::drainMessages();
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (StereoParameterLinkerTest, TheLinkersOwnChangesDoNotMarkThePreset)
{
    auto* presetName = hub.getSettingMailbox (ParamData::selectedPreset);

    hub.setParamValue (&knob, ParamData::hiBoostCh1, 2.0f);
    presetName->deliverNow();
    ASSERT_EQ (hub.getNonAutomatableParamValue (ParamData::selectedPreset).toString(), "*Default");

    // Clear the mark before the partner's change arrives.
    hub.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset, "Default");
    tessel::test::drainMessages();

    EXPECT_EQ (hub.getParamValue (ParamData::hiBoostCh2), 2.0f);
    EXPECT_EQ (hub.getNonAutomatableParamValue (ParamData::selectedPreset).toString(), "Default");
}

// Two window writers on the two channels of one linked pair at once (a
// second finger, an accessibility action during a drag, or the chart's
// preview writing with no gesture of its own): the linker opens no gesture
// where one is open, and a value made while any gesture is open on its id
// reaches the partner inside one. So every gesture the host hears begun ends
// when the writers' own have ended, no edit comes outside a gesture, the
// channels hold the last value written, and the undo history goes on
// opening steps.
TEST (LinkedWritersOverlap, EveryGestureEndsWhenTheWritersHaveEnded)
{
    using namespace ParamData;

    struct Overlap
    {
        TesselPluginInstance instance;
        TesselParamsManager& hub = instance.paramsManager;
        tessel::test::HostGestureLog host;
        WindowControl first, second, linkSwitch;
        juce::uint32 now = 100000;
        float lastWritten = 0.0f;

        Overlap()
        {
            hub.getUndoManager().setClock ([this] { return now; });
            static_cast<juce::AudioProcessor&> (instance).addListener (&host);
            tessel::test::drainMessages();
        }

        ~Overlap() { static_cast<juce::AudioProcessor&> (instance).removeListener (&host); }

        void begin (WindowControl& w, int id) { hub.beginParamGesture (&w, id); }
        void end (WindowControl& w, int id) { hub.endParamGesture (&w, id); }
        void link (bool on) { hub.setParamValue (&linkSwitch, channelLinked, on ? 1.0f : 0.0f); }

        void set (WindowControl& w, int id, float v)
        {
            hub.setParamValue (&w, id, v);
            lastWritten = v;
        }

        void whole (WindowControl& w, int id, float v)
        {
            begin (w, id);
            set (w, id, v);
            end (w, id);
        }
    };

    using Step = std::function<void (Overlap&)>;
    const auto dragOnFirst = [] (Overlap& o) { o.begin (o.first, loBoostCh1); o.set (o.first, loBoostCh1, 1.0f); };
    const auto dragOnSecond = [] (Overlap& o) { o.begin (o.second, loBoostCh2); o.set (o.second, loBoostCh2, 2.0f); };
    const auto moveFirst = [] (Overlap& o) { o.set (o.first, loBoostCh1, 3.0f); };
    const auto moveSecond = [] (Overlap& o) { o.set (o.second, loBoostCh2, 4.0f); };
    const auto endFirst = [] (Overlap& o) { o.set (o.first, loBoostCh1, 5.0f); o.end (o.first, loBoostCh1); };
    const auto endSecond = [] (Overlap& o) { o.set (o.second, loBoostCh2, 6.0f); o.end (o.second, loBoostCh2); };
    const auto wholeOnSecond = [] (Overlap& o) { o.whole (o.second, loBoostCh2, 7.0f); };
    const auto plainOnSecond = [] (Overlap& o) { o.set (o.second, loBoostCh2, 8.0f); };
    const auto unlink = [] (Overlap& o) { o.link (false); };
    const auto relink = [] (Overlap& o) { o.link (true); };
    const auto deliver = [] (Overlap&) { tessel::test::drainMessages(); };

    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] {
        { "a drag, a whole change on the other channel", { dragOnFirst, wholeOnSecond, moveFirst, endFirst } },
        { "a drag, a change with no gesture on the other channel, which the linker holds", { dragOnFirst, deliver, plainOnSecond, endFirst } },
        { "two drags, the first ends first", { dragOnFirst, dragOnSecond, moveFirst, moveSecond, endFirst, moveSecond, endSecond } },
        { "two drags, the second ends first", { dragOnFirst, dragOnSecond, moveSecond, moveFirst, endSecond, moveFirst, endFirst } },
        { "a drag, a whole change on the other channel, the link off and on again", { dragOnFirst, unlink, relink, wholeOnSecond, moveFirst, endFirst } },
        { "two drags, the link off and on again", { dragOnFirst, dragOnSecond, unlink, relink, moveFirst, moveSecond, endSecond, endFirst } },
        { "two drags, the link off and on again after the first ended", { dragOnFirst, dragOnSecond, endFirst, unlink, relink, moveSecond, endSecond } },
    };

    for (const auto& c : cases)
        for (const auto deliveredBetween : { true, false })
        {
            SCOPED_TRACE (std::string (c.name) + (deliveredBetween ? ", messages delivered between" : ", messages still queued"));
            auto o = std::make_unique<Overlap>();

            for (size_t i = 0; i < c.steps.size(); ++i)
            {
                c.steps[i](*o);

                // Still queued, the partner's values arrive in the order they
                // were sent, so the channels can cross.
                if (deliveredBetween)
                {
                    tessel::test::drainMessages();
                    EXPECT_EQ (o->hub.getParamValue (loBoostCh1), o->lastWritten) << "after step " << i + 1;
                    EXPECT_EQ (o->hub.getParamValue (loBoostCh2), o->lastWritten) << "after step " << i + 1;
                }
            }

            tessel::test::drainMessages();

            for (auto id : { loBoostCh1, loBoostCh2 })
            {
                EXPECT_EQ (o->hub.getGestureCount (id), 0) << paramName[id];
                EXPECT_EQ (o->host.open[id], 0) << paramName[id];
                EXPECT_EQ (o->host.editsOutsideGesture[id], 0) << paramName[id];
            }

            EXPECT_EQ (o->host.endsWithoutBegin, 0);

            // Two later changes a quiet spell apart are two undo steps.
            const auto stepsBefore = o->hub.getUndoManager().getIndex();

            for (auto v : { 8.0f, 9.0f })
            {
                o->now += 10000;
                o->whole (o->first, gainCh1, v);
                tessel::test::drainMessages();
            }

            EXPECT_EQ (o->hub.getUndoManager().getIndex(), stepsBefore + 2);
        }
}
