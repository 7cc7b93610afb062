/*
 * Exercises the parameter hub of an InstanceFixture instance. It covers how listeners of
 * automatable parameters and of non-automatable settings are registered, ordered and told of
 * changes, how nested gestures are counted and how out-of-range ids are ignored. It also covers
 * how the hub reacts to certain values: snapshot rows, the modified mark on the preset name,
 * channel linking, disconnection and the bus count. Several of these effects happen only once the
 * message loop runs, so those tests drain or pump messages before they check anything.
 */
#include <support/InstanceFixture.h>

namespace
{
using namespace ParamData;
using tessel::test::RecordingListener;
using tessel::test::SettingRecorder;
using HubEvent = RecordingListener::Event;
using Hub = tessel::test::InstanceFixture;

TEST_F (Hub, ListenersHearChangesInRegistrationOrderExceptTheirOwn)
{
    std::vector<int> order;
    struct Ordered : RecordingListener
    {
        Ordered (std::vector<int>& o, int tagIn) : log (o), tag (tagIn) {}
        using RecordingListener::paramValueChanged;
        void paramValueChanged (AutomatableParamListener* s, int id, float v) override
        {
            // The tag is logged only for changes from others, so a listener wrongly told of its
            // own change would not show in order; the event counts below catch that case instead.
            if (s != this)
                log.push_back (tag);
            RecordingListener::paramValueChanged (s, id, v);
        }
        std::vector<int>& log;
        int tag;
    } a { order, 1 }, b { order, 2 };

    hub().addParamListener (&a, gainCh1, juce::ZrParamsManager::registerSilently);
    hub().addParamListener (&b, gainCh1, juce::ZrParamsManager::registerSilently);

    // With a as the source, only b is told, which logs 2. Each of the two source-less changes
    // reaches a and then b, logging 1, 2 twice, for { 2, 1, 2, 1, 2 } in all; a hears two changes
    // and b hears three.
    hub().setParamValue (&a, gainCh1, 2.0f);
    hub().setParamValue (nullptr, gainCh1, 3.0f);
    hub().setParamValue (nullptr, gainCh1, 3.0f); // equal values are passed on too

    EXPECT_EQ (order, (std::vector<int> { 2, 1, 2, 1, 2 }));
    EXPECT_EQ (a.events.size(), 2u);
    EXPECT_EQ (b.events.size(), 3u);

    hub().removeParamListener (&a, gainCh1);
    hub().removeParamListener (&b, gainCh1);
}

TEST_F (Hub, RegistrationWithInitDeliversCurrentValueEvenWhenAlreadyRegistered)
{
    RecordingListener l;
    // Registering the same listener a second time still delivers the current value, so l hears two
    // events, but the list holds it only once, so the change below adds just a third event.
    hub().addParamListener (&l, hiBoostKHzCh1, juce::ZrParamsManager::notifyOnRegistration);
    hub().addParamListener (&l, hiBoostKHzCh1, juce::ZrParamsManager::notifyOnRegistration);
    ASSERT_EQ (l.events.size(), 2u);
    EXPECT_EQ (l.events[1].v, 3000.0f);
    EXPECT_EQ (l.events[1].source, nullptr);

    hub().setParamValue (nullptr, hiBoostKHzCh1, 5000.0f);
    EXPECT_EQ (l.events.size(), 3u); // registered once
    hub().removeParamListener (&l, hiBoostKHzCh1);

    SettingRecorder s;
    // Settings follow the same rules: the current 0.75 arrives on registration, and a change made
    // by the listener itself is not sent back to it.
    hub().addNonAutomatableParamListener (&s, analyserSpeed, juce::ZrParamsManager::notifyOnRegistration);
    ASSERT_EQ (s.events.size(), 1u);
    EXPECT_EQ ((double) s.events[0].second, 0.75);
    hub().setNonAutomatableParamValue (&s, analyserSpeed, 0.5);
    EXPECT_EQ (s.events.size(), 1u); // not told of its own change
    hub().removeNonAutomatableParamListener (&s, analyserSpeed);
}

TEST_F (Hub, ListenersChangingTheListDuringANotificationAreNeitherSkippedNorCalledTwice)
{
    struct SelfRemover : RecordingListener
    {
        TesselParamsManager* hub = nullptr;
        RecordingListener* toAdd = nullptr;
        using RecordingListener::paramValueChanged;
        // Removes itself and adds another listener while the hub is walking the list; the walk
        // must still reach after exactly once and reach the appended listener in the same pass.
        void paramValueChanged (AutomatableParamListener* s, int id, float v) override
        {
            RecordingListener::paramValueChanged (s, id, v);
            hub->removeParamListener (this, id);
            if (toAdd != nullptr)
                hub->addParamListener (toAdd, id, juce::ZrParamsManager::registerSilently);
        }
    } remover;

    RecordingListener before, after, added;
    remover.hub = &hub();
    remover.toAdd = &added;

    hub().addParamListener (&before, loCutCh2, juce::ZrParamsManager::registerSilently);
    hub().addParamListener (&remover, loCutCh2, juce::ZrParamsManager::registerSilently);
    hub().addParamListener (&after, loCutCh2, juce::ZrParamsManager::registerSilently);

    // Each of before, remover and after is told once, and added, appended at the end, is also told
    // once.
    hub().setParamValue (nullptr, loCutCh2, 1.0f);

    EXPECT_EQ (before.events.size(), 1u);
    EXPECT_EQ (remover.events.size(), 1u);
    EXPECT_EQ (after.events.size(), 1u);
    EXPECT_EQ (added.events.size(), 1u); // appended, so reached in the same walk

    // remover is no longer registered, so its count stays at one while after gets its second
    // event.
    hub().setParamValue (nullptr, loCutCh2, 2.0f);
    EXPECT_EQ (remover.events.size(), 1u);
    EXPECT_EQ (after.events.size(), 2u);

    for (auto* l : { &before, &after, &added })
        hub().removeParamListener (l, loCutCh2);
}

TEST_F (Hub, GesturesAreCountedAndToldOnceEachWay)
{
    RecordingListener l;
    hub().addParamListener (&l, hiCutCh1, juce::ZrParamsManager::registerSilently);

    // Gestures nest. The second begin only raises the count and the first end only lowers it, so
    // listeners hear begin at the first begin and end at the last end, which leaves the count at
    // 0.
    hub().beginParamGesture (nullptr, hiCutCh1);
    hub().beginParamGesture (nullptr, hiCutCh1);
    hub().endParamGesture (nullptr, hiCutCh1);
    EXPECT_EQ (l.count (HubEvent::begin, hiCutCh1), 1);
    EXPECT_EQ (l.count (HubEvent::end, hiCutCh1), 0);
    hub().endParamGesture (nullptr, hiCutCh1);
    EXPECT_EQ (l.count (HubEvent::end, hiCutCh1), 1);
    EXPECT_EQ (hub().getGestureCount (hiCutCh1), 0);

    hub().removeParamListener (&l, hiCutCh1);
}

TEST_F (Hub, IdsOutOfRangeAreIgnored)
{
    // Ids outside either range change nothing. Reading one returns 0.0f for an automatable
    // parameter and an int -1 for a setting, and equalsWithSameType checks that type as well.
    hub().setParamValue (nullptr, 22, 1.0f);
    hub().setParamValue (nullptr, -1, 1.0f);
    hub().setNonAutomatableParamValue (nullptr, 53, 1);
    EXPECT_EQ (hub().getParamValue (22), 0.0f);
    EXPECT_TRUE (hub().getNonAutomatableParamValue (53).equalsWithSameType (-1));
    EXPECT_TRUE (hub().getNonAutomatableParamValue (-5).equalsWithSameType (-1));
}

TEST_F (Hub, SnapshotSwitchStoresTheSelectionAndReappliesTheRowAsGestures)
{
    auto& store = hub().getSnapshotStore();
    // The store is indexed by row and parameter id; two entries of row 3 are set so that applying
    // row 3 shows up in those parameters.
    store.at (3, loBoostCh1) = 7.0f;
    store.at (3, hiBoostKHzCh2) = 16000.0f;

    RecordingListener l;
    for (int id = 0; id < numParams; ++id)
        hub().addParamListener (&l, id, juce::ZrParamsManager::registerSilently);

    hub().setParamValue (nullptr, snapshot, 1.0f);
    // Both switches happen before the message loop runs. The selection is written at once into the
    // snapshot column of all 32 rows, but applying a row waits for the loop and then runs only for
    // the last selection.
    hub().setParamValue (nullptr, snapshot, 3.0f); // coalesced: only row 3 is applied

    for (int row = 0; row < 32; ++row)
        EXPECT_EQ (store.at (row, snapshot), 3.0f);

    // Events from the two switches themselves are dropped, so the counts below cover only the
    // deferred re-application of row 3.
    l.events.clear();
    tessel::test::drainMessages();

    EXPECT_EQ (hub().getCurrentSnapshot(), 3);
    EXPECT_EQ (hub().getParamValue (loBoostCh1), 7.0f);
    EXPECT_EQ (hub().getParamValue (hiBoostKHzCh2), 16000.0f);

    for (int id = 0; id < numParams; ++id)
    {
        // Every parameter except the selector gets exactly one begin, value and end; the selector
        // is not rewritten from the row.
        const auto expected = id == snapshot ? 0 : 1;
        EXPECT_EQ (l.count (HubEvent::begin, id), expected) << id;
        EXPECT_EQ (l.count (HubEvent::value, id), expected) << id;
        EXPECT_EQ (l.count (HubEvent::end, id), expected) << id;
    }

    // Each value arrives as begin, value, end, with no source.
    ASSERT_GE (l.events.size(), 3u);
    EXPECT_EQ (l.events[0].kind, HubEvent::begin);
    EXPECT_EQ (l.events[1].kind, HubEvent::value);
    EXPECT_EQ (l.events[2].kind, HubEvent::end);
    for (auto& e : l.events)
        EXPECT_EQ (e.source, nullptr);

    for (int id = 0; id < numParams; ++id)
        hub().removeParamListener (&l, id);
}

TEST_F (Hub, ChangesGoIntoTheCurrentSnapshotRow)
{
    // Once snapshot 5 is active, a change is written into row 5 only, and row 0 keeps 0.0f.
    hub().setParamValue (nullptr, snapshot, 5.0f);
    tessel::test::drainMessages();
    hub().setParamValue (nullptr, gainCh2, -4.5f);
    EXPECT_EQ (hub().getSnapshotStore().at (5, gainCh2), -4.5f);
    EXPECT_EQ (hub().getSnapshotStore().at (0, gainCh2), 0.0f);
}

TEST_F (Hub, ModifiedMarkIsAddedOnceAndNotDuringBulkLoads)
{
    const auto preset = [this] { return hub().getNonAutomatableParamValue (selectedPreset).toString(); };

    // While bulkLoading is nonzero, changes leave the preset name alone. After that, the first
    // change adds one star in front of the name and later changes add none.
    hub().bulkLoading = 1;
    hub().setParamValue (nullptr, loBoostCh1, 1.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (preset(), "Default");
    hub().bulkLoading = 0;

    hub().setParamValue (nullptr, loBoostCh1, 2.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (preset(), "*Default");

    hub().setParamValue (nullptr, loBoostCh1, 3.0f);
    tessel::test::drainMessages();
    EXPECT_EQ (preset(), "*Default");

    // Host changes mark too.
    hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Warm");
    // Selecting Warm writes the name without a star. A host change reaches the hub through its
    // poller rather than at once, so the test pumps until the mark appears.
    instance->getParameters()[gainCh1]->setValue (0.75f);
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return preset() == "*Warm"; }));
}

