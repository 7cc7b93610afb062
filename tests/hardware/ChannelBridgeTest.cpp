#include <support/HardwareFixture.h>

#include <map>
#include <random>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;

// Two mono instances sharing one unit, one hardware channel each.
class ChannelBridgeTest : public HardwareFixture
{
protected:
    static constexpr juce::uint32 serial = 900;

    void plugUnit()
    {
        unit = bus.plugNew (serial);
        ASSERT_TRUE (waitForUnits (1));
    }

    // The first mono instance connects to its saved unit, the second
    // then takes the other channel by itself.
    void connectFirst()
    {
        first = &makeInstance (1);
        first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) serial);
        ASSERT_TRUE (connectNow (*first));
    }

    void connectSecond()
    {
        second = &makeInstance (1);
        ASSERT_TRUE (connectNow (*second));
    }

    void connectBoth()
    {
        ASSERT_NO_FATAL_FAILURE (plugUnit());
        ASSERT_NO_FATAL_FAILURE (connectFirst());
        ASSERT_NO_FATAL_FAILURE (connectSecond());
        ASSERT_TRUE (unitHolds (*unit, ParamData::gainCh2, HidBridgeShared::gainRawZeroDb));
        pumpFor (100ms);
    }

    static void setFromWindow (TesselPluginInstance& instance, int id, float value)
    {
        RecordingListener window;
        instance.paramsManager.setParamValue (&window, id, value);
    }

    static float value (TesselPluginInstance& instance, int id) { return instance.paramsManager.getParamValue (id); }

    TesselPluginInstance& instanceOf (int hardwareChannel) const { return hardwareChannel == 0 ? *first : *second; }

    std::shared_ptr<SimulatedQlexUnit> unit;
    TesselPluginInstance* first = nullptr;
    TesselPluginInstance* second = nullptr;
};

TEST_F (ChannelBridgeTest, AClosedUnitIsNotTakenButTheOtherChannelOfAnOpenOneIs)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    auto& lone = makeInstance (1);
    countSelectorRequests (lone);
    lone.timerCallback();
    drainMessages();
    EXPECT_EQ (lone.channelBridge, nullptr);
    EXPECT_EQ (selectorCounter.requests, 1);

    lone.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) serial);
    ASSERT_TRUE (connectNow (lone));
    auto& joining = makeInstance (1);
    ASSERT_TRUE (connectNow (joining));
    EXPECT_EQ ((juce::int64) setting (joining, ParamData::connectedDevSn), serial);
    EXPECT_EQ ((int) setting (joining, ParamData::connectedDevChannel), 1);
}

// Right after connecting, the bridge knows what it sent: a host change to
// -1.0 dB, which it took for sent before anything was, reaches the unit.
TEST_F (ChannelBridgeTest, TheFirstChangeAfterConnectingReachesTheUnit)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    ASSERT_NO_FATAL_FAILURE (connectFirst());
    ASSERT_TRUE (unitHolds (*unit, ParamData::gainCh1, HidBridgeShared::gainRawZeroDb));

    auto& hub = first->paramsManager;
    hub.setParamValue (hub.getDawParameter (ParamData::gainCh1), ParamData::gainCh1, -1.0f);
    EXPECT_TRUE (unitHolds (*unit, ParamData::gainCh1, HidBridgeShared::getLambdaHidFloatToInt (ParamData::gainCh1) (-1.0f)));
}

// The knob is turned once the unit has taken the instances' values and
// before it reports them back, so the unit never reports the 7.0 sent.
TEST_F (ChannelBridgeTest, EachInstanceWritesAndSeesOnlyItsOwnChannel)
{
    connectBoth();

    setFromWindow (*first, ParamData::loBoostCh1, 3.0f);
    setFromWindow (*second, ParamData::loBoostCh1, 7.0f);
    EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 30));
    EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 70));

    unit->turnControlAtNextReport (ParamData::loBoostCh2, 55);
    ASSERT_TRUE (pumpUntil ([&] { return value (*second, ParamData::loBoostCh1) == 5.5f; }));
    EXPECT_FLOAT_EQ (value (*first, ParamData::loBoostCh1), 3.0f);

    unit->setLevelWord (HidFrame::inLevelLeft, -100);
    unit->setLevelWord (HidFrame::inLevelRight, -200);
    ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*second, ParamData::hardwareInLevelL) == (double) -20.0f; }));
    ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*first, ParamData::hardwareInLevelL) == (double) -10.0f; }));
    EXPECT_NE ((double) setting (*second, ParamData::hardwareInLevelR), (double) -20.0f);

    unit->setLevelWord (HidFrame::outLevelLeft, -30);
    unit->setLevelWord (HidFrame::outLevelRight, -40);
    ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*second, ParamData::hardwareOutLevelL) == (double) -4.0f; }));
    ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*first, ParamData::hardwareOutLevelL) == (double) -3.0f; }));
    EXPECT_NE ((double) setting (*second, ParamData::hardwareOutLevelR), (double) -4.0f);

    // Two mono instances never link the unit's channels.
    EXPECT_EQ (HidFrame::readRaw (unit->getState().data(), HidFrame::fieldForParam (ParamData::channelLinked)), 0);
}

