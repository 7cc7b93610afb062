/*
 * Tests the HID connection manager against simulated units on the fixture's bus. Each test calls
 * the manager itself: it connects and disconnects stereo or channel bridges, reads the connection
 * list, and checks open counts and free counts. Bridges are built on instances from makeInstance
 * (0). `rows`, `rowOf` and `waitForStatus` all read the manager's list. `rowOf` keeps the last
 * copy in `lastRows`, so a row pointer it returns stays valid until the next read.
 */
#include <support/HardwareFixture.h>
#include <support/CaseNames.h>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;
using Row = TesselHidManager::ConnectionStatus;

// Counts the connection-list changes a device selector would hear; it may
// be asked to leave the list from inside its own call.
struct ListWatcher final : TesselHidManager::ConnectionListListener
{
    // Keeps the manager so that the listener can remove itself from inside
    // `connectionListChanged`.
    explicit ListWatcher (TesselHidManager& m) : manager (m) {}

    void connectionListChanged() override
    {
        // Counted before any removal, so the call in which the watcher leaves is still counted.
        ++changes;

        // The manager must cope with a listener leaving while it is being told. The test at the
        // end of this file checks that such a listener hears exactly one change.
        if (leaveWhenTold)
            manager.removeConnectionListListener (this);
    }

    TesselHidManager& manager;
    // Number of `connectionListChanged` calls heard so far.
    int changes = 0;
    // Set by a test before registering, so that the first change heard is also the last.
    bool leaveWhenTold = false;
};

// The manager driven directly through bridges built on instances that
// never connect by themselves, so each step is the test's own.
class ConnectionManagerTest : public HardwareFixture
{
protected:
    TesselPluginInstance& parkedInstance() { return makeInstance (0); }

    // Each call makes a new instance, so two bridges from this fixture never share an instance.
    std::unique_ptr<TesselHidBridgeStereo> stereoBridge()
    {
        auto& instance = parkedInstance();
        return std::make_unique<TesselHidBridgeStereo> (instance, instance.paramsManager);
    }

    std::unique_ptr<TesselHidBridgeChannel> channelBridge()
    {
        auto& instance = parkedInstance();
        return std::make_unique<TesselHidBridgeChannel> (instance, instance.paramsManager);
    }

    // Returns the manager's list by value, so later changes by the manager do not show in it.
    std::vector<Row> rows() { return manager().getConnectionList(); }

    // A unit that opens and never reports: discovery waits on it.
    std::shared_ptr<SimulatedQlexUnit> plugSilentUnit (juce::uint32 serial)
    {
        auto unit = std::make_shared<SimulatedQlexUnit> (serial);
        // A period of ten minutes is far longer than any wait in these tests, so the unit never
        // answers while a test runs.
        unit->setReportPeriod (std::chrono::minutes (10));
        bus.plug (unit);
        // Waits until the manager has opened the unit, so discovery of it has begun before the
        // caller looks at the list.
        EXPECT_TRUE (pumpUntil ([&] { return unit->isOpen(); }));
        return unit;
    }

    // Returns a pointer into `lastRows`, or nullptr when no row has this serial. A later `rowOf`
    // or `waitForStatus` call replaces `lastRows` and invalidates the pointer.
    const Row* rowOf (juce::int64 serial)
    {
        // Stored in the member, because a pointer into a temporary list would dangle once this
        // method returns.
        lastRows = rows();
        for (auto& row : lastRows)
            if (row.serialNumber == serial)
                return &row;
        return nullptr;
    }

    bool waitForStatus (juce::int64 serial, juce::uint32 status, std::chrono::milliseconds timeout = 2000ms)
    {
        // Reads the list again on every poll, since the status changes on the manager's side while
        // messages are pumped.
        return pumpUntil ([&] { auto* row = rowOf (serial); return row != nullptr && row->status == status; }, timeout);
    }

    std::vector<Row> lastRows;
};