TEST_F (Hub, SwitchingChannelLinkedOnCopiesTheSelectedChannel)
{
    // Starts unlinked with both channels at their defaults, then makes the second channel differ,
    // including turning its engage off, and selects that channel.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    for (int control = 0; control < numControls; ++control)
    {
        hub().setParamValue (nullptr, idFor (control, 0), paramDefault[idFor (control, 0)]);
        hub().setParamValue (nullptr, idFor (control, 1), paramDefault[idFor (control, 1)]);
    }

    hub().setParamValue (nullptr, engageCh2, 0.0f);
    hub().setParamValue (nullptr, loBoostCh2, 6.0f);
    hub().setParamValue (nullptr, hiBoostKHzCh2, 20000.0f);
    hub().setParamValue (nullptr, gainCh2, -2.0f);
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1);

    RecordingListener window;
    hub().addParamListener (&window, channelLinked, juce::ZrParamsManager::registerSilently);
    // Turning linking on from a listener copies the selected channel's values onto the other
    // channel, except engage: engageCh1 stays 1 although engageCh2 is 0.
    hub().setParamValue (&window, channelLinked, 1.0f);

    EXPECT_EQ (hub().getParamValue (loBoostCh1), 6.0f);
    EXPECT_EQ (hub().getParamValue (hiBoostKHzCh1), 20000.0f);
    EXPECT_EQ (hub().getParamValue (gainCh1), -2.0f);
    EXPECT_EQ (hub().getParamValue (engageCh1), 1.0f); // ENGAGE is not copied
    EXPECT_EQ (hub().getParamValue (channelLinked), 1.0f);
    hub().removeParamListener (&window, channelLinked);
}