// A value of each control other than its default, and its raw field value.
struct ControlValue
{
    int control;
    float value;
    int raw;
};

constexpr ControlValue nonDefaultValues[] {
    { ParamData::engage, 0.0f, 0 },
    { ParamData::loBoost, 4.0f, 40 },
    { ParamData::loCut, 2.0f, 20 },
    { ParamData::loHz, 60.0f, 2 },
    { ParamData::hiBoostCurve, 5.0f, 50 },
    { ParamData::hiBoost, 4.0f, 40 },
    { ParamData::hiBoostKHz, 10000.0f, 80 },
    { ParamData::hiCut, 5.1f, 14 },
    { ParamData::hiCutKHz, 10000.0f, 1 },
    { ParamData::gain, 3.0f, 50 },
};

TEST_F (ChannelBridgeTest, EveryControlTravelsOnlyThroughItsOwnHardwareChannel)
{
    connectBoth();

    for (const auto& c : nonDefaultValues)
    {
        using namespace ParamData;
        const auto id = idFor (c.control, channel1);
        const auto field0 = idFor (c.control, 0), field1 = idFor (c.control, 1);
        const auto defaultValue = paramDefault[id];
        const auto defaultRaw = HidBridgeShared::getLambdaHidFloatToInt (id) (defaultValue);
        SCOPED_TRACE (paramName[id]);

        setFromWindow (*second, id, c.value);
        ASSERT_TRUE (unitHolds (*unit, field1, c.raw));
        EXPECT_EQ (unit->getControlRaw (field0), defaultRaw);

        unit->turnControlAtNextReport (field0, c.raw);
        ASSERT_TRUE (pumpUntil ([&] { return value (*first, id) == c.value; }));

        unit->turnControlAtNextReport (field1, defaultRaw);
        ASSERT_TRUE (pumpUntil ([&] { return value (*second, id) == defaultValue; }));
        pumpFor (50ms);
        EXPECT_FLOAT_EQ (value (*first, id), c.value);
        EXPECT_EQ (unit->getControlRaw (field0), c.raw);
    }
}

// The gesture a knob turn opened at the host must not outlive the bridge.
TEST_F (ChannelBridgeTest, ABridgeThatGoesMidTurnEndsTheGesture)
{
    connectBoth();
    auto& hub = second->paramsManager;

    unit->turnControlAtNextReport (ParamData::gainCh2, 60);
    ASSERT_TRUE (pumpUntil ([&] { return value (*second, ParamData::gainCh1) == 2.0f; }));
    ASSERT_EQ (hub.getGestureCount (ParamData::gainCh1), 1);

    hub.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    second->disconnect();
    EXPECT_EQ (hub.getGestureCount (ParamData::gainCh1), 0);
    EXPECT_EQ (first->paramsManager.getGestureCount (ParamData::gainCh1), 0);
}

