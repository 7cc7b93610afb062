/*
 * Drives DeviceSelector against units plugged on the fixture's bus. Connecting to another unit
 * writes the choice as three settings and then moves the instance there. A mono connect on the
 * other channel frees the first, and disconnect keeps the stored unit while stopping automatic
 * reconnection. The helpers write a choice, plug units, attach an instance and look up a unit's
 * status row.
 */
#include <support/HardwareFixture.h>

#include <gui/editor/DeviceSelector.h>

namespace tessel::test
{
namespace
{
using namespace ParamData;

class DeviceSelectorConnect : public HardwareFixture
{
protected:
    // Writes the three settings in the same order the first test expects the selector to write
    // them.
    static void choose (TesselPluginInstance& instance, juce::int64 serial, int channel)
    {
        auto& hub = instance.paramsManager;
        hub.setNonAutomatableParamValue (nullptr, shouldBeConnected, true);
        // The serial goes in as a var built from int64, so serials wider than an int are kept.
        hub.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var (serial));
        hub.setNonAutomatableParamValue (nullptr, connectedDevChannel, channel);
    }

    static bool connectedTo (TesselPluginInstance& instance, juce::int64 serial, int channel)
    {
        // True only when the instance is connected and both stored settings match.
        return isConnected (instance) && (juce::int64) setting (instance, connectedDevSn) == serial
               && (int) setting (instance, connectedDevChannel) == channel;
    }

    bool plugFreeUnits (std::initializer_list<juce::uint32> serials)
    {
        for (auto serial : serials)
            bus.plugNew (serial);
        // Reports whether as many units as serials were plugged show up.
        return waitForUnits ((int) serials.size());
    }

    // An instance of the layout, attached to the unit (and channel).
    TesselPluginInstance& attached (int busCount, juce::int64 serial, int channel)
    {
        auto& instance = makeInstance (busCount);
        choose (instance, serial, channel);
        // A failed connect marks the test as failed but still returns the instance.
        EXPECT_TRUE (connectNow (instance));
        return instance;
    }

    TesselHidManager::ConnectionStatus row (juce::int64 serial)
    {
        for (const auto& r : manager().getConnectionList())
            if (r.serialNumber == serial)
                return r;
        // A serial missing from the connection list yields a default status.
        return {};
    }
};

// Records every write to the three connection settings for as long as it lives. The destructor
// unregisters it, so it must not outlive the hub.
struct WriteLog : SettingRecorder
{
    explicit WriteLog (TesselParamsManager& h) : hub (h)
    {
        for (int id : { shouldBeConnected, connectedDevSn, connectedDevChannel })
            hub.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::registerSilently);
    }

    ~WriteLog() override
    {
        for (int id : { shouldBeConnected, connectedDevSn, connectedDevChannel })
            hub.removeNonAutomatableParamListener (this, id);
    }

    TesselParamsManager& hub;
};

TEST_F (DeviceSelectorConnect, ConnectOnAnotherUnitWritesTheChoiceThenMovesThere)
{
    ASSERT_TRUE (plugFreeUnits ({ 100, 200 }));
    auto& instance = attached (2, 100, DeviceRow::wholeUnit);

    DeviceSelector selector (instance, instance.paramsManager);
    const auto contents = selector.readContents();
    ASSERT_EQ (contents.rows.size(), 2u);
    // Row order is not fixed, so the row for unit 100 is picked by serial.
    const auto here = contents.rows[0].serialNumber == 100 ? contents.rows[0] : contents.rows[1];
    EXPECT_TRUE (here.disconnect && here.enabled && here.connectedHere);
    EXPECT_TRUE (contents.withInformation);

    // Created after the setup, so only the writes made by connect are logged.
    WriteLog log (instance.paramsManager);
    selector.connect (200, DeviceRow::wholeUnit);

    // Exactly three writes in the order flag, serial, channel.
    ASSERT_EQ (log.events.size(), 3u);
    EXPECT_EQ (log.events[0], std::make_pair ((int) shouldBeConnected, juce::var (true)));
    EXPECT_EQ (log.events[1].first, (int) connectedDevSn);
    EXPECT_EQ ((juce::int64) log.events[1].second, 200);
    EXPECT_EQ (log.events[2], std::make_pair ((int) connectedDevChannel, juce::var (DeviceRow::wholeUnit)));

    // Pumps for up to 4 seconds until the instance reports unit 200 on the whole unit.
    ASSERT_TRUE (pumpUntil ([&] { return connectedTo (instance, 200, DeviceRow::wholeUnit); }, std::chrono::seconds (4)));
    EXPECT_TRUE (pumpUntil ([&] { return row (100).status == TesselHidManager::ConnectionStatus::free; }));
    // The instance's stereo bridge now owns channel 0 of unit 200.
    EXPECT_EQ (row (200).channel0, instance.stereoBridge.get());
}

TEST_F (DeviceSelectorConnect, MonoConnectOnTheOtherChannelLeavesTheFirst)
{
    ASSERT_TRUE (plugFreeUnits ({ 300 }));
    // A mono instance (one bus) on channel 0 of a unit gets two rows, one per channel.
    auto& instance = attached (1, 300, 0);

    DeviceSelector selector (instance, instance.paramsManager);
    auto rows = selector.readContents().rows;
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_TRUE (rows[0].connectedHere);
    // The free right channel offers CONNECT with an enabled button.
    EXPECT_FALSE (rows[1].disconnect);
    EXPECT_TRUE (rows[1].enabled);

    selector.connect (300, 1);

    ASSERT_TRUE (pumpUntil ([&] { return connectedTo (instance, 300, 1); }, std::chrono::seconds (4)));
    EXPECT_TRUE (pumpUntil ([&] {
        // Rows are read again on each try, since they only change as the connection moves.
        rows = selector.readContents().rows;
        return ! rows[0].disconnect && rows[1].connectedHere;
    })) << "channel L is free again, R is held here";
}

TEST_F (DeviceSelectorConnect, DisconnectKeepsTheChosenUnitAndStopsAsking)
{
    ASSERT_TRUE (plugFreeUnits ({ 100 }));
    auto& instance = attached (2, 100, DeviceRow::wholeUnit);

    DeviceSelector selector (instance, instance.paramsManager);
    selector.disconnect();

    // Disconnect clears only the flag; the stored unit and channel stay, and the bridge is dropped
    // at once.
    EXPECT_FALSE ((bool) setting (instance, shouldBeConnected));
    EXPECT_EQ ((juce::int64) setting (instance, connectedDevSn), 100);
    EXPECT_EQ ((int) setting (instance, connectedDevChannel), DeviceRow::wholeUnit);
    EXPECT_EQ (instance.stereoBridge, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (instance); }));
    ASSERT_TRUE (waitForUnits (1)) << "the unit is free again";

    // A timer tick would reconnect if the flag were still set; with it cleared, the bridge stays
    // null.
    instance.timerCallback();
    EXPECT_EQ (instance.stereoBridge, nullptr) << "no automatic connection after the user disconnected";
}
} // namespace
} // namespace tessel::test
