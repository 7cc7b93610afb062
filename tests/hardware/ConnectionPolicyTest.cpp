#include <support/HardwareFixture.h>
#include <support/CaseNames.h>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;

// One tick of the connection policy for each combination of layout,
// remembered unit and the units present.
struct PolicyCase
{
    const char* name;
    int busCount;
    juce::int64 savedSerial; // 0: none saved
    int savedChannel;
    int freeUnits; // closed units with serials 100, 101, ...
    bool heldByMono; // unit 100 has its channel 0 held by another mono instance
    enum Outcome
    {
        stereo,
        mono,
        retry,
        parked
    } outcome;
    bool asksForSelector;
    juce::int64 storedSerial;
    int storedChannel;
};

void PrintTo (const PolicyCase& c, std::ostream* os) { *os << c.name; }

class ConnectionPolicyTest : public HardwareFixture, public ::testing::WithParamInterface<PolicyCase>
{};

TEST_P (ConnectionPolicyTest, OneTick)
{
    const auto c = GetParam();

    for (int i = 0; i < c.freeUnits; ++i)
        bus.plugNew ((juce::uint32) (100 + i));

    ASSERT_TRUE (waitForUnits (c.freeUnits));

    if (c.heldByMono)
    {
        auto& other = makeInstance (1);
        other.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) 100);
        ASSERT_TRUE (connectNow (other));
    }

    auto& instance = makeInstanceWithoutOwnTicks (c.busCount);
    auto& hub = instance.paramsManager;
    countSelectorRequests (instance);
    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, c.savedSerial);
    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevChannel, c.savedChannel);

    instance.timerCallback();
    drainMessages();

    EXPECT_EQ (instance.stereoBridge != nullptr, c.outcome == PolicyCase::stereo);
    EXPECT_EQ (instance.channelBridge != nullptr, c.outcome == PolicyCase::mono);
    EXPECT_EQ (instance.isConnectionTimerRunning(), c.outcome == PolicyCase::retry);
    EXPECT_EQ (selectorCounter.requests > 0, c.asksForSelector);
    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), c.storedSerial);
    EXPECT_EQ ((int) setting (instance, ParamData::connectedDevChannel), c.storedChannel);

    if (c.outcome == PolicyCase::stereo || c.outcome == PolicyCase::mono)
    {
        EXPECT_TRUE (pumpUntil ([&] { return isConnected (instance); }));
    }
}

using O = PolicyCase;

INSTANTIATE_TEST_SUITE_P (Table, ConnectionPolicyTest, ::testing::Values (PolicyCase { "StereoSavedUnit", 2, 101, 2, 2, false, O::stereo, false, 101, 2 }, PolicyCase { "StereoSavedUnitMissing", 2, 555, 2, 1, false, O::retry, false, 555, 2 }, PolicyCase { "StereoSavedMonoChannelParks", 2, 100, 0, 1, false, O::parked, false, 100, 0 }, PolicyCase { "StereoOneFreeUnit", 2, 0, 0, 1, false, O::stereo, false, 100, 2 }, PolicyCase { "StereoIgnoresChannelWithoutSerial", 2, 0, 1, 1, false, O::stereo, false, 100, 2 }, PolicyCase { "StereoTwoFreeUnitsAsks", 2, 0, 0, 2, false, O::retry, true, 0, 0 }, PolicyCase { "StereoNoUnitKeepsTrying", 2, 0, 0, 0, false, O::retry, false, 0, 0 }, PolicyCase { "MonoSavedStereoChannelParks", 1, 100, 2, 1, false, O::parked, false, 100, 2 }, PolicyCase { "MonoNegativeChannelParks", 1, 0, -1, 1, false, O::parked, false, 0, -1 }, PolicyCase { "MonoSavedChannel", 1, 100, 1, 1, false, O::mono, false, 100, 1 }, PolicyCase { "MonoClosedUnitAsks", 1, 0, 0, 1, false, O::retry, true, 0, 0 }, PolicyCase { "MonoTakesTheOtherChannel", 1, 0, 0, 1, true, O::mono, false, 100, 1 }, PolicyCase { "MonoSavedChannelTaken", 1, 100, 0, 1, true, O::retry, false, 100, 0 }, PolicyCase { "OtherLayoutParks", 3, 0, 0, 1, false, O::parked, false, 0, 0 }),
                          tessel::test::byCaseName);

TEST_F (ConnectionPolicyTest, NotWantedDoesNothingAndKeepsTicking)
{
    bus.plugNew (100);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstance();
    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);

    instance.timerCallback();
    EXPECT_EQ (instance.stereoBridge, nullptr);
    EXPECT_TRUE (instance.isConnectionTimerRunning());
}

TEST_F (ConnectionPolicyTest, UpOnlyRestartsTheTimer)
{
    bus.plugNew (100);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstance();
    ASSERT_TRUE (connectNow (instance));
    auto* bridge = instance.stereoBridge.get();

    instance.timerCallback();
    EXPECT_EQ (instance.stereoBridge.get(), bridge);
    EXPECT_TRUE (instance.isConnectionTimerRunning());
}

TEST_F (ConnectionPolicyTest, ALayoutChangeWhileConnectedDetachesAndParks)
{
    auto unit = bus.plugNew (100);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstance();
    ASSERT_TRUE (connectNow (instance));

    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, 1);
    EXPECT_EQ (instance.stereoBridge, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (instance); }));
    ASSERT_TRUE (waitForUnits (1)) << "the unit is closed and free again";

    instance.timerCallback();
    EXPECT_EQ (instance.channelBridge, nullptr);
    EXPECT_FALSE (instance.isConnectionTimerRunning()) << "channel 2 does not fit a mono instance";
}

TEST_F (ConnectionPolicyTest, AfterTheUserDisconnectsNoAttemptIsMade)
{
    bus.plugNew (100);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstance();
    ASSERT_TRUE (connectNow (instance));

    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    instance.disconnect();
    ASSERT_TRUE (waitForUnits (1));
    pumpFor (1300ms);
    EXPECT_EQ (instance.stereoBridge, nullptr);
    EXPECT_FALSE (isConnected (instance));
}
} // namespace
