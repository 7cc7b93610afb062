/*
 * Tests the stereo bridge end to end against a simulated unit on a simulated HID bus. The fixture
 * plugs a unit, makes a plug-in instance, connects it and pumps the message loop. Each test then
 * drives either the host parameters through the hub or the unit's controls and frames, and checks
 * both the hub's values and the unit's raw values. Expectations are written in raw units and
 * turned into hub values with the same conversion lambdas the bridge uses. Waits use pumpUntil for
 * a condition, often followed by pumpFor so that later reports get a chance to undo what was
 * reached. The link tests are tables: the copied controls crossed with the ways a channel can be
 * selected.
 */
#include <support/HardwareFixture.h>
#include <support/CaseNames.h>

#include <sstream>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;
using Event = RecordingListener::Event;

// The controls that CHANNEL LINKED copies from the selected channel when it
// comes on (ENGAGE stays with its channel), each with two raw values.
struct CopiedControl
{
    // control is a ParamData control index, not a per-channel id. The link tests send rawBefore
    // before the link comes on and rawAfter in the report that switches it on, so a channel left
    // at rawBefore shows the copy did not happen.
    int control, rawBefore, rawAfter;
};

constexpr CopiedControl copiedControls[] {
    { ParamData::loBoost, 40, 80 },
    { ParamData::loCut, 40, 80 },
    { ParamData::loHz, 1, 2 },
    { ParamData::hiBoostCurve, 40, 80 },
    { ParamData::hiBoost, 40, 80 },
    { ParamData::hiBoostKHz, 16, 32 },
    { ParamData::hiCut, 5, 10 },
    { ParamData::hiCutKHz, 1, 2 },
    { ParamData::gain, 40, 120 },
};
// The row count must equal numControls minus loBoost, so a control added to ParamData breaks the
// build until it gets a row here.
static_assert (std::size (copiedControls) == ParamData::numControls - ParamData::loBoost);

// Prints a row by the mono name of its channel-1 id, so gtest shows readable parameter names
// instead of bytes.
void PrintTo (const CopiedControl& c, std::ostream* os) { *os << ParamData::paramNameMono[ParamData::idFor (c.control, ParamData::channel1)]; }

class StereoBridgeTest : public HardwareFixture
{
protected:
    using Raws = std::array<int, ParamData::numControls>;

    // A stereo instance attached to one unit, with its first answer taken.
    TesselPluginInstance& connectedInstance (juce::uint32 serial = 4242)
    {
        // The unit is kept in the fixture so that answersWith, unitRaws and awayFrom can read it
        // later.
        unit = bus.plugNew (serial);
        EXPECT_TRUE (waitForUnits (1));
        auto& instance = makeInstance();
        EXPECT_TRUE (connectNow (instance));
        // gainCh2 at gainRawZeroDb is taken as the sign that the first answer reached the unit.
        // The extra 100 ms lets further reports and answers pass before the test acts.
        EXPECT_TRUE (unitHolds (*unit, ParamData::gainCh2, HidBridgeShared::gainRawZeroDb));
        pumpFor (100ms);
        return instance;
    }

    // A host change as the host parameter hands it to the hub (the
    // host's own knob positions would round 6.0 to a detent).
    static void setHost (TesselPluginInstance& instance, int id, float value)
    {
        auto& hub = instance.paramsManager;
        // Passing the DAW parameter as the source marks the change as the host's, unlike the
        // nullptr or window sources used elsewhere; the link cases tell these sources apart.
        hub.setParamValue (hub.getDawParameter (id), id, value);
    }

    int answersWith (int paramId, int raw) const
    {
        // auto drops the reference, so the count runs over a fixed copy of the log.
        const auto log = unit->getAnswerLog();
        return (int) std::count_if (log.begin(), log.end(), [&] (auto& frame) { return HidFrame::readRaw (frame.data(), HidFrame::fieldForParam (paramId)) == raw; });
    }

    // For example, loBoostCh1 raw 60 gives the 6.0 that the resend test sets, and raw 25 gives
    // 2.5.
    static float valueOf (int id, int raw) { return HidBridgeShared::getLambdaHidIntToFloat (id) (raw); }

