#pragma once

#include <gtest/gtest.h>

#include <core/CommandIds.h>
#include <core/Main.h>
#include <hardware/HidManager.h>

#include "InstanceFixture.h"
#include "MessageThread.h"
#include "SimulatedHidBus.h"

#include <memory>
#include <vector>

namespace tessel::test
{
// Counts the device-selector requests an instance sends, and consumes them.
struct DeviceSelectorCounter : juce::CommandListener
{
    bool commandListenerCallback (juce::ZrCommand* command) override
    {
        if (command == nullptr || command->id != Ids::zrTessel::showDeviceSelector)
            return false;

        ++requests;
        return true;
    }

    int requests = 0;
};

// Plug-in instances and simulated QLEX units in one process, on the real
// HID thread and the real message thread. The bus is made first and goes
// last, so every connection manager the instances share talks to it.
class HardwareFixture : public ::testing::Test
{
protected:
    // An instance of no usable layout holds the manager for the whole
    // test and never connects, so units can be discovered before the
    // instances under test exist and their first tick is the test's own.
    void SetUp() override
    {
        holder = std::make_unique<TesselPluginInstance>();
        drainMessages();
        holder->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, 0);
    }

    void TearDown() override
    {
        for (auto& i : instances)
            i->juce::CommandManager::removeListener (&selectorCounter);

        instances.clear();
        holder.reset();
        drainMessages();
    }

    // busCount 2 is a stereo instance, 1 a mono one.
    TesselPluginInstance& makeInstance (int busCount = 2)
    {
        return addInstance (busCount, true);
    }

    // An instance whose first connection tick is the test's own call of
    // timerCallback(). Its own timer, started when it is made, is stopped
    // before anything is pumped: on a loaded machine the pumping here may
    // outlast a period, and the instance would tick first, before the
    // test's settings are in.
    TesselPluginInstance& makeInstanceWithoutOwnTicks (int busCount = 2)
    {
        return addInstance (busCount, false);
    }

    TesselHidManager& manager() { return holder->hidManager; }

    // Waits until the manager lists this many units with their serial numbers read.
    bool waitForUnits (int count)
    {
        return pumpUntil ([&] {
            const auto list = manager().getConnectionList();
            return (int) list.size() == count
                   && std::all_of (list.begin(), list.end(), [] (auto& row) { return row.serialNumber >= 0 && row.status == row.free; });
        },
                          std::chrono::milliseconds (3000));
    }

    static juce::var setting (TesselPluginInstance& instance, int id)
    {
        return instance.paramsManager.getNonAutomatableParamValue (id);
    }

    static bool isConnected (TesselPluginInstance& instance)
    {
        return (bool) setting (instance, ParamData::isConnected);
    }

    // One tick of the connection policy, then waits for the unit to be up.
    bool connectNow (TesselPluginInstance& instance)
    {
        instance.timerCallback();
        return pumpUntil ([&] { return isConnected (instance); });
    }

    // Waits until the unit reports (and so holds) a control's raw value.
    static bool unitHolds (SimulatedQlexUnit& unit, int paramId, int raw)
    {
        return pumpUntil ([&] { return unit.getControlRaw (paramId) == raw; });
    }

    TesselPluginInstance& addInstance (int busCount, bool ownTicks)
    {
        instances.push_back (std::make_unique<TesselPluginInstance>());
        auto& instance = *instances.back();

        if (! ownTicks)
            instance.stopConnectionTimer();

        drainMessages();

        if (busCount != 2)
            instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, busCount);

        // A new layout disconnects, which starts the timer again.
        if (! ownTicks)
            instance.stopConnectionTimer();

        return instance;
    }

    void countSelectorRequests (TesselPluginInstance& instance) { instance.juce::CommandManager::addListener (&selectorCounter); }

    SimulatedHidBus bus;
    DeviceSelectorCounter selectorCounter;
    std::unique_ptr<TesselPluginInstance> holder;
    std::vector<std::unique_ptr<TesselPluginInstance>> instances;
};
} // namespace tessel::test