// Reports handed to a header directly: no unit is attached.
TEST_F (ChannelBridgeTest, ARevertBeforeAnyCaptureSendsNothingButTheCapture)
{
    auto& instance = makeInstance (1);
    TesselHidBridgeHeader header;
    TesselHidBridgeChannel bridge (instance, instance.paramsManager);
    bridge.header = &header;
    bridge.setChannel (0);
    header.channel0 = &bridge;
    header.frameState.set (HidFrameState::revert);

    char report[HidFrame::size] {};
    report[12] = 42;
    char buffer[HidFrame::size] {};
    char* reply = buffer;
    int replyLength = -1;

    header.hidDeviceReceiveCallback (report, HidFrame::size, reply, replyLength);
    EXPECT_NE (buffer[HidFrame::replyMarkerByte], HidFrame::replyMarker) << "at most a keep-alive";
    EXPECT_EQ (header.frameState.get(), HidFrameState::firstAnswer);

    replyLength = -1;
    header.hidDeviceReceiveCallback (report, HidFrame::size, reply, replyLength);
    EXPECT_EQ (replyLength, HidFrame::size);
    EXPECT_EQ (buffer[HidFrame::replyMarkerByte], HidFrame::replyMarker);
    EXPECT_EQ (buffer[HidFrame::flagsByte] & HidFrame::channelLinkedBit, 0);
    EXPECT_EQ (header.frameState.get(), HidFrameState::exchange);
    header.channel0 = nullptr;
}

TEST_F (ChannelBridgeTest, AJoiningInstanceTakesTheUnitsSelectedChannel)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    first = &makeInstance (1);
    first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::selectedChannel, 1);
    first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) serial);
    ASSERT_TRUE (connectNow (*first));
    ASSERT_TRUE (pumpUntil ([&] { return unit->getSettingRaw (ParamData::selectedChannel) == 1; }));

    second = &makeInstance (1);
    ASSERT_TRUE (connectNow (*second));
    ASSERT_TRUE (pumpUntil ([&] { return (int) setting (*second, ParamData::selectedChannel) == 1; }));
    pumpFor (1500ms);
    EXPECT_EQ (unit->getSettingRaw (ParamData::selectedChannel), 1);
    EXPECT_EQ ((int) setting (*first, ParamData::selectedChannel), 1);
    EXPECT_EQ ((int) setting (*second, ParamData::selectedChannel), 1);
}

TEST_F (ChannelBridgeTest, TheUnitStaysOpenUntilItsLastChannelIsDisconnected)
{
    connectBoth();

    first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    first->disconnect();
    pumpFor (100ms);
    EXPECT_TRUE (unit->isOpen());
    setFromWindow (*second, ParamData::hiBoostCh1, 4.0f);
    EXPECT_TRUE (unitHolds (*unit, ParamData::hiBoostCh2, 40));

    second->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    second->disconnect();
    EXPECT_TRUE (pumpUntil ([&] { return ! unit->isOpen(); }));
}

TEST_F (ChannelBridgeTest, UnplugAndReplugRestoresBothChannels)
{
    connectBoth();
    setFromWindow (*first, ParamData::loBoostCh1, 3.0f);
    setFromWindow (*second, ParamData::loBoostCh1, 7.0f);
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 70));

    bus.unplug (unit);
    ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (*first) && ! isConnected (*second); }, 1500ms));

    // Moved elsewhere while away: on reconnection the instances' values win.
    unit->turnControl (ParamData::loBoostCh1, 90);
    unit->turnControl (ParamData::loBoostCh2, 90);
    bus.plug (unit);
    ASSERT_TRUE (pumpUntil ([&] { return isConnected (*first) && isConnected (*second); }, 4000ms));
    EXPECT_EQ (first->channelBridge->getChannel(), 0);
    EXPECT_EQ (second->channelBridge->getChannel(), 1);
    EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 30));
    EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 70));
    pumpFor (200ms);
    EXPECT_FLOAT_EQ (value (*first, ParamData::loBoostCh1), 3.0f);
    EXPECT_FLOAT_EQ (value (*second, ParamData::loBoostCh1), 7.0f);

    // And the exchange runs again on both channels.
    unit->turnControlAtNextReport (ParamData::loBoostCh2, 45);
    EXPECT_TRUE (pumpUntil ([&] { return value (*second, ParamData::loBoostCh1) == 4.5f; }));
    setFromWindow (*first, ParamData::hiBoostCh1, 2.0f);
    EXPECT_TRUE (unitHolds (*unit, ParamData::hiBoostCh1, 20));
}

