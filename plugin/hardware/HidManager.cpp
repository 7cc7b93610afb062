/*
 * One manager per process serves every plug-in instance; acquire and release count the instances,
 * and the last release deletes it. Each device matching the vendor and product ids has a record.
 * rescan keeps that list in step with the device list, and a new device's serial number is read by
 * opening it with the manager as listener until two reports agree, one device at a time, with
 * timed retries. A stereo bridge takes a whole closed unit, while channel bridges each take a slot
 * of a unit through a header made on the first attach. All record state changes under deviceLock,
 * and each list change triggers an async update that tells the listeners.
 */
#include "HidManager.h"

#include "QlexUsbIds.h"

juce::SingletonHolder<TesselHidManager, juce::CriticalSection, false> TesselHidManager::singletonHolder;

namespace
{
// Guards the instance count together with the manager's creation and
// deletion, so instances made and dropped on any thread count right and
// the manager is deleted exactly once.
juce::CriticalSection& countLock()
{
    static juce::CriticalSection lock;
    return lock;
}

using Listener = juce::HidDevice::Listener;
constexpr int closed = juce::HidDevice::closed, openRequested = juce::HidDevice::openRequested,
              open = juce::HidDevice::open, closeRequested = juce::HidDevice::closeRequested;
} // namespace

TesselHidManager& TesselHidManager::acquire()
{
    // The lock spans both getting the manager and counting, so a manager being deleted is never
    // handed out.
    const juce::ScopedLock sl (countLock());
    auto* manager = singletonHolder.get();
    ++manager->instanceCount;
    return *manager;
}

void TesselHidManager::release (TesselHidManager& manager)
{
    const juce::ScopedLock sl (countLock());

    if (--manager.instanceCount > 0)
        return;

    // The holder is cleared before the delete, so a later acquire makes a new manager instead of
    // returning the deleted one.
    singletonHolder.clear (&manager);
    delete &manager;
}

TesselHidManager::TesselHidManager() : juce::HidManager (hidThreadName)
{
    onDevicesChanged = [this] { rescan(); };
    startMatching (QlexUsbIds::vendorId, QlexUsbIds::productId);
}

TesselHidManager::~TesselHidManager()
{
    {
        // checkSerialNumbers tests stopping under the same lock, so no discovery can start after
        // this point.
        const juce::ScopedLock sl (deviceLock);
        stopping = true;
    }

    discoveryTimer.stopTimer();
    stopMatching();
    singletonHolder.clear (this);
    connectionListListeners.clear();

    {
        const juce::ScopedLock sl (deviceLock);

        for (auto* record : connections)
            destroyHeader (*record);

        connections.clear();
    }

    // Updates still queued from the steps above are dropped, so no listener is told after the
    // manager is gone.
    cancelPendingUpdate();
}

// A unit whose serial number is not read cannot be connected to, so it
// offers nothing: counting it would keep an instance from taking the one
// unit that can be used, and ask the user to choose between them.
int TesselHidManager::HardwareConnection::freeChannels() const noexcept
{
    if (! isPresent() || ! isIdentified())
        return 0;

    if (state() == closed)
        return 2;

    // Example: an open unit with slot 0 taken offers 1 channel. Units that are opening or closing
    // offer none.
    if (state() == open)
        return (isTaken (0) ? 0 : 1) + (isTaken (1) ? 0 : 1);

    return 0;
}

//==============================================================================
void TesselHidManager::rescan()
{
    const juce::ScopedLock sl (deviceLock);

    // Every record starts out stale; those still listed are cleared below, matched by device
    // address.
    for (auto* record : connections)
        record->stale = true;

    bool added = false;

    for (auto* device : getDevices())
    {
        bool known = false;

        for (auto* record : connections)
        {
            if (&record->device != device)
                continue;

            record->stale = false;
            known = true;
        }

        if (! known)
        {
            connections.add (new HardwareConnection (*device));
            added = true;
            triggerAsyncUpdate();
        }
    }

    // The loop runs backwards so removing a record does not skip the one after it.
    for (int i = connections.size(); --i >= 0;)
    {
        if (! connections[i]->stale)
            continue;

        // The header goes before its record so no bridge keeps a pointer to it.
        destroyHeader (*connections[i]);
        connections.remove (i);
        triggerAsyncUpdate();
    }

    // Only new devices need a serial number read.
    if (added)
        checkSerialNumbers();
}

