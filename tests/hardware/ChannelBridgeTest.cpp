#include <support/HardwareFixture.h>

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

        void connectBoth()
        {
            unit = bus.plugNew (serial);
            ASSERT_TRUE (waitForUnits (1));
            first = &makeInstance (1);
            first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) serial);
            ASSERT_TRUE (connectNow (*first));
            second = &makeInstance (1);
            ASSERT_TRUE (connectNow (*second));
            ASSERT_TRUE (unitHolds (*unit, ParamData::gainCh2, HidBridgeShared::gainRawZeroDb));
            pumpFor (100ms);
        }

        static void setFromWindow (TesselPluginInstance& instance, int id, float value)
        {
            RecordingListener window;
            instance.paramsManager.setParamValue (&window, id, value);
        }

        static float value (TesselPluginInstance& instance, int id) { return instance.paramsManager.getParamValue (id); }

        std::shared_ptr<SimulatedQlexUnit> unit;
        TesselPluginInstance* first = nullptr;
        TesselPluginInstance* second = nullptr;
    };

    TEST_F (ChannelBridgeTest, AClosedUnitIsNotTakenButTheOtherChannelOfAnOpenOneIs)
    {
        unit = bus.plugNew (serial);
        ASSERT_TRUE (waitForUnits (1));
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

    // The knob is turned as soon as the unit has taken the instances' values,
    // before it reports them back.
    TEST_F (ChannelBridgeTest, EachInstanceWritesAndSeesOnlyItsOwnChannel)
    {
        connectBoth();

        setFromWindow (*first, ParamData::loBoostCh1, 3.0f);
        setFromWindow (*second, ParamData::loBoostCh1, 7.0f);
        EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 30));
        EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 70));

        unit->turnControl (ParamData::loBoostCh2, 55);
        ASSERT_TRUE (pumpUntil ([&] { return value (*second, ParamData::loBoostCh1) == 5.5f; }));
        EXPECT_FLOAT_EQ (value (*first, ParamData::loBoostCh1), 3.0f);

        unit->setLevelWord (HidFrame::inLevelLeft, -100);
        unit->setLevelWord (HidFrame::inLevelRight, -200);
        ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*second, ParamData::hardwareInLevelL) == (double) -20.0f; }));
        ASSERT_TRUE (pumpUntil ([&] { return (double) setting (*first, ParamData::hardwareInLevelL) == (double) -10.0f; }));
        EXPECT_NE ((double) setting (*second, ParamData::hardwareInLevelR), (double) -20.0f);

        // Two mono instances never link the unit's channels.
        EXPECT_EQ (HidFrame::readRaw (unit->getState().data(), HidFrame::fieldForParam (ParamData::channelLinked)), 0);
    }

    TEST_F (ChannelBridgeTest, AJoiningInstanceTakesTheUnitsSelectedChannel)
    {
        unit = bus.plugNew (serial);
        ASSERT_TRUE (waitForUnits (1));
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

        bus.unplug (unit);
        ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (*first) && ! isConnected (*second); }, 1500ms));

        bus.plug (unit);
        ASSERT_TRUE (pumpUntil ([&] { return isConnected (*first) && isConnected (*second); }, 4000ms));
        EXPECT_EQ (first->channelBridge->getChannel(), 0);
        EXPECT_EQ (second->channelBridge->getChannel(), 1);
    }

    TEST_F (ChannelBridgeTest, RevertAndBulkChangeWorkPerChannel)
    {
        unit = bus.plugNew (serial);
        unit->turnControl (ParamData::loBoostCh2, 25);
        ASSERT_TRUE (waitForUnits (1));
        first = &makeInstance (1);
        first->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) serial);
        ASSERT_TRUE (connectNow (*first));
        second = &makeInstance (1);
        ASSERT_TRUE (connectNow (*second));
        ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 0));

        second->channelBridge->header.load()->frameState = TesselHidBridgeStereo::revert;
        ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh2, 25));
        ASSERT_TRUE (pumpUntil ([&] { return value (*second, ParamData::loBoostCh1) == 2.5f; }));

        auto& bridge = *second->channelBridge;
        bridge.beginLoadingPreset();
        second->paramsManager.setParamValue (nullptr, ParamData::hiBoostCh1, 4.0f);
        second->paramsManager.setParamValue (nullptr, ParamData::loCutCh1, 2.0f);
        pumpFor (200ms);
        EXPECT_EQ (unit->getControlRaw (ParamData::hiBoostCh2), 0) << "nothing goes out while paused";

        unit->clearAnswerLog();
        bridge.header.load()->frameState = TesselHidBridgeStereo::afterBulkChange;
        ASSERT_TRUE (pumpUntil ([&] { return ! unit->getAnswerLog().empty(); }));
        const auto answer = unit->getAnswerLog().front();
        EXPECT_EQ (HidFrame::readRaw (answer.data(), HidFrame::fieldForParam (ParamData::hiBoostCh2)), 40);
        EXPECT_EQ (HidFrame::readRaw (answer.data(), HidFrame::fieldForParam (ParamData::loCutCh2)), 20);
    }

    // Host changes on both instances and knob turns on the unit, in a
    // random but repeatable order, must leave hub, host parameters and unit
    // in agreement.
    TEST_F (ChannelBridgeTest, RandomInterleavingsEndInAgreement)
    {
        connectBoth();
        std::mt19937 random (20261214u);
        const int controls[] { ParamData::loBoost, ParamData::loCut, ParamData::hiBoostCurve, ParamData::hiBoost };
        const int detents[] { 0, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 100 };
        auto pick = [&] (int n) { return (int) (random() % (unsigned) n); };

        for (int step = 0; step < 60; ++step)
        {
            const auto control = controls[pick (4)];
            const auto raw = detents[pick (17)];
            const auto id = ParamData::idFor (control, ParamData::channel1);

            switch (pick (3))
            {
                case 0:
                case 1:
                {
                    // From the host's side: a stored value that the hub's poller picks up.
                    auto* host = (pick (2) == 0 ? first : second)->paramsManager.getDawParameter (id);
                    std::thread audio ([&] { host->setValue (host->convertTo0to1 ((float) raw * 0.1f)); });
                    audio.join();
                    break;
                }
                default: unit->turnControl (ParamData::idFor (control, pick (2)), raw); break;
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

                auto* host = instance.paramsManager.getDawParameter (id);
                EXPECT_NEAR (host->getValue(), host->convertTo0to1 ((float) host->getRange().snapToLegalValue (hubValue)), 1.0e-6);
            }
        }
    }
}