    // Each copied control's raw value on the unit's channel 1.
    Raws unitRaws() const
    {
        // Only the copied controls are filled; the other entries stay 0, and awayFrom never reads
        // them.
        Raws raws {};

        for (const auto& c : copiedControls)
            raws[(size_t) c.control] = unit->getControlRaw (ParamData::idFor (c.control, ParamData::channel1));

        return raws;
    }

    // The copied controls whose channels, on the host or in the unit, do not
    // hold the expected raw value; empty when both hold it everywhere.
    std::string awayFrom (TesselPluginInstance& instance, const Raws& expected) const
    {
        std::ostringstream away;

        for (const auto& c : copiedControls)
            for (auto channel : { ParamData::channel1, ParamData::channel2 })
            {
                const auto id = ParamData::idFor (c.control, channel);
                const auto raw = expected[(size_t) c.control];
                const auto host = instance.paramsManager.getParamValue (id);
                const auto held = unit->getControlRaw (id);

                // The comparison is exact, so the hub must hold precisely the value that the
                // conversion gives for the raw.
                if (host != valueOf (id, raw) || held != raw)
                    away << ParamData::paramId[id] << ": host " << host << ", unit " << held << ", expected raw " << raw << "\n";
            }

        return away.str();
    }

    // Both channels come to the expected values and keep them once the
    // answers that follow are in.
    void expectChannelsSettleOn (TesselPluginInstance& instance, const Raws& expected)
    {
        // The message lists whatever is still away. The 150 ms pump that follows lets later
        // reports arrive, and the last check fails if any of them pulled a channel back.
        ASSERT_TRUE (pumpUntil ([&] { return awayFrom (instance, expected).empty(); })) << awayFrom (instance, expected);
        pumpFor (150ms);
        EXPECT_EQ (awayFrom (instance, expected), "");
    }

    std::shared_ptr<SimulatedQlexUnit> unit;
};

const auto linkField = HidFrame::fieldForParam (ParamData::channelLinked);
// Both fields are looked up once and then used to build the reports and stray frames below.
const auto selectionField = HidFrame::fieldForSetting (ParamData::selectedChannel);

int selectionRaw (int channel)
{
    // Channel 2 is written as selectedChannelBit and any other channel as 0.
    return channel == ParamData::channel2 ? (int) HidFrame::selectedChannelBit : 0;
}

TEST_F (StereoBridgeTest, OneFreeUnitConnectsOnTheFirstTickAndIsRemembered)
{
    unit = bus.plugNew (4242);
    auto& instance = makeInstance();

    // With one unit on the bus, no selector is needed. The instance connects by itself, records
    // the unit's serial and channel 2, and stops its connection timer.
    ASSERT_TRUE (pumpUntil ([&] { return isConnected (instance); }, 2500ms));
    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), 4242);
    EXPECT_EQ ((int) setting (instance, ParamData::connectedDevChannel), 2);
    EXPECT_NE (instance.stereoBridge, nullptr);
    EXPECT_FALSE (instance.isConnectionTimerRunning());

    // On connection the unit takes the plug-in's values.
    EXPECT_TRUE (unitHolds (*unit, ParamData::engageCh2, 32));
    // The device info arrives after the connection itself, so the test waits for it before reading
    // it.
    EXPECT_TRUE (pumpUntil ([&] { return ! setting (instance, ParamData::connectedDeviceInfo).toString().isEmpty(); }));
    EXPECT_TRUE (setting (instance, ParamData::connectedDeviceInfo).toString().startsWith ("Unit ID: 4242\n"));
}

TEST_F (StereoBridgeTest, AHostChangeIsResentEverySecondUntilTheUnitTakesIt)
{
    auto& instance = connectedInstance();
    // The unit never takes the answers, so the value never comes back in its reports and the
    // bridge keeps resending.
    unit->ignoreAnswers (true);
    unit->clearAnswerLog();

    setHost (instance, ParamData::loBoostCh1, 6.0f);
    ASSERT_TRUE (pumpUntil ([&] { return answersWith (ParamData::loBoostCh1, 60) >= 1; }));
    EXPECT_EQ (unit->getLastAnswer()[12], 60);
    // At least three answers within 3 s shows a resend about every second.
    ASSERT_TRUE (pumpUntil ([&] { return answersWith (ParamData::loBoostCh1, 60) >= 3; }, 3000ms));

    unit->ignoreAnswers (false);
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 60));
    pumpFor (100ms);
    // The log is cleared after 100 ms so that answers already in flight drop out. The next 1.3 s,
    // longer than the resend period, must then hold no answer with 60.
    unit->clearAnswerLog();
    pumpFor (1300ms);
    EXPECT_EQ (answersWith (ParamData::loBoostCh1, 60), 0) << "resending stops once the unit reports it";
    EXPECT_FLOAT_EQ (instance.paramsManager.getParamValue (ParamData::loBoostCh1), 6.0f);
}