TEST_F (ChannelBridgeTest, RevertAndBulkChangeWorkPerChannel)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    unit->turnControl (ParamData::loBoostCh1, 15);
    unit->turnControl (ParamData::loBoostCh2, 25);
    ASSERT_NO_FATAL_FAILURE (connectFirst());
    ASSERT_NO_FATAL_FAILURE (connectSecond());
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 0));
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 0));

    // The unit goes back whole to what it held when the first channel connected.
    second->channelBridge->header.load()->frameState.set (HidFrameState::revert);
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 25));
    ASSERT_TRUE (pumpUntil ([&] { return value (*second, ParamData::loBoostCh1) == 2.5f; }));
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh1), 15);
    EXPECT_TRUE (pumpUntil ([&] { return value (*first, ParamData::loBoostCh1) == 1.5f; }));
    pumpFor (300ms);
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh2), 25) << "and stays there";

    auto& bridge = *second->channelBridge;
    bridge.beginLoadingPreset();
    second->paramsManager.setParamValue (nullptr, ParamData::hiBoostCh1, 4.0f);
    second->paramsManager.setParamValue (nullptr, ParamData::loCutCh1, 2.0f);
    pumpFor (200ms);
    EXPECT_EQ (unit->getControlRaw (ParamData::hiBoostCh2), 0) << "nothing goes out while paused";

    unit->clearAnswerLog();
    bridge.header.load()->frameState.set (HidFrameState::afterBulkChange);
    ASSERT_TRUE (pumpUntil ([&] { return ! unit->getAnswerLog().empty(); }));
    const auto answer = unit->getAnswerLog().front();
    EXPECT_EQ (HidFrame::readRaw (answer.data(), HidFrame::fieldForParam (ParamData::hiBoostCh2)), 40);
    EXPECT_EQ (HidFrame::readRaw (answer.data(), HidFrame::fieldForParam (ParamData::loCutCh2)), 20);
}

// As for a stereo instance: a bulk change that pauses the unit before
// its first report still leaves a revert the settings of the connection.
TEST_F (ChannelBridgeTest, ABulkChangeBeforeTheFirstReportKeepsTheSettingsARevertReturnsTo)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    unit->turnControl (ParamData::loBoostCh1, 25);
    unit->setReportPeriod (1000ms);
    ASSERT_NO_FATAL_FAILURE (connectFirst());

    const auto reportsAtConnection = unit->getReportsSent();
    first->sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::resetPreset));
    drainMessages();
    ASSERT_EQ (unit->getReportsSent(), reportsAtConnection) << "the change came before the first report";
    ASSERT_EQ (first->channelBridge->header.load()->frameState.get(), HidFrameState::afterBulkChange);
    unit->setReportPeriod (10ms);
    ASSERT_TRUE (pumpUntil ([&] { return unit->getControlRaw (ParamData::loBoostCh1) == 0; }, 3000ms));

    first->sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::revertHardwareSettings));
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 25));
    EXPECT_TRUE (pumpUntil ([&] { return value (*first, ParamData::loBoostCh1) == 2.5f; }));
}

// Answers can reach the unit late (they leave from a writer thread): one
// copied from a report taken before the unit took a sent value must carry
// that value again instead of turning the unit back.
TEST_F (ChannelBridgeTest, ALateAnswerDoesNotUndoAValueSentBeforeIt)
{
    using namespace ParamData;
    connectBoth();
    unit->stallWrites (5000ms);
    setFromWindow (*first, loBoostCh1, 3.2f);
    ASSERT_TRUE (pumpUntil ([&] { return first->channelBridge->getParameter (loBoostCh1)->getAwaitedRaw() == 32; }));

    // A second answer, copied from a report that still shows the old LO BOOST.
    setFromWindow (*first, hiBoostCh1, 5.0f);
    ASSERT_TRUE (pumpUntil ([&] { return first->channelBridge->getParameter (hiBoostCh1)->getAwaitedRaw() == 50; }));
    unit->stallWrites (0ms);

    ASSERT_TRUE (unitHolds (*unit, hiBoostCh1, 50));
    pumpFor (300ms);
    EXPECT_EQ (unit->getControlRaw (loBoostCh1), 32);
    EXPECT_EQ (value (*first, loBoostCh1), 3.2f);
}