TEST_F (ConnectionManagerTest, UnitsPluggedTogetherAreListedAndReadOneAfterAnother)
{
    // The watcher lives on the stack, so it is removed before the test returns.
    ListWatcher watcher (manager());
    manager().addConnectionListListener (&watcher);

    auto a = bus.plugNew (31);
    auto b = bus.plugNew (32);
    ASSERT_TRUE (waitForUnits (2));

    const auto list = rows();
    // Rows come in the order the units were plugged, 31 then 32. The assert on two units makes
    // both indices valid.
    EXPECT_EQ (list[0].serialNumber, 31);
    EXPECT_EQ (list[1].serialNumber, 32);

    // Each unit was opened once, only to be read, and let go again.
    EXPECT_EQ (a->getOpenCount(), 1);
    EXPECT_EQ (b->getOpenCount(), 1);
    EXPECT_FALSE (a->isOpen() || b->isOpen());
    // A unit that is only read gets neither answers nor keep-alives. Only unit a is checked.
    EXPECT_EQ (a->getAnswerCount() + a->getKeepAliveCount(), 0);
    // At least one change is expected, not an exact count, because the number depends on how the
    // discovery steps fall.
    EXPECT_GE (watcher.changes, 1);
    manager().removeConnectionListListener (&watcher);
}

TEST_F (ConnectionManagerTest, AUnitBeingReadIsHeldUnreadAndOffersNoChannel)
{
    auto silent = plugSilentUnit (40);
    const auto list = rows();
    ASSERT_EQ (list.size(), 1u);
    // While its read is still going, the unit's row carries serial -1 and is not free. So it
    // counts as neither a free device nor a free channel.
    EXPECT_EQ (list[0].serialNumber, -1);
    EXPECT_NE (list[0].status, Row::free);
    EXPECT_EQ (manager().getNumUnconnectedChannels(), 0);
    EXPECT_EQ (manager().getNumFreeDevices(), 0);

    auto bridge = stereoBridge();
    // -2 is a sentinel. It still being -2 afterwards shows the refused call left `found`
    // unwritten.
    long long found = -2;
    EXPECT_FALSE (manager().connectIfOneDevice (bridge.get(), found));
    EXPECT_EQ (found, -2);
}

// One unit with two channels, held by the given numbers of stereo and mono bridges, and the free
// counts expected while they hold it.
struct FreeCountCase
{
    const char* name;
    int stereoHolders, monoHolders;
    int freeDevices, freeChannels;
};

TEST_F (ConnectionManagerTest, FreeCountsFollowWhoHoldsTheUnit)
{
    // Closed, unit 50 counts as one free device with two free channels. One mono holder leaves
    // channel 1 free and the device taken. Two mono holders, or one stereo holder, leave nothing
    // free.
    const FreeCountCase cases[] {
        { "closed", 0, 0, 1, 2 },
        { "one mono instance", 0, 1, 0, 1 },
        { "two mono instances", 0, 2, 0, 0 },
        { "a stereo instance", 1, 0, 0, 0 },
    };

    auto unit = bus.plugNew (50);
    ASSERT_TRUE (waitForUnits (1));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Declared inside the loop, so each case's bridges are destroyed at its end, after their
        // disconnects.
        std::vector<std::unique_ptr<TesselHidBridgeStereo>> stereo;
        std::vector<std::unique_ptr<TesselHidBridgeChannel>> mono;

        for (int i = 0; i < c.stereoHolders; ++i)
        {
            stereo.push_back (stereoBridge());
            ASSERT_TRUE (manager().connectIfSerialNo (50, stereo.back().get()));
        }

        for (int i = 0; i < c.monoHolders; ++i)
        {
            mono.push_back (channelBridge());
            // Mono holder i takes channel i, so two holders get channels 0 and 1.
            ASSERT_TRUE (manager().connectIfSerialAndChannel (mono.back().get(), 50, i));
        }

        if (c.stereoHolders + c.monoHolders > 0)
        {
            // A connect call returns before the unit is open, so the counts are taken only once it
            // is.
            ASSERT_TRUE (pumpUntil ([&] { return unit->isOpen(); }));
        }

        EXPECT_EQ (manager().getNumFreeDevices(), c.freeDevices);
        EXPECT_EQ (manager().getNumUnconnectedChannels(), c.freeChannels);

        for (auto& bridge : stereo)
            manager().disconnect (bridge.get());
        for (auto& bridge : mono)
            manager().disconnect (bridge.get());
        // Waits until the unit is free again, so every case starts from a closed unit.
        ASSERT_TRUE (waitForStatus (50, Row::free));
    }
}