TEST_F (Hub, ChannelLinkedFromTheHostOrARestoreCopiesNothing)
{
    // Pass 0 links through the host parameter, which the poller delivers later; pass 1 links while
    // restoring is nonzero. Neither path copies anything, so loBoostCh2 keeps 9.
    for (int pass = 0; pass < 2; ++pass)
    {
        hub().setParamValue (nullptr, channelLinked, 0.0f);
        hub().setParamValue (nullptr, loBoostCh1, 1.0f);
        hub().setParamValue (nullptr, loBoostCh2, 9.0f);

        if (pass == 0)
        {
            instance->getParameters()[channelLinked]->setValue (1.0f);
            ASSERT_TRUE (tessel::test::pumpUntil ([&] { return hub().getParamValue (channelLinked) == 1.0f; }));
        }
        else
        {
            hub().restoring = 1;
            hub().setParamValue (nullptr, channelLinked, 1.0f);
            hub().restoring = 0;
        }

        EXPECT_EQ (hub().getParamValue (loBoostCh2), 9.0f) << pass;
    }

    // Switching it off copies nothing either.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    // Turning linking off copies nothing either, so loBoostCh2 still holds 9.
    EXPECT_EQ (hub().getParamValue (loBoostCh2), 9.0f);
}

TEST_F (Hub, DisconnectionResetsLevelsAndDeviceInfo)
{
    hub().setNonAutomatableParamValue (nullptr, hardwareInLevelL, -20.0);
    hub().setNonAutomatableParamValue (nullptr, hardwareOutLevelR, -3.0);
    hub().setNonAutomatableParamValue (nullptr, connectedDeviceInfo, "unit");

    // While the device is connected, the levels set above are kept.
    hub().setNonAutomatableParamValue (nullptr, isConnected, true);
    tessel::test::drainMessages();
    EXPECT_EQ ((double) hub().getNonAutomatableParamValue (hardwareInLevelL), -20.0);

    // Once the message loop has run after a disconnection, every hardware level is -100 and the
    // device info is an empty string, still of string type rather than void.
    hub().setNonAutomatableParamValue (nullptr, isConnected, false);
    tessel::test::drainMessages();

    for (int id : { hardwareInLevelL, hardwareInLevelR, hardwareOutLevelL, hardwareOutLevelR })
        EXPECT_EQ ((double) hub().getNonAutomatableParamValue (id), -100.0);

    EXPECT_TRUE (hub().getNonAutomatableParamValue (connectedDeviceInfo).toString().isEmpty());
    EXPECT_TRUE (hub().getNonAutomatableParamValue (connectedDeviceInfo).isString());
}