// Serial numbers are read one unit at a time. Runs whenever the list or a
// discovery changes, and on the discovery timer while one is under way or
// a unit waits for another try.
void TesselHidManager::checkSerialNumbers()
{
    const juce::ScopedLock sl (deviceLock);

    if (stopping)
        return;

    const auto now = juce::Time::getMillisecondCounter();

    if (auto* record = discoveryRecord())
    {
        // uint32 subtraction survives counter wraparound. Example: started at 4294967000 and now
        // 200 gives 496 ms.
        if (now - record->discoveryStartedMs < (juce::uint32) discoveryWaitMs)
            return;

        giveUpDiscovery (*record, now);
    }

    bool waiting = false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->isIdentified())
            continue;

        // Only the first due unit starts; returning here keeps to one discovery at a time.
        if (isDueForDiscovery (*record, now))
        {
            startDiscovery (*record, now);
            return;
        }

        // Units waiting for a retry keep the timer ticking so they are tried again when due.
        waiting = waiting || record->retryPending;
    }

    if (waiting)
        discoveryTimer.startTimer (discoveryTickMs);
    else
        discoveryTimer.stopTimer();
}

bool TesselHidManager::isDueForDiscovery (const HardwareConnection& record, juce::uint32 now) const
{
    if (record.state() != closed || ! record.isEmpty())
        return false;

    // The int32 cast of the difference handles wraparound. Example: retryAtMs 100 and now
    // 4294967290 gives −106, so the unit is not due yet.
    return ! record.retryPending || (juce::int32) (now - record.retryAtMs) >= 0;
}

void TesselHidManager::startDiscovery (HardwareConnection& record, juce::uint32 now)
{
    record.device.state = openRequested;
    record.device.addListener (this);
    record.discovering = true;
    record.discoveryStartedMs = now;
    // readSerialNumber never returns −1, so the first report can only prime the comparison.
    record.unconfirmedSerial = -1;
    record.retryPending = false;
    discoveryTimer.startTimer (discoveryTickMs);
}

TesselHidManager::HardwareConnection* TesselHidManager::discoveryRecord()
{
    for (auto* record : connections)
        if (record->discovering)
            return record;

    return nullptr;
}

void TesselHidManager::endDiscovery (HardwareConnection& record)
{
    record.device.removeListener (this);
    record.device.state = closeRequested;
    record.discovering = false;
    // Closing this unit lets the next unidentified one start at once.
    checkSerialNumbers();
    triggerAsyncUpdate();
}

// Stops waiting on a unit that did not open or did not give two reports
// that agree, and has it tried again later; closing it lets the next unit
// be read meanwhile.
void TesselHidManager::giveUpDiscovery (HardwareConnection& record, juce::uint32 now)
{
    record.device.removeListener (this);

    if (record.isPresent())
        record.device.state = closeRequested;

    record.discovering = false;
    record.retryPending = true;
    // The retry time is set in the same millisecond counter that isDueForDiscovery compares
    // against.
    record.retryAtMs = now + (juce::uint32) discoveryRetryMs;
    triggerAsyncUpdate();
}

void TesselHidManager::hidDeviceReceiveCallback (char* report, int, char*&, int&)
{
    const juce::ScopedLock sl (deviceLock);

    auto* record = discoveryRecord();

    if (record == nullptr)
        return;

    // A report damaged on its way would bind the unit to a serial number
    // that none of its own reports carries: two reports in a row must agree.
    const auto serial = HidFrame::readSerialNumber (report);

    // Example: reports naming A, B, B: A primes, B replaces it, and the second B binds the unit to
    // B.
    if (serial != record->unconfirmedSerial)
    {
        record->unconfirmedSerial = serial;
        return;
    }

    record->device.serialNumber = serial;
    endDiscovery (*record);
}

void TesselHidManager::hidConnectionCallback (bool connected)
{
    const juce::ScopedLock sl (deviceLock);

    if (connected)
        return;

    // A unit lost mid-discovery ends its discovery without a serial number being set.
    if (auto* record = discoveryRecord())
        endDiscovery (*record);
}