TEST_F (StereoBridgeTest, AKnobTurnOnTheUnitReachesTheHubAsOneGesture)
{
    auto& instance = connectedInstance();
    RecordingListener recorder;
    instance.paramsManager.addParamListener (&recorder, ParamData::gainCh2, juce::ZrParamsManager::registerSilently);

    unit->turnControl (ParamData::gainCh2, 60);
    pumpFor (50ms);
    // Two turns 50 ms apart must reach the listener as a single begin and end pair; the final raw
    // 50 reads as 3.0.
    unit->turnControl (ParamData::gainCh2, 50);

    ASSERT_TRUE (pumpUntil ([&] { return recorder.count (Event::end, ParamData::gainCh2) == 1; }));
    EXPECT_EQ (recorder.count (Event::begin, ParamData::gainCh2), 1);
    EXPECT_FLOAT_EQ (instance.paramsManager.getParamValue (ParamData::gainCh2), 3.0f);
    EXPECT_EQ (recorder.events.front().kind, Event::begin);

    // With CHANNEL LINKED on, the unit's own change stays on its channel.
    pumpFor (100ms);
    EXPECT_EQ (unit->getControlRaw (ParamData::gainCh1), HidBridgeShared::gainRawZeroDb);
    instance.paramsManager.removeParamListener (&recorder, ParamData::gainCh2);
}

struct LinkCase
{
    // linked sets channelLinked, fromHost picks setHost over a window change, and
    // otherChannelWritten says whether the unit's loCutCh2 should hold the copied raw 40 or stay
    // at 0.
    const char* name;
    bool linked;
    bool fromHost;
    bool otherChannelWritten;
};

void PrintTo (const LinkCase& c, std::ostream* os) { *os << c.name; }

class StereoLinkTest : public StereoBridgeTest, public ::testing::WithParamInterface<LinkCase>
{};

TEST_P (StereoLinkTest, AChannelOneChangeReachesTheHardwareChannels)
{
    const auto c = GetParam();
    auto& instance = connectedInstance();
    auto& hub = instance.paramsManager;
    hub.setParamValue (nullptr, ParamData::channelLinked, c.linked ? 1.0f : 0.0f);
    // The unit's link field reads 2 when linked and 0 when not. The test waits for it so the
    // change below goes out with the link already in place.
    ASSERT_TRUE (pumpUntil ([&] { return HidFrame::readRaw (unit->getState().data(), HidFrame::fieldForParam (ParamData::channelLinked)) == (c.linked ? 2 : 0); }));

    RecordingListener window;

    if (c.fromHost)
        setHost (instance, ParamData::loCutCh1, 4.0f);
    else
        hub.setParamValue (&window, ParamData::loCutCh1, 4.0f);

    // 4.0 goes to the unit as raw 40.
    ASSERT_TRUE (unitHolds (*unit, ParamData::loCutCh1, 40));
    pumpFor (150ms);
    // The 150 ms pump gives a hardware copy to CH2 time to arrive, or time to show that none
    // comes.
    EXPECT_EQ (unit->getControlRaw (ParamData::loCutCh2), c.otherChannelWritten ? 40 : 0);
    // The hub's CH2 follows only a linked window change, through the
    // channel linker of the host parameters; the hardware link never moves it.
    EXPECT_FLOAT_EQ (hub.getParamValue (ParamData::loCutCh2), (c.linked && ! c.fromHost) ? 4.0f : 0.0f);
}

// In every row otherChannelWritten equals linked: the unit copies to CH2 whenever it is linked,
// whatever the source of the change.
INSTANTIATE_TEST_SUITE_P (Cases, StereoLinkTest,
                          ::testing::Values (LinkCase { "LinkedWindow", true, false, true },
                                             LinkCase { "LinkedHost", true, true, true },
                                             LinkCase { "UnlinkedWindow", false, false, false },
                                             LinkCase { "UnlinkedHost", false, true, false }),
                          tessel::test::byCaseName);