TEST_F (Hub, BusCountChangeRenamesParametersButAnEqualCountRenamesNothing)
{
    SettingRecorder s;
    hub().addNonAutomatableParamListener (&s, processorBusCount, juce::ZrParamsManager::registerSilently);

    // A count of 1 clears the second channel's names and drops the CH1 suffix from the first
    // channel's names.
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, 1);
    EXPECT_TRUE (instance->getParameters()[loBoostCh2]->getName (100).isEmpty());
    EXPECT_EQ (instance->getParameters()[loBoostCh1]->getName (100), "LO BOOST");

    // The names are put in the two-channel form while the count is still 1. Setting the count to 1
    // again renames nothing, so the suffix stays, but the listener still hears both settings.
    hub().applyParameterNames (2); // names out of step on purpose
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, 1);
    EXPECT_EQ (instance->getParameters()[loBoostCh1]->getName (100), "LO BOOST (CH1)");
    EXPECT_EQ (s.events.size(), 2u); // listeners are told either way

    hub().removeNonAutomatableParamListener (&s, processorBusCount);
}

// One main-bus layout and the bus count the hub is expected to publish for it.
struct LayoutCase
{
    juce::AudioChannelSet in, out;
    int expected;
};

// Disabled sets are named "disabled" rather than by their description.
std::string layoutName (const juce::AudioChannelSet& set)
{
    return set.isDisabled() ? "disabled" : set.getDescription().toStdString();
}