//==============================================================================
int TesselHidManager::getNumFreeDevices()
{
    const juce::ScopedLock sl (deviceLock);
    int count = 0;

    for (auto* record : connections)
        count += (record->isPresent() && record->isIdentified() && record->state() == closed) ? 1 : 0;

    return count;
}

int TesselHidManager::getNumUnconnectedChannels()
{
    const juce::ScopedLock sl (deviceLock);
    int count = 0;

    for (auto* record : connections)
        count += record->freeChannels();

    return count;
}

void TesselHidManager::attachStereo (HardwareConnection& record, TesselHidBridgeStereo* bridge)
{
    bridge->unitSerial = record.device.serialNumber.load();
    record.device.state = openRequested;
    record.device.addListener (bridge);
    record.stereo = bridge;
    triggerAsyncUpdate();
}

bool TesselHidManager::connectIfOneDevice (TesselHidBridgeStereo* bridge, long long& serialNumber)
{
    const juce::ScopedLock sl (deviceLock);

    // Only a single free identified unit is taken without being asked for; with two or more, the
    // caller has to choose.
    if (bridge == nullptr || getNumFreeDevices() != 1)
        return false;

    for (auto* record : connections)
    {
        // A unit whose serial number is not read yet cannot be remembered:
        // it waits for discovery rather than be stored as -1.
        if (! record->isPresent() || record->state() != closed || ! record->isIdentified())
            continue;

        // Channel bridges left on a closed unit are released first, or isEmpty would keep refusing
        // the unit.
        releaseStaleChannels (*record);

        if (! record->isEmpty())
            return false;

        attachStereo (*record, bridge);
        serialNumber = record->device.serialNumber.load();
        return true;
    }

    return false;
}

bool TesselHidManager::connectIfSerialNo (long long serialNumber, TesselHidBridgeStereo* bridge)
{
    const juce::ScopedLock sl (deviceLock);

    // −1 means unknown and matches no unit.
    if (bridge == nullptr || serialNumber < 0)
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->device.serialNumber.load() != serialNumber || record->state() != closed)
            continue;

        releaseStaleChannels (*record);

        if (! record->isEmpty())
            return false;

        attachStereo (*record, bridge);
        return true;
    }

    return false;
}

void TesselHidManager::disconnect (TesselHidBridgeStereo* bridge)
{
    const juce::ScopedLock sl (deviceLock);

    for (auto* record : connections)
    {
        if (bridge == nullptr || record->stereo != bridge)
            continue;

        const auto state = record->state();

        if (record->isPresent() && (state == openRequested || state == open))
            record->device.state = closeRequested;

        // The bridge hears of the loss directly, because its listener is removed right after and
        // no callback would reach it.
        bridge->hidConnectionCallback (false);
        record->device.removeListener (bridge);
        record->stereo = nullptr;

        triggerAsyncUpdate();
        return;
    }
}

//==============================================================================
void TesselHidManager::attachChannel (HardwareConnection& record, TesselHidBridgeChannel* bridge, int channel)
{
    if (record.header == nullptr)
    {
        // The header is bound to the unit's serial number and listens to the device itself.
        record.header = std::make_unique<TesselHidBridgeHeader> (record.device.serialNumber.load());
        record.device.addListener (record.header.get());
    }

    auto& header = *record.header;
    bridge->header = &header;
    record.channels[(size_t) channel] = bridge;
    bridge->setChannel (channel);
    (channel == 0 ? header.channel0 : header.channel1) = bridge;

    // The HID thread tells the header only when the unit opens; an open unit
    // will not be opened again, so the new bridge hears it here.
    if (record.state() == open)
        bridge->hidConnectionCallback (true);

    // A closed unit is asked to open; one that is opening keeps its request, and the new bridge
    // hears of the open through the header.
    if (record.state() == closed)
        record.device.state = openRequested;

    triggerAsyncUpdate();
}

bool TesselHidManager::connectIfOneChannel (TesselHidBridgeChannel* bridge, long long& serialNumber, int& channel)
{
    const juce::ScopedLock sl (deviceLock);

    // A closed identified unit counts 2, so a total of exactly 1 means the free slot lies in an
    // open unit, which is what the loop looks for.
    if (bridge == nullptr || getNumUnconnectedChannels() != 1)
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->state() != open || ! record->isIdentified())
            continue;

        for (int slot = 0; slot < 2; ++slot)
        {
            if (record->isTaken (slot))
                continue;

            attachChannel (*record, bridge, slot);
            serialNumber = record->device.serialNumber.load();
            channel = slot;
            return true;
        }
    }

    return false;
}

