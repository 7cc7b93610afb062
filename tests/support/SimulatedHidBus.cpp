/*
 * Implements the simulated bus and the platform each HID thread gets from it. The bus installs a
 * factory so that every HidPlatform made while it lives is a SimulatedHidPlatform bound to it, and
 * puts the previous maker back when destroyed. Plugging and unplugging queue matched or removed
 * events on each platform whose vendor and product filter fits the unit, and wake that platform's
 * waiting thread. runEvents later hands those events, or due input reports from open units, to
 * listeners outside the bus lock. One mutex on the bus guards the slots, the platform list, every
 * event queue and every open list.
 */
#include "SimulatedHidBus.h"

namespace tessel::test
{
using Lock = std::lock_guard<std::mutex>;

SimulatedHidBus::SimulatedHidBus()
{
    // The maker captures this bus by reference, which is why the bus must outlive every manager
    // that makes a platform.
    previousMaker = juce::HidPlatformFactory::install ([this] { return std::make_unique<SimulatedHidPlatform> (*this); });
}

SimulatedHidBus::~SimulatedHidBus()
{
    juce::HidPlatformFactory::install (std::move (previousMaker));
    jassert (platforms.empty()); // every manager must have stopped before the bus goes
}

std::shared_ptr<SimulatedQlexUnit> SimulatedHidBus::plug (std::shared_ptr<SimulatedQlexUnit> unit)
{
    const Lock l (lock);
    // Ids are never reused: a unit plugged, unplugged and plugged again gets id 1 and then id 2,
    // so no platform mistakes the new connection for the old.
    const auto id = nextId++;
    slots.push_back ({ id, unit });

    for (auto* platform : platforms)
    {
        // Only platforms that are matching with a fitting filter hear of the unit now; one that
        // starts matching later finds it through startMatching's scan of the slots.
        if (platform->matches (*unit))
        {
            platform->events.push_back ({ true, id });
            platform->wake.notify_all();
        }
    }

    return unit;
}

std::shared_ptr<SimulatedQlexUnit> SimulatedHidBus::plugNew (juce::uint32 serialNumber)
{
    return plug (std::make_shared<SimulatedQlexUnit> (serialNumber));
}

void SimulatedHidBus::unplug (const std::shared_ptr<SimulatedQlexUnit>& unit)
{
    const Lock l (lock);
    unplugLocked (unit.get());
}

void SimulatedHidBus::unplugLocked (const SimulatedQlexUnit* unit)
{
    // A unit not on the bus is ignored. Each platform drops its handle and queues a removal before
    // the unit is closed and its slot erased; the erase invalidates the iterator, so the loop
    // returns at once.
    for (auto slot = slots.begin(); slot != slots.end(); ++slot)
    {
        if (slot->unit.get() != unit)
            continue;

        for (auto* platform : platforms)
            platform->deviceLeft (slot->id, *unit);

        slot->unit->close();
        slots.erase (slot);
        return;
    }
}

bool SimulatedHidBus::isPlugged (const std::shared_ptr<SimulatedQlexUnit>& unit) const
{
    const Lock l (lock);
    // Compares shared_ptr identity, not serial numbers.
    return std::any_of (slots.begin(), slots.end(), [&] (const Slot& s) { return s.unit == unit; });
}

//==============================================================================
SimulatedHidPlatform::SimulatedHidPlatform (SimulatedHidBus& busToUse)
    : bus (busToUse)
{
}

SimulatedHidPlatform::~SimulatedHidPlatform()
{
    stopMatching();
}

bool SimulatedHidPlatform::matches (const SimulatedQlexUnit& unit) const
{
    // A platform that has stopped matching matches nothing, so it neither queues plug events nor
    // reports removals.
    return matching && unit.getVendorId() == vendor && unit.getProductId() == product;
}

SimulatedHidPlatform::OpenDevice* SimulatedHidPlatform::findOpen (DeviceId id)
{
    for (auto& device : openDevices)
        if (device.id == id)
            return &device;

    return nullptr;
}

void SimulatedHidPlatform::deviceLeft (DeviceId id, const SimulatedQlexUnit& unit)
{
    // The open handle is dropped even when the filter does not fit, so no later call on this id
    // reaches the removed unit.
    openDevices.erase (std::remove_if (openDevices.begin(), openDevices.end(),
                                       [id] (const OpenDevice& d) { return d.id == id; }),
                       openDevices.end());

    if (matches (unit))
    {
        events.push_back ({ false, id });
        wake.notify_all();
    }
}

bool SimulatedHidPlatform::startMatching (juce::uint16 vendorId, juce::uint16 productId, MatchListener& listener)
{
    const Lock l (bus.lock);

    // A second start while matching is refused and keeps the first listener and filter.
    if (matching)
        return false;

    vendor = vendorId;
    product = productId;
    matchListener = &listener;
    matching = true;
    bus.platforms.push_back (this);

    // Units already on the bus are matched as if just plugged in.
    for (const auto& slot : bus.slots)
        if (matches (*slot.unit))
            events.push_back ({ true, slot.id });

    return true;
}

void SimulatedHidPlatform::stopMatching()
{
    const Lock l (bus.lock);

    if (! matching)
        return;

    // Closes the units this platform opened and drops undelivered events, so a restart begins from
    // whatever is on the bus then.
    for (auto& device : openDevices)
        device.unit->close();

    openDevices.clear();
    events.clear();
    matching = false;
    matchListener = nullptr;
    bus.platforms.erase (std::remove (bus.platforms.begin(), bus.platforms.end(), this), bus.platforms.end());
}

void SimulatedHidPlatform::runEvents (int maxWaitMs)
{
    using Clock = SimulatedQlexUnit::Clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds (maxWaitMs);

    std::unique_lock<std::mutex> l (bus.lock);

    for (;;)
    {
        // Queued plug and unplug events come first: the whole queue is swapped out and delivered,
        // and no input report is read on this call.
        if (! events.empty())
        {
            std::deque<Event> pending;
            std::swap (pending, events);
            // Copied while locked, because the delivery loop below runs after unlocking.
            auto* listener = matchListener;
            l.unlock();

            // Outside the bus lock: the listener takes the manager's lock.
            for (const auto& event : pending)
            {
                if (listener == nullptr)
                    break;

                if (event.matched)
                    listener->hidDeviceMatched (event.id);
                else
                    listener->hidDeviceRemoved (event.id);
            }

            return;
        }

        const auto now = Clock::now();
        // Each open unit with a receiver yields at most one due report per call; nextDue tracks
        // the soonest report of any open unit, capped at the deadline.
        std::vector<std::pair<InputReportReceiver*, std::vector<juce::uint8>>> due;
        auto nextDue = deadline;

        for (auto& device : openDevices)
        {
            std::vector<juce::uint8> report;

            if (device.receiver != nullptr && device.unit->takeDueReport (now, report))
                due.emplace_back (device.receiver, std::move (report));

            nextDue = std::min (nextDue, device.unit->nextReportDue());
        }

        if (! due.empty())
        {
            // Receivers run without the bus lock, so one that calls back into this platform, whose
            // methods all take that lock, does not deadlock.
            l.unlock();

            for (auto& [receiver, report] : due)
                receiver->hidInputReport (report.data(), (int) report.size());

            return;
        }

        if (now >= deadline)
            return;

        // Sleeps until the next report is due, a plug or unplug notifies wake, or the deadline
        // passes. The 200 microsecond floor keeps an overdue report from spinning the loop; with a
        // report due in 5 ms and 50 ms left, it waits about 5 ms, then loops to take it.
        wake.wait_until (l, std::max (nextDue, now + std::chrono::microseconds (200)));
    }
}

bool SimulatedHidPlatform::isValid (DeviceId id)
{
    const Lock l (bus.lock);
    // Valid means still plugged into the bus, whether or not this platform has it open.
    return std::any_of (bus.slots.begin(), bus.slots.end(), [id] (const auto& s) { return s.id == id; });
}

bool SimulatedHidPlatform::open (DeviceId id)
{
    const Lock l (bus.lock);

    // An id already open here succeeds without asking the unit again.
    if (findOpen (id) != nullptr)
        return true;

    for (auto& slot : bus.slots)
    {
        // The unit's tryOpen decides; if it refuses, the id stays closed and open returns false.
        if (slot.id == id && slot.unit->tryOpen())
        {
            openDevices.push_back ({ id, slot.unit });
            return true;
        }
    }

    return false;
}

void SimulatedHidPlatform::close (DeviceId id)
{
    const Lock l (bus.lock);

    if (auto* device = findOpen (id))
    {
        device->unit->close();
        // Turns the found pointer back into an index to erase it.
        openDevices.erase (openDevices.begin() + (device - openDevices.data()));
    }
}

int SimulatedHidPlatform::getMaxInputReportSize (DeviceId id)
{
    const Lock l (bus.lock);
    auto* device = findOpen (id);
    // Gives -1 for an id this platform does not have open.
    return device != nullptr ? device->unit->getMaxInputReportSize() : -1;
}

int SimulatedHidPlatform::getMaxOutputReportSize (DeviceId id)
{
    const Lock l (bus.lock);
    auto* device = findOpen (id);
    return device != nullptr ? device->unit->getMaxOutputReportSize() : -1;
}

void SimulatedHidPlatform::setInputReportReceiver (DeviceId id, InputReportReceiver* receiver)
{
    const Lock l (bus.lock);

    if (auto* device = findOpen (id))
        device->receiver = receiver;
}

bool SimulatedHidPlatform::sendOutputReport (DeviceId id, const juce::uint8* data, int length)
{
    // Holding the unit by shared_ptr keeps it alive while the lock is released for a stalled
    // write.
    std::shared_ptr<SimulatedQlexUnit> unit;
    {
        const Lock l (bus.lock);

        if (auto* device = findOpen (id))
            unit = device->unit;
        else
            return false;
    }

    // A stalled write blocks this writer only, never the bus.
    unit->waitWhileWritesStall();

    // Locks again and looks the id up anew, because the unit may have been unplugged or closed
    // while the write waited.
    const Lock l (bus.lock);

    if (findOpen (id) == nullptr)
        return false;

    // Delivered under the bus lock, so a report cannot interleave with an unplug from another
    // thread.
    unit->receiveOutputReport (data, length);

    // A unit that switches to its bootloader leaves the bus as the QLEX unit.
    if (unit->isInBootloader())
        bus.unplugLocked (unit.get());

    // Still true when the report sent the unit into its bootloader, since the unit received it.
    return true;
}
} // namespace tessel::test
