/*
 * Tests the policy an instance follows on each tick of its connection timer. A test prepares the
 * units on the bus, the layout and the saved serial and channel, calls `timerCallback` once and
 * drains messages. It then checks four things: which bridge exists, whether the timer keeps
 * running, whether a device selector was asked for, and which identity is stored. The second
 * namespace restores saved states whose identities are sound or damaged. Damaged ones leave the
 * instance unbound, with -1 stored for both serial and channel and the unit untouched. Such a
 * parked instance takes the next restored identity.
 */
#include <support/HardwareFixture.h>
#include <support/CaseNames.h>
#include <support/StateBytes.h>

#include <cmath>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;

// One tick of the connection policy for each combination of layout,
// remembered unit and the units present.
struct PolicyCase
{
    // Case name, which also names the test instance through `PrintTo` and `byCaseName`.
    const char* name;
    // Layout passed to the instance: 2 is stereo, 1 is mono, and 3 is a layout the policy does not
    // serve.
    int busCount;
    juce::int64 savedSerial; // 0: none saved
    // Channel 2 goes with stereo, 0 and 1 with mono; any other saved value parks the instance.
    int savedChannel;
    int freeUnits; // closed units with serials 100, 101, ...
    bool heldByMono; // unit 100 has its channel 0 held by another mono instance
    enum Outcome
    {
        // `stereo`: a stereo bridge exists after the tick; `mono`: a channel bridge exists.
        stereo,
        mono,
        // `retry`: no bridge, and the timer keeps running; `parked`: no bridge, and the timer has
        // stopped.
        retry,
        parked
    } outcome;
    bool asksForSelector;
    // Serial and channel expected in the settings after the tick.
    juce::int64 storedSerial;
    int storedChannel;
};

void PrintTo (const PolicyCase& c, std::ostream* os) { *os << c.name; }

class ConnectionPolicyTest : public HardwareFixture, public ::testing::WithParamInterface<PolicyCase>
{};

TEST_P (ConnectionPolicyTest, OneTick)
{
    const auto c = GetParam();

    // Units get consecutive serials from 100, so serial 100 exists whenever `freeUnits` is at
    // least 1.
    for (int i = 0; i < c.freeUnits; ++i)
        bus.plugNew ((juce::uint32) (100 + i));

    ASSERT_TRUE (waitForUnits (c.freeUnits));

    if (c.heldByMono)
    {
        // A mono instance saved to unit 100 connects first and takes channel 0 of that unit.
        auto& other = makeInstance (1);
        other.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) 100);
        ASSERT_TRUE (connectNow (other));
    }

    auto& instance = makeInstanceWithoutOwnTicks (c.busCount);
    auto& hub = instance.paramsManager;
    countSelectorRequests (instance);
    // The saved identity is written after the instance is built, so the single tick below is what
    // acts on it.
    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, c.savedSerial);
    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevChannel, c.savedChannel);

    instance.timerCallback();
    // Delivers the messages the tick posted, such as selector requests, before the results are
    // checked.
    drainMessages();

    EXPECT_EQ (instance.stereoBridge != nullptr, c.outcome == PolicyCase::stereo);
    EXPECT_EQ (instance.channelBridge != nullptr, c.outcome == PolicyCase::mono);
    EXPECT_EQ (instance.isConnectionTimerRunning(), c.outcome == PolicyCase::retry);
    EXPECT_EQ (selectorCounter.requests > 0, c.asksForSelector);
    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), c.storedSerial);
    EXPECT_EQ ((int) setting (instance, ParamData::connectedDevChannel), c.storedChannel);

    // A bridge on its own is not enough; the instance must also reach the connected state.
    if (c.outcome == PolicyCase::stereo || c.outcome == PolicyCase::mono)
    {
        EXPECT_TRUE (pumpUntil ([&] { return isConnected (instance); }));
    }
}

using O = PolicyCase;