TEST_F (ConnectionManagerTest, OneFreeUnitAmongTakenOnesIsTheOneDevice)
{
    bus.plugNew (61);
    bus.plugNew (62);
    ASSERT_TRUE (waitForUnits (2));

    auto first = stereoBridge(), second = stereoBridge();
    long long found = -1;
    // With two free units there is no single device, so the call refuses.
    EXPECT_FALSE (manager().connectIfOneDevice (first.get(), found));

    ASSERT_TRUE (manager().connectIfSerialNo (61, first.get()));
    EXPECT_FALSE (manager().connectIfSerialNo (61, second.get())); // another instance has it
    // With 61 taken, 62 is the only free unit, so it is bound and its serial is written to
    // `found`.
    ASSERT_TRUE (manager().connectIfOneDevice (second.get(), found));
    EXPECT_EQ (found, 62);

    const auto list = rows();
    // Each bridge appears in a channel slot of its own unit's row; one slot is checked per row.
    EXPECT_EQ (list[0].channel0, first.get());
    EXPECT_EQ (list[1].channel1, second.get());

    manager().disconnect (first.get());
    manager().disconnect (second.get());
}

TEST_F (ConnectionManagerTest, AStereoBridgeLeavingRightAwayStillClosesTheUnit)
{
    auto unit = bus.plugNew (70);
    ASSERT_TRUE (waitForUnits (1));
    auto bridge = stereoBridge();

    // The disconnect comes straight after the connect, before the unit has been opened.
    ASSERT_TRUE (manager().connectIfSerialNo (70, bridge.get()));
    manager().disconnect (bridge.get());

    ASSERT_TRUE (waitForStatus (70, Row::free));
    EXPECT_FALSE (unit->isOpen());
    manager().disconnect (bridge.get()); // a second time changes nothing
    // The row exists because `waitForStatus` has just found it. After the repeated disconnect, its
    // slot is still empty.
    EXPECT_EQ (rowOf (70)->channel0, nullptr);
}

TEST_F (ConnectionManagerTest, TheUnitClosesWithItsLastChannelBridge)
{
    auto unit = bus.plugNew (80);
    ASSERT_TRUE (waitForUnits (1));
    auto left = channelBridge(), right = channelBridge();

    ASSERT_TRUE (manager().connectIfSerialAndChannel (left.get(), 80, 0));
    // The bridge gets its header pointer as soon as it connects, before the unit has opened.
    ASSERT_NE (left->header.load(), nullptr);
    ASSERT_TRUE (waitForStatus (80, Row::open));

    int channel = -1;
    long long found = -1;
    // Channel 1 of unit 80 is the only free channel, so this call binds it and reports 1 in
    // `channel`.
    ASSERT_TRUE (manager().connectIfOneChannel (right.get(), found, channel));
    EXPECT_EQ (channel, 1);
    // Both channel bridges of one unit share a single header.
    EXPECT_EQ (left->header.load(), right->header.load());
    auto third = channelBridge();
    EXPECT_FALSE (manager().connectIfSerialAndChannel (third.get(), 80, 1)); // taken

    manager().disconnect (left.get());
    EXPECT_EQ (left->header.load(), nullptr);
    EXPECT_NE (right->header.load(), nullptr);
    // Gives the manager 50 ms in which it could close the unit. The unit stays open, because the
    // right bridge still holds it.
    pumpFor (50ms);
    EXPECT_TRUE (unit->isOpen());

    manager().disconnect (right.get());
    EXPECT_EQ (right->header.load(), nullptr);
    ASSERT_TRUE (waitForStatus (80, Row::free));
    EXPECT_FALSE (unit->isOpen());
}