// The channel selected on the unit before LINK is pressed, and the channel
// whose knob turns in the report that carries the link; when they differ,
// that report selects the turned channel too.
struct SelectionCase
{
    const char* name;
    // selectedBefore is the channel selected in the first report. turnedChannel is the channel
    // both selected and turned in the report that turns the link on.
    int selectedBefore, turnedChannel;
};

void PrintTo (const SelectionCase& c, std::ostream* os) { *os << c.name; }

class LinkWithKnobTurnTest : public StereoBridgeTest,
                             public ::testing::WithParamInterface<std::tuple<CopiedControl, SelectionCase>>
{};

std::string linkWithKnobTurnName (const ::testing::TestParamInfo<LinkWithKnobTurnTest::ParamType>& info)
{
    const auto& [c, selection] = info.param;
    // Named by the turned channel's parameter id plus the case name, so the 27 combinations get
    // distinct names.
    return std::string (ParamData::paramId[ParamData::idFor (c.control, selection.turnedChannel)]) + "_" + selection.name;
}

// The report that switches the link on gives the values it copies.
TEST_P (LinkWithKnobTurnTest, TheOtherChannelTakesTheValueTurnedWithTheLink)
{
    const auto [c, selection] = GetParam();
    auto& instance = connectedInstance();
    auto& hub = instance.paramsManager;
    const auto turned = ParamData::idFor (c.control, selection.turnedChannel);
    const auto turnedField = HidFrame::fieldForParam (turned);

    // The first report sets the link off, the starting selection and rawBefore. The test waits
    // until the hub holds all three, so the second report is the only one that changes them.
    unit->changeFieldsAtNextReport ({ { linkField, 0 },
                                      { selectionField, selectionRaw (selection.selectedBefore) },
                                      { turnedField, c.rawBefore } });
    ASSERT_TRUE (pumpUntil ([&] { return hub.getParamValue (ParamData::channelLinked) == 0.0f
                                         && (int) setting (instance, ParamData::selectedChannel) == selection.selectedBefore
                                         && hub.getParamValue (turned) == valueOf (turned, c.rawBefore); }));

    // Both channels should end on the unit's own channel-1 values, except the turned control,
    // which takes rawAfter.
    auto expected = unitRaws();
    expected[(size_t) c.control] = c.rawAfter;
    // Link on, selection and knob turn all go in one frame; this is the case where the copy must
    // use the new value rather than the old.
    unit->changeFieldsAtNextReport ({ { linkField, HidFrame::channelLinkedBit },
                                      { selectionField, selectionRaw (selection.turnedChannel) },
                                      { turnedField, c.rawAfter } });
    ASSERT_TRUE (pumpUntil ([&] { return hub.getParamValue (ParamData::channelLinked) == 1.0f; }));
    expectChannelsSettleOn (instance, expected);
}

// 9 controls times 3 selection cases gives 27 tests.
INSTANTIATE_TEST_SUITE_P (Cases, LinkWithKnobTurnTest,
                          ::testing::Combine (::testing::ValuesIn (copiedControls),
                                              ::testing::Values (SelectionCase { "Ch1Selected", ParamData::channel1, ParamData::channel1 },
                                                                 SelectionCase { "Ch2Selected", ParamData::channel2, ParamData::channel2 },
                                                                 SelectionCase { "Ch2SelectedWithTheLink", ParamData::channel1, ParamData::channel2 })),
                          linkWithKnobTurnName);