// Lets gtest print a case in failure messages as the two layouts, input first.
void PrintTo (const LayoutCase& c, std::ostream* os)
{
    *os << layoutName (c.in) << " in, " << layoutName (c.out) << " out";
}

// The channel counts: "in1_out2".
std::string layoutNameOf (const ::testing::TestParamInfo<LayoutCase>& info)
{
    // A disabled set has size 0, so the six cases get distinct names such as in0_out1 and
    // in4_out4; gtest requires the names to be distinct.
    return "in" + std::to_string (info.param.in.size()) + "_out" + std::to_string (info.param.out.size());
}

class BusCount : public tessel::test::InstanceFixture,
                 public ::testing::WithParamInterface<LayoutCase>
{};

// The count is the larger of the main input's and main output's channel counts: mono in and stereo
// out give 2, disabled in and mono out give 1, and both disabled give 0.
TEST_P (BusCount, IsTheWiderMainBus)
{
    const auto c = GetParam();
    juce::AudioProcessor::BusesLayout layout;
    if (! c.in.isDisabled())
        layout.inputBuses.add (c.in);
    else
        layout.inputBuses.add (juce::AudioChannelSet::disabled());
    if (! c.out.isDisabled())
        layout.outputBuses.add (c.out);
    else
        layout.outputBuses.add (juce::AudioChannelSet::disabled());

    ASSERT_TRUE (instance->setBusesLayout (layout));
    // The count reaches the hub only once the message loop runs, so messages are drained before it
    // is read.
    tessel::test::drainMessages();
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (processorBusCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Layouts, BusCount, ::testing::Values (LayoutCase { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), 2 }, LayoutCase { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), 2 }, LayoutCase { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), 1 }, LayoutCase { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(), 1 }, LayoutCase { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::disabled(), 0 }, LayoutCase { juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic(), 4 }),
                          layoutNameOf);

TEST_F (Hub, QuickLayoutChangesDeliverOnlyTheLast)
{
    SettingRecorder s;
    hub().addNonAutomatableParamListener (&s, processorBusCount, juce::ZrParamsManager::registerSilently);

    using Set = juce::AudioChannelSet;
    // Three layout changes made before the loop runs are merged into one delivery of the final
    // count, 6, since the 5.1 output has six channels and the input is mono.
    instance->setChannelLayoutOfBus (true, 0, Set::mono());
    instance->setChannelLayoutOfBus (false, 0, Set::mono());
    instance->setChannelLayoutOfBus (false, 0, Set::create5point1());
    tessel::test::drainMessages();

    ASSERT_EQ (s.events.size(), 1u);
    EXPECT_EQ ((int) s.events[0].second, 6);
    hub().removeNonAutomatableParamListener (&s, processorBusCount);
}
} // namespace