TEST_F (ConnectionManagerTest, ListListenersHearChangesAndMayLeaveWhileTold)
{
    ListWatcher staying (manager()), leaving (manager());
    // Registered before the staying watcher, so it is told first and leaves during that same
    // round.
    leaving.leaveWhenTold = true;
    manager().addConnectionListListener (&leaving);
    manager().addConnectionListListener (&staying);

    bus.plugNew (90);
    ASSERT_TRUE (waitForUnits (1));
    ASSERT_TRUE (pumpUntil ([&] { return staying.changes >= 1; }));
    // Delivers any queued notifications. A leaving watcher still registered would be told again
    // here.
    drainMessages();
    EXPECT_EQ (leaving.changes, 1);

    const auto before = staying.changes;
    auto bridge = stereoBridge();
    ASSERT_TRUE (manager().connectIfSerialNo (90, bridge.get()));
    manager().disconnect (bridge.get());
    ASSERT_TRUE (pumpUntil ([&] { return staying.changes > before; }));
    drainMessages();

    // Both changes were posted before the update ran: one call.
    EXPECT_EQ (staying.changes, before + 1);
    EXPECT_EQ (leaving.changes, 1);
    manager().removeConnectionListListener (&staying);
}

// Unplugging the silent unit in the middle of its read lets the manager move on to unit 101. That
// unit is then the only one listed.
TEST_F (ConnectionManagerTest, AUnitThatLeavesWhileBeingReadIsGivenUpForTheNext)
{
    auto silent = plugSilentUnit (100);
    bus.plugNew (101);

    bus.unplug (silent);

    ASSERT_TRUE (waitForUnits (1));
    EXPECT_EQ (rows()[0].serialNumber, 101);
}

// A unit the user may not open, one that opens and never reports, or one
// whose reports never agree on a serial number, sits beside a healthy one
// and is plugged in first.
struct StuckCase
{
    const char* name;
    // `stick` puts the unit into its failing state before it is plugged. `unstick` undoes what
    // `stick` set.
    std::function<void (SimulatedQlexUnit&)> stick, unstick;
};

class StuckUnitTest : public ConnectionManagerTest,
                      public ::testing::WithParamInterface<StuckCase>
{
};

TEST_P (StuckUnitTest, TheHealthyUnitConnectsAndTheStuckOneOnceItWorks)
{
    // Plugged before the healthy unit 222, so discovery meets the stuck unit first.
    auto stuck = std::make_shared<SimulatedQlexUnit> (111);
    GetParam().stick (*stuck);
    bus.plug (stuck);
    bus.plugNew (222);

    auto& instance = makeInstance();
    countSelectorRequests (instance);

    ASSERT_TRUE (pumpUntil ([&] { return isConnected (instance); }, 2500ms));
    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), 222);
    // No selector is asked for, because unit 222 is the only unit available, so it is taken
    // without a choice.
    EXPECT_EQ (selectorCounter.requests, 0);

    GetParam().unstick (*stuck);
    auto& later = makeInstance();
    // The timeout includes `discoveryRetryMs`, leaving room for the manager's next attempt at the
    // stuck unit.
    ASSERT_TRUE (pumpUntil ([&] { return isConnected (later); }, 3000ms + std::chrono::milliseconds (TesselHidManager::discoveryRetryMs)));
    EXPECT_EQ ((juce::int64) setting (later, ParamData::connectedDevSn), 111);
}

// Three ways a unit can stay stuck, each paired with the setting that makes it usable again.
// `byCaseName` names each instance after its case.
INSTANTIATE_TEST_SUITE_P (ConnectionManager, StuckUnitTest,
                          ::testing::Values (
                              StuckCase { "OpensFail",
                                          [] (SimulatedQlexUnit& u) { u.failOpens (-1); },
                                          [] (SimulatedQlexUnit& u) { u.failOpens (0); } },
                              StuckCase { "NeverReports",
                                          [] (SimulatedQlexUnit& u) { u.setReportPeriod (10min); },
                                          [] (SimulatedQlexUnit& u) { u.setReportPeriod (10ms); } },
                              StuckCase { "SerialsNeverAgree",
                                          [] (SimulatedQlexUnit& u) { u.garbleSerialNumbers (true); },
                                          [] (SimulatedQlexUnit& u) { u.garbleSerialNumbers (false); } }),
                          tessel::test::byCaseName);
} // namespace