// A frame garbled on the wire (the link off, the other channel selected, the
// channels apart) and then the unit's own state, link on: the channels end
// as the unit holds them, on the host and in the unit.
TEST_F (StereoBridgeTest, AStrayFrameWithTheLinkOffLeavesTheLinkedChannelsAsTheUnitHoldsThem)
{
    auto& instance = connectedInstance();
    auto& hub = instance.paramsManager;
    // connectedInstance leaves CHANNEL LINKED on.
    ASSERT_EQ (hub.getParamValue (ParamData::channelLinked), 1.0f);
    // These are the values the unit holds on its own, to which both channels must return.
    const auto own = unitRaws();

    // The stray frame starts from the unit's state, then the link is switched off, channel 2 is
    // selected and the channels are set apart: rawBefore on channel 1 and rawAfter on channel 2.
    auto stray = unit->getState();
    HidFrame::writeRaw (stray.data(), linkField, 0);
    HidFrame::writeRaw (stray.data(), selectionField, selectionRaw (ParamData::channel2));

    for (const auto& c : copiedControls)
    {
        HidFrame::writeRaw (stray.data(), HidFrame::fieldForParam (ParamData::idFor (c.control, ParamData::channel1)), c.rawBefore);
        HidFrame::writeRaw (stray.data(), HidFrame::fieldForParam (ParamData::idFor (c.control, ParamData::channel2)), c.rawAfter);
    }

    const auto hubReadsStray = [&] {
        for (const auto& c : copiedControls)
            for (auto [channel, raw] : { std::pair (ParamData::channel1, c.rawBefore), std::pair (ParamData::channel2, c.rawAfter) })
                if (const auto id = ParamData::idFor (c.control, channel); hub.getParamValue (id) != valueOf (id, raw))
                    return false;

        // The hub must first take the stray frame as it stands: the link off and selectedChannel
        // at 1.
        return hub.getParamValue (ParamData::channelLinked) == 0.0f && (int) setting (instance, ParamData::selectedChannel) == 1;
    };

    unit->sendStrayFrame (stray);
    ASSERT_TRUE (pumpUntil (hubReadsStray));

    // The unit's next reports carry its own state with the link on; the channels and the selection
    // must return to it.
    unit->resumeReports();
    ASSERT_TRUE (pumpUntil ([&] { return hub.getParamValue (ParamData::channelLinked) == 1.0f; }));
    expectChannelsSettleOn (instance, own);
    EXPECT_EQ ((int) setting (instance, ParamData::selectedChannel), 0);
}

TEST_F (StereoBridgeTest, UnpluggingIsSeenAndTheSameUnitReconnectsBySerial)
{
    auto& instance = connectedInstance();
    // Used only to compare identities after the reconnect.
    auto* firstBridge = instance.stereoBridge.get();

    bus.unplug (unit);
    // The unplug must be seen within 1.2 s, and the connection timer starts again to look for the
    // unit.
    ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (instance); }, 1200ms));
    EXPECT_TRUE (instance.isConnectionTimerRunning());

    bus.plug (unit);
    ASSERT_TRUE (pumpUntil ([&] { return isConnected (instance); }, 3000ms));
    // The reconnect builds a new bridge but finds the same unit by its serial 4242.
    EXPECT_NE (instance.stereoBridge.get(), firstBridge);
    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), 4242);
}

// Raw values past a field's end come from a faulty unit or a damaged
// report; the host must never see a value outside the parameter's range.
TEST_F (StereoBridgeTest, ARawValuePastTheFieldsEndIsHeldAtTheRangesEnd)
{
    const struct
    {
        // raw is past the field's end; expected is the end of the range the value is held at. For
        // example, loBoostCh1 raw 210 reads 10.0 and gainCh2 raw 255 reads -8.0.
        int paramId, raw;
        float expected;
    } cases[] {
        { ParamData::loBoostCh1, 210, 10.0f },
        { ParamData::gainCh2, 255, -8.0f },
        { ParamData::hiBoostCh2, 101, 10.0f },
    };

    auto& instance = connectedInstance();

    for (const auto& c : cases)
    {
        unit->turnControl (c.paramId, c.raw);
        // EXPECT rather than ASSERT, so that every case reports its result.
        EXPECT_TRUE (pumpUntil ([&] { return instance.paramsManager.getParamValue (c.paramId) == c.expected; }))
            << ParamData::paramId[c.paramId] << " reads " << instance.paramsManager.getParamValue (c.paramId);
    }
}

TEST_F (StereoBridgeTest, TwoUnitsAndNoChoiceAskForTheSelectorEverySecond)
{
    bus.plugNew (1);
    bus.plugNew (2);
    auto& instance = makeInstance();
    countSelectorRequests (instance);

    // 2.6 s covers at least two one-second selector requests. With no choice made, no bridge is
    // built.
    pumpFor (2600ms);
    EXPECT_GE (selectorCounter.requests, 2);
    EXPECT_FALSE (isConnected (instance));
    EXPECT_EQ (instance.stereoBridge, nullptr);
}