bool TesselHidManager::connectIfSerialAndChannel (TesselHidBridgeChannel* bridge, long long serialNumber, int channel)
{
    const juce::ScopedLock sl (deviceLock);

    if (bridge == nullptr || serialNumber < 0 || (channel != 0 && channel != 1))
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->device.serialNumber.load() != serialNumber)
            continue;

        // A unit on its way to closing would close under the new bridge.
        if (record->state() == closeRequested)
            return false;

        releaseStaleChannels (*record);

        // A slot already held refuses the bridge rather than replacing its holder.
        if (record->isTaken (channel))
            return false;

        attachChannel (*record, bridge, channel);
        return true;
    }

    return false;
}

void TesselHidManager::detachChannel (HardwareConnection& record, int slot)
{
    auto* bridge = record.channels[(size_t) slot];

    if (bridge != nullptr)
    {
        // The header pointer is cleared before the loss is reported.
        bridge->header = nullptr;
        bridge->hidConnectionCallback (false);
    }

    if (record.header != nullptr)
        (slot == 0 ? record.header->channel0 : record.header->channel1) = nullptr;

    record.channels[(size_t) slot] = nullptr;
}

void TesselHidManager::disconnect (TesselHidBridgeChannel* bridge)
{
    const juce::ScopedLock sl (deviceLock);

    if (bridge == nullptr)
        return;

    for (auto* record : connections)
    {
        bool held = false;

        for (int slot = 0; slot < 2; ++slot)
            if (record->channels[(size_t) slot] == bridge)
            {
                detachChannel (*record, slot);
                held = true;
            }

        // Only a unit this bridge held and that is now empty is closed and loses its header.
        if (! held || ! record->isEmpty())
            continue;

        // The state is read before the header is destroyed, and only a unit that is opening or
        // open is asked to close.
        const auto state = record->state();
        destroyHeader (*record);

        if (record->isPresent() && (state == openRequested || state == open))
            record->device.state = closeRequested;

        triggerAsyncUpdate();
    }
}

// Channel bridges whose unit closed under them (it was closed while they
// held it) give their slots up, so their instances can attach again.
void TesselHidManager::releaseStaleChannels (HardwareConnection& record)
{
    // An open unit's channels are still live; only a closed unit that kept a header has stale
    // holders.
    if (record.state() != closed || record.header == nullptr)
        return;

    for (int slot = 0; slot < 2; ++slot)
        if (record.channels[(size_t) slot] != nullptr)
            detachChannel (record, slot);

    destroyHeader (record);
}

// No bridge may keep a pointer to a header that is gone.
void TesselHidManager::destroyHeader (HardwareConnection& record)
{
    if (record.header == nullptr)
        return;

    for (auto* bridge : record.channels)
        if (bridge != nullptr)
            bridge->header = nullptr;

    record.device.removeListener (record.header.get());
    record.header.reset();
}

//==============================================================================
std::vector<TesselHidManager::ConnectionStatus> TesselHidManager::getConnectionList()
{
    const juce::ScopedLock sl (deviceLock);
    std::vector<ConnectionStatus> list;

    for (auto* record : connections)
    {
        if (! record->isPresent())
            continue;

        const auto state = record->state();
        // openRequested and closeRequested both show as busy.
        const auto status = state == closed ? ConnectionStatus::free
                            : state == open ? ConnectionStatus::open
                                            : ConnectionStatus::busy;
        list.push_back ({ record->device.serialNumber.load(), status, record->holder (0), record->holder (1) });
    }

    return list;
}

void TesselHidManager::addConnectionListListener (ConnectionListListener* listener)
{
    // Null listeners are ignored; removing drops every instance of a listener.
    if (listener != nullptr)
        connectionListListeners.add (listener);
}

void TesselHidManager::removeConnectionListListener (ConnectionListListener* listener)
{
    connectionListListeners.removeAllInstancesOf (listener);
}

void TesselHidManager::handleAsyncUpdate()
{
    // A listener may remove itself while it is told.
    const auto toTell = connectionListListeners;

    for (auto* listener : toTell)
        if (connectionListListeners.contains (listener))
            listener->connectionListChanged();
}