// Host changes on both instances and knob turns on the unit, in a
// random but repeatable order, must leave hub, host parameters and unit
// in agreement, every control on the last value written to it.
//
// Changes of different controls and channels interleave freely. A change
// waits only for the one before it on the same control and channel to
// take hold (a knob turn has reached the hub, a host change the unit), so
// that which of the two came last is defined. A knob turned back to the
// value the unit held before a host change, before the unit has reported
// the host's value, cannot be told from a unit that never took it: such
// a turn waits until the unit has reported the host's value.
//
// An answer copies the whole report it answers, so it also carries back
// the unit's old position of every knob it does not set: one still on its
// way when a knob turns takes the turn back, whatever control it was sent
// for. A turn therefore also waits until nothing the plug-in sent, or is
// about to send, is still on its way to the unit.
TEST_F (ChannelBridgeTest, RandomInterleavingsEndInAgreement)
{
    using namespace ParamData;
    connectBoth();
    std::mt19937 random (20261214u);
    const int controls[] { loBoost, loCut, hiBoostCurve, hiBoost };
    const int detents[] { 0, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 100 };
    auto pick = [&] (int n) { return (int) (random() % (unsigned) n); };

    struct LastChange
    {
        int raw = 0; // where each of these controls starts
        bool fromHost = false;
        int heldBefore = 0;
    };

    std::map<std::pair<int, int>, LastChange> last; // by control and hardware channel

    auto takeHold = [&] (int control, int channel, bool knobNext, int nextRaw) {
        const auto change = last[{ control, channel }];
        auto& instance = instanceOf (channel);
        const auto id = idFor (control, channel1), field = idFor (control, channel);

        if (! change.fromHost)
            return pumpUntil ([&] { return value (instance, id) == HidBridgeShared::getLambdaHidIntToFloat (field) (change.raw); });

        if (! unitHolds (*unit, field, change.raw))
            return false;

        if (knobNext && nextRaw == change.heldBefore && nextRaw != change.raw)
            return pumpUntil ([&] { return instance.channelBridge->getParameter (id)->getAwaitedRaw() == -1; });

        return true;
    };

    auto nothingOnItsWay = [&] {
        for (auto* instance : { first, second })
        {
            for (auto control : controls)
            {
                const auto id = idFor (control, channel1);
                const auto* parameter = instance->channelBridge->getParameter (id);
                auto* host = instance->paramsManager.getDawParameter (id);
                const auto hubValue = (float) host->getRange().snapToLegalValue (value (*instance, id));

                if (parameter->isSendPending() || parameter->getAwaitedRaw() != -1
                    || std::abs (host->getValue() - host->convertTo0to1 (hubValue)) > 1.0e-6f)
                    return false;
            }
        }

        return true;
    };

    for (int step = 0; step < 60; ++step)
    {
        const auto control = controls[pick (4)];
        const auto raw = detents[pick (17)];
        const auto fromHost = pick (3) < 2;
        const auto channel = pick (2);
        const auto id = idFor (control, channel1);
        ASSERT_TRUE (takeHold (control, channel, ! fromHost, raw)) << "step " << step;

        if (! fromHost)
            ASSERT_TRUE (pumpUntil (nothingOnItsWay)) << "step " << step;

        auto& change = last[{ control, channel }];
        change = { raw, fromHost, change.raw };

        if (fromHost)
        {
            // From the host's side: a stored value that the hub's poller picks up.
            auto* host = instanceOf (channel).paramsManager.getDawParameter (id);
            std::thread audio ([&] { host->setValue (host->convertTo0to1 ((float) raw * 0.1f)); });
            audio.join();
        }
        else
        {
            unit->turnControlAtNextReport (idFor (control, channel), raw);
        }

        pumpFor (std::chrono::milliseconds (pick (40)));
    }

    pumpFor (2500ms); // resends settle within a second each

    for (auto control : controls)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto& instance = channel == 0 ? *first : *second;
            const auto id = ParamData::idFor (control, ParamData::channel1);
            const auto hubValue = value (instance, id);
            const auto unitRaw = unit->getControlRaw (ParamData::idFor (control, channel));
            EXPECT_EQ (HidBridgeShared::getLambdaHidFloatToInt (id) (hubValue), unitRaw) << "control " << control << " channel " << channel;
            EXPECT_EQ (unitRaw, (last[{ control, channel }].raw)) << "control " << control << " channel " << channel << ": lost";

            auto* host = instance.paramsManager.getDawParameter (id);
            EXPECT_NEAR (host->getValue(), host->convertTo0to1 ((float) host->getRange().snapToLegalValue (hubValue)), 1.0e-6);
        }
    }
}
} // namespace