// Examples: with no saved serial and one free unit, stereo binds unit 100 and stores channel 2.
// With two free units it asks for the selector, keeps retrying and stores nothing. With channel 0
// of unit 100 already held, a mono instance takes channel 1. If the saved channel is the one held,
// it retries and keeps 100 and 0.
INSTANTIATE_TEST_SUITE_P (Table, ConnectionPolicyTest, ::testing::Values (PolicyCase { "StereoSavedUnit", 2, 101, 2, 2, false, O::stereo, false, 101, 2 }, PolicyCase { "StereoSavedUnitMissing", 2, 555, 2, 1, false, O::retry, false, 555, 2 }, PolicyCase { "StereoSavedMonoChannelParks", 2, 100, 0, 1, false, O::parked, false, 100, 0 }, PolicyCase { "StereoOneFreeUnit", 2, 0, 0, 1, false, O::stereo, false, 100, 2 }, PolicyCase { "StereoIgnoresChannelWithoutSerial", 2, 0, 1, 1, false, O::stereo, false, 100, 2 }, PolicyCase { "StereoTwoFreeUnitsAsks", 2, 0, 0, 2, false, O::retry, true, 0, 0 }, PolicyCase { "StereoNoUnitKeepsTrying", 2, 0, 0, 0, false, O::retry, false, 0, 0 }, PolicyCase { "MonoSavedStereoChannelParks", 1, 100, 2, 1, false, O::parked, false, 100, 2 }, PolicyCase { "MonoNegativeChannelParks", 1, 0, -1, 1, false, O::parked, false, 0, -1 }, PolicyCase { "MonoSavedChannel", 1, 100, 1, 1, false, O::mono, false, 100, 1 }, PolicyCase { "MonoClosedUnitAsks", 1, 0, 0, 1, false, O::retry, true, 0, 0 }, PolicyCase { "MonoTakesTheOtherChannel", 1, 0, 0, 1, true, O::mono, false, 100, 1 }, PolicyCase { "MonoSavedChannelTaken", 1, 100, 0, 1, true, O::retry, false, 100, 0 }, PolicyCase { "OtherLayoutParks", 3, 0, 0, 1, false, O::parked, false, 0, 0 }),
                          tessel::test::byCaseName);

TEST_F (ConnectionPolicyTest, NotWantedDoesNothingAndKeepsTicking)
{
    // With `shouldBeConnected` false, the tick binds nothing yet keeps the timer running.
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

    // When already connected, a tick keeps the same bridge and only starts the timer again.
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

    // Switching to mono drops the stereo bridge during the setting change itself, before any
    // message is pumped.
    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, 1);
    EXPECT_EQ (instance.stereoBridge, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (instance); }));
    ASSERT_TRUE (waitForUnits (1)) << "the unit is closed and free again";

    // The stored channel is still 2, which no mono instance can use, so this tick parks.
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

    // Clearing `shouldBeConnected` before disconnecting stops the instance's own ticks from
    // binding again during the 1300 ms that follow.
    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    instance.disconnect();
    ASSERT_TRUE (waitForUnits (1));
    pumpFor (1300ms);
    EXPECT_EQ (instance.stereoBridge, nullptr);
    EXPECT_FALSE (isConnected (instance));
}
} // namespace