TEST_F (StereoBridgeTest, PauseAndReleaseSendEveryPendingFieldInTheNextAnswer)
{
    auto& instance = connectedInstance();
    auto& hub = instance.paramsManager;
    auto& bridge = *instance.stereoBridge;

    // While loading is in progress, hub changes are held back from the unit.
    bridge.beginLoadingPreset();
    hub.setParamValue (nullptr, ParamData::loBoostCh1, 3.0f);
    hub.setParamValue (nullptr, ParamData::loCutCh2, 4.0f);
    hub.setParamValue (nullptr, ParamData::hiCutCh1, 5.1f);
    pumpFor (200ms);
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh1), 0) << "nothing goes out while paused";

    unit->clearAnswerLog();
    // afterBulkChange releases the pause. The first answer after it must hold all three values:
    // 3.0 as 30, 4.0 as 40 and hiCut's 5.1 as 14.
    bridge.frameState.set (HidFrameState::afterBulkChange);
    ASSERT_TRUE (pumpUntil ([&] { return ! unit->getAnswerLog().empty(); }));

    const auto first = unit->getAnswerLog().front();
    EXPECT_EQ (HidFrame::readRaw (first.data(), HidFrame::fieldForParam (ParamData::loBoostCh1)), 30);
    EXPECT_EQ (HidFrame::readRaw (first.data(), HidFrame::fieldForParam (ParamData::loCutCh2)), 40);
    EXPECT_EQ (HidFrame::readRaw (first.data(), HidFrame::fieldForParam (ParamData::hiCutCh1)), 14);
}

TEST_F (StereoBridgeTest, RevertReturnsUnitAndParametersToTheCapturedSettings)
{
    unit = bus.plugNew (77);
    // The unit holds 25 before any instance exists. Connecting overwrites it with the plug-in's 0,
    // and the revert must bring back the 25 captured on connection, reading 2.5 on the hub.
    unit->turnControl (ParamData::loBoostCh1, 25);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstance();
    ASSERT_TRUE (connectNow (instance));
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 0)) << "the unit took the plug-in's value";

    instance.stereoBridge->frameState.set (HidFrameState::revert);
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 25));
    ASSERT_TRUE (pumpUntil ([&] { return instance.paramsManager.getParamValue (ParamData::loBoostCh1) == 2.5f; }));
    pumpFor (300ms);
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh1), 25) << "and stays there";
}

TEST_F (StereoBridgeTest, TheBootloaderBitGoesOutOncePerRequest)
{
    auto& instance = connectedInstance();
    // Once the request has gone out, the flag clears and no further bit follows within 200 ms.
    instance.stereoBridge->bootloaderRequest = true;

    ASSERT_TRUE (pumpUntil ([&] { return unit->getBootloaderRequestCount() == 1; }));
    pumpFor (200ms);
    EXPECT_EQ (unit->getBootloaderRequestCount(), 1);
    EXPECT_FALSE (instance.stereoBridge->bootloaderRequest.load());
}

// Reports handed in directly: the bridge is not attached to any unit.
TEST_F (StereoBridgeTest, ARevertBeforeAnyCaptureSendsNothingButTheCapture)
{
    auto& instance = makeInstance();
    // The bridge is built directly, so each call below is a single report that the test hands to
    // it.
    TesselHidBridgeStereo bridge (instance, instance.paramsManager);
    bridge.frameState.set (HidFrameState::revert);

    char report[HidFrame::size] {};
    report[12] = 42;
    char buffer[HidFrame::size] {};
    // The callback writes its reply through this pointer into buffer.
    char* reply = buffer;
    int replyLength = -1;

    bridge.hidDeviceReceiveCallback (report, HidFrame::size, reply, replyLength);
    // A revert with nothing captured yet sends no answer. It only captures the state and moves to
    // firstAnswer.
    EXPECT_NE (buffer[HidFrame::replyMarkerByte], HidFrame::replyMarker) << "at most a keep-alive";
    EXPECT_EQ (bridge.frameState.get(), HidFrameState::firstAnswer);

    // replyLength is reset so that the check reads the length set by this call alone.
    replyLength = -1;
    bridge.hidDeviceReceiveCallback (report, HidFrame::size, reply, replyLength);
    EXPECT_EQ (replyLength, HidFrame::size);
    EXPECT_EQ (buffer[HidFrame::replyMarkerByte], HidFrame::replyMarker);
}
} // namespace
