#pragma once

#include "SimulatedQlexUnit.h"

#include <TesselModules.h>

#include <condition_variable>
#include <deque>
#include <memory>

namespace tessel::test
{
class SimulatedHidPlatform;

// The USB bus of a test: units are plugged into it and pulled out of it,
// several at once if need be. While it exists it is the process's HID back
// end, so every HidManager started after it sees these units and no real
// device. Create it before the managers and let it outlive them.
class SimulatedHidBus
{
public:
    SimulatedHidBus();
    ~SimulatedHidBus();

    std::shared_ptr<SimulatedQlexUnit> plug (std::shared_ptr<SimulatedQlexUnit> unit);
    std::shared_ptr<SimulatedQlexUnit> plugNew (juce::uint32 serialNumber);
    void unplug (const std::shared_ptr<SimulatedQlexUnit>& unit);
    bool isPlugged (const std::shared_ptr<SimulatedQlexUnit>& unit) const;

private:
    friend class SimulatedHidPlatform;

    struct Slot
    {
        juce::HidPlatform::DeviceId id;
        std::shared_ptr<SimulatedQlexUnit> unit;
    };

    void unplugLocked (const SimulatedQlexUnit* unit);

    mutable std::mutex lock; // guards the slots and every platform's queue and open list
    std::vector<Slot> slots;
    std::vector<SimulatedHidPlatform*> platforms;
    juce::HidPlatform::DeviceId nextId = 1;
    juce::HidPlatformFactory::Maker previousMaker;
};

// One HID thread's view of the bus.
class SimulatedHidPlatform final : public juce::HidPlatform
{
public:
    explicit SimulatedHidPlatform (SimulatedHidBus& bus);
    ~SimulatedHidPlatform() override;

    bool startMatching (juce::uint16 vendorId, juce::uint16 productId, MatchListener& listener) override;
    void stopMatching() override;
    void runEvents (int maxWaitMs) override;
    bool isValid (DeviceId device) override;
    bool open (DeviceId device) override;
    void close (DeviceId device) override;
    int getMaxInputReportSize (DeviceId device) override;
    int getMaxOutputReportSize (DeviceId device) override;
    void setInputReportReceiver (DeviceId device, InputReportReceiver* receiver) override;
    bool sendOutputReport (DeviceId device, const juce::uint8* data, int length) override;

private:
    friend class SimulatedHidBus;

    struct Event
    {
        bool matched;
        DeviceId id;
    };

    struct OpenDevice
    {
        DeviceId id;
        std::shared_ptr<SimulatedQlexUnit> unit;
        InputReportReceiver* receiver = nullptr;
    };

    // Called with the bus lock held.
    bool matches (const SimulatedQlexUnit& unit) const;
    OpenDevice* findOpen (DeviceId id);
    void deviceLeft (DeviceId id, const SimulatedQlexUnit& unit);

    SimulatedHidBus& bus;
    MatchListener* matchListener = nullptr;
    int vendor = 0, product = 0;
    bool matching = false;
    std::deque<Event> events;
    std::vector<OpenDevice> openDevices;
    std::condition_variable wake;
};
} // namespace tessel::test