namespace
{
using namespace tessel::test;

// A state restored into a fresh instance, with one unit present whose
// channels are both free. An identity that cannot stand for a unit and a
// channel binds nothing and writes nothing: the instance waits for the
// user's choice. A sound one binds as saved.
struct RestoredUnitCase
{
    // `binds` says whether the restored identity should connect. `storedSerial` and
    // `storedChannel` are the settings expected after the tick.
    const char* name;
    int busCount;
    juce::var serial, channel; // void: the state holds no entry
    bool binds;
    juce::var storedSerial, storedChannel;
};

void PrintTo (const RestoredUnitCase& c, std::ostream* os) { *os << c.name; }

class RestoredUnitIdentityTest : public HardwareFixture, public ::testing::WithParamInterface<RestoredUnitCase>
{};

// Serial of the one unit plugged in each case.
constexpr juce::uint32 unitSerial = 123456789;

TEST_P (RestoredUnitIdentityTest, BindsOnlyTheUnitAndChannelItNames)
{
    const auto& c = GetParam();
    auto unit = bus.plugNew (unitSerial);
    ASSERT_TRUE (waitForUnits (1));

    // The manager opens a new unit once to read its serial number.
    const auto opensBefore = unit->getOpenCount();
    // Both counts are taken after the manager's read of the new unit, so any later rise comes from
    // the instance.
    const auto answersBefore = unit->getAnswerCount();

    auto& instance = makeInstanceWithoutOwnTicks (c.busCount);
    countSelectorRequests (instance);
    // Taken from a fresh instance, so the restored state differs from it only in the two identity
    // settings.
    const auto state = savedStateOf (instance);
    restoreState (instance, withSetting (withSetting (state, ParamData::connectedDevSn, c.serial),
                                         ParamData::connectedDevChannel, c.channel));
    // Applies the restored state before the tick, so the tick sees the restored identity.
    drainMessages();

    instance.timerCallback();
    drainMessages();

    if (c.binds)
    {
        EXPECT_TRUE (instance.stereoBridge != nullptr || instance.channelBridge != nullptr);
        // The answer count has to rise too, which shows the bound instance really exchanged data
        // with the unit.
        EXPECT_TRUE (pumpUntil ([&] { return isConnected (instance) && unit->getAnswerCount() > answersBefore; }));
    }
    else
    {
        EXPECT_EQ (instance.stereoBridge, nullptr);
        EXPECT_EQ (instance.channelBridge, nullptr);
        EXPECT_FALSE (instance.isConnectionTimerRunning()) << "waits for the user's choice";
        EXPECT_EQ (selectorCounter.requests, 0);
        // For 200 ms the unit must be neither opened again nor sent anything.
        pumpFor (std::chrono::milliseconds (200));
        EXPECT_EQ (unit->getOpenCount(), opensBefore);
        EXPECT_EQ (unit->getAnswerCount(), answersBefore);
        EXPECT_FALSE (isConnected (instance));
    }

    EXPECT_EQ (setting (instance, ParamData::connectedDevSn), c.storedSerial);
    EXPECT_EQ (setting (instance, ParamData::connectedDevChannel), c.storedChannel);
}

// A void var, used for a setting the state does not hold.
const juce::var none;
// The sound serial, held as an int64.
const juce::var savedSerial ((juce::int64) unitSerial);
// What a damaged identity leaves behind: serial -1 and channel -1.
const juce::var noUnitSerial ((juce::int64) -1);
const juce::var noUnitChannel (-1);
const auto notANumber = std::nan ("");

using R = RestoredUnitCase;

// A serial stored as a whole double binds, and is stored as the int64 `savedSerial`. Channels 37
// and -1 are kept but bind nothing. Huge, fractional, text or NaN values reset both settings to
// -1, even when the serial is 0 or absent.
INSTANTIATE_TEST_SUITE_P (
    Table, RestoredUnitIdentityTest,
    ::testing::Values (
        // Sound identities bind as saved.
        R { "MonoSavedChannel", 1, savedSerial, 1, true, savedSerial, 1 },
        R { "MonoSerialAsWholeDouble", 1, (double) unitSerial, 0, true, savedSerial, 0 },
        R { "StereoSavedUnit", 2, savedSerial, 2, true, savedSerial, 2 },
        // Channels that no unit has: kept, and no attempt is made.
        R { "MonoChannel37", 1, savedSerial, 37, false, savedSerial, 37 },
        R { "MonoChannelMinus1", 1, savedSerial, -1, false, savedSerial, -1 },
        R { "StereoChannel37", 2, savedSerial, 37, false, savedSerial, 37 },
        // Damaged channels.
        R { "MonoChannelHuge", 1, savedSerial, 1.0e300, false, noUnitSerial, noUnitChannel },
        R { "MonoChannelFraction", 1, savedSerial, 0.5, false, noUnitSerial, noUnitChannel },
        R { "MonoChannelText", 1, savedSerial, "1", false, noUnitSerial, noUnitChannel },
        R { "MonoChannelNaN", 1, savedSerial, notANumber, false, noUnitSerial, noUnitChannel },
        R { "MonoChannelHugeNoSerial", 1, none, 1.0e300, false, noUnitSerial, noUnitChannel },
        R { "StereoChannelHuge", 2, savedSerial, 1.0e300, false, noUnitSerial, noUnitChannel },
        R { "StereoChannelHugeSerial0", 2, (juce::int64) 0, 1.0e300, false, noUnitSerial, noUnitChannel },
        R { "StereoChannelTextNoSerial", 2, none, "2", false, noUnitSerial, noUnitChannel },
        // Damaged serial numbers.
        R { "MonoSerialHuge", 1, 1.0e300, 1, false, noUnitSerial, noUnitChannel },
        R { "MonoSerialText", 1, juce::String (unitSerial), 1, false, noUnitSerial, noUnitChannel },
        R { "MonoSerialFraction", 1, unitSerial + 0.5, 1, false, noUnitSerial, noUnitChannel },
        R { "StereoSerialHuge", 2, 1.0e300, 2, false, noUnitSerial, noUnitChannel },
        R { "StereoSerialNaN", 2, notANumber, 2, false, noUnitSerial, noUnitChannel },
        R { "StereoSerialText", 2, juce::String (unitSerial), 2, false, noUnitSerial, noUnitChannel },
        R { "StereoSerialHugeNoChannel", 2, -1.0e300, none, false, noUnitSerial, noUnitChannel }),
    tessel::test::byCaseName);
// An instance parked by a damaged identity is bound to no unit: the next
// restored identity binds it as it would a fresh instance, and the attempts
// start again by themselves.
class ParkedInstanceTest : public RestoredUnitIdentityTest
{};

// Parks the instance with a damaged channel, then restores a second identity from the same base
// state.
TEST_P (ParkedInstanceTest, TakesTheNextRestoredIdentity)
{
    const auto& c = GetParam();
    auto unit = bus.plugNew (unitSerial);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstanceWithoutOwnTicks (c.busCount);
    const auto state = savedStateOf (instance);
    // A channel of 1e300 is damaged, so the tick stores serial -1 and stops the timer.
    restoreState (instance, withSetting (state, ParamData::connectedDevChannel, 1.0e300));
    drainMessages();
    instance.timerCallback();
    drainMessages();
    ASSERT_EQ (setting (instance, ParamData::connectedDevSn), noUnitSerial);
    ASSERT_FALSE (instance.isConnectionTimerRunning());

    const auto answersBefore = unit->getAnswerCount();
    restoreState (instance, withSetting (withSetting (state, ParamData::connectedDevSn, c.serial),
                                         ParamData::connectedDevChannel, c.channel));
    drainMessages();

    // Checked straight after the restore, with no tick in between.
    EXPECT_EQ (setting (instance, ParamData::connectedDevSn), c.storedSerial);
    EXPECT_EQ (setting (instance, ParamData::connectedDevChannel), c.storedChannel);

    if (c.binds)
    {
        // Up to 3000 ms, so the instance's own restarted attempts can bind it.
        EXPECT_TRUE (pumpUntil ([&] { return isConnected (instance); }, std::chrono::milliseconds (3000)));
    }
    else
    {
        EXPECT_FALSE (instance.isConnectionTimerRunning()) << "still waits for the user's choice";
        pumpFor (std::chrono::milliseconds (200));
        EXPECT_EQ (unit->getAnswerCount(), answersBefore);
        EXPECT_FALSE (isConnected (instance));
    }
}

// With no channel entry, a mono instance binds and stores channel 0.
INSTANTIATE_TEST_SUITE_P (Identities, ParkedInstanceTest,
                          ::testing::Values (R { "MonoSavedChannel", 1, savedSerial, 1, true, savedSerial, 1 },
                                             R { "MonoNoChannel", 1, savedSerial, none, true, savedSerial, 0 },
                                             R { "StereoSavedUnit", 2, savedSerial, 2, true, savedSerial, 2 },
                                             // Damaged again: still parked.
                                             R { "MonoChannelHuge", 1, savedSerial, 1.0e300, false, noUnitSerial, noUnitChannel },
                                             R { "StereoSerialText", 2, juce::String (unitSerial), 2, false, noUnitSerial, noUnitChannel }),
                          tessel::test::byCaseName);
} // namespace
