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
}

TesselHidManager& TesselHidManager::acquire()
{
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
        const juce::ScopedLock sl (deviceLock);
        stopping = true;
    }

    stopMatching();
    singletonHolder.clear (this);
    connectionListListeners.clear();

    {
        const juce::ScopedLock sl (deviceLock);

        for (auto* record : connections)
            destroyHeader (*record);

        connections.clear();
    }

    cancelPendingUpdate();
}

int TesselHidManager::HardwareConnection::freeChannels() const noexcept
{
    if (! isPresent())
        return 0;

    if (state() == closed)
        return 2;

    if (state() == open)
        return (channel0 == nullptr ? 1 : 0) + (channel1 == nullptr ? 1 : 0);

    return 0;
}

//==============================================================================
void TesselHidManager::rescan()
{
    const juce::ScopedLock sl (deviceLock);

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

    for (int i = connections.size(); --i >= 0;)
    {
        if (! connections[i]->stale)
            continue;

        destroyHeader (*connections[i]);
        connections.remove (i);
        triggerAsyncUpdate();
    }

    if (added)
        checkSerialNumbers();
}

void TesselHidManager::checkSerialNumbers()
{
    const juce::ScopedLock sl (deviceLock);

    if (stopping || discoveryRecord() != nullptr)
        return;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->device.serialNumber.load() != -1 || record->state() != closed)
            continue;

        record->device.state = openRequested;
        record->device.addListener (this);
        record->channel0 = record->channel1 = this;
        return;
    }
}

TesselHidManager::HardwareConnection* TesselHidManager::discoveryRecord()
{
    for (auto* record : connections)
        if (record->channel0 == this && record->channel1 == this)
            return record;

    return nullptr;
}

void TesselHidManager::endDiscovery (HardwareConnection& record)
{
    record.device.removeListener (this);
    record.device.state = closeRequested;
    record.channel0 = record.channel1 = nullptr;
    checkSerialNumbers();
    triggerAsyncUpdate();
}

void TesselHidManager::hidDeviceReceiveCallback (char* report, int, char*&, int&)
{
    const juce::ScopedLock sl (deviceLock);

    if (auto* record = discoveryRecord())
    {
        record->device.serialNumber = HidFrame::readSerialNumber (report);
        endDiscovery (*record);
    }
}

void TesselHidManager::hidConnectionCallback (bool connected)
{
    const juce::ScopedLock sl (deviceLock);

    if (connected)
        return;

    if (auto* record = discoveryRecord())
        endDiscovery (*record);
}

//==============================================================================
int TesselHidManager::getNumFreeDevices()
{
    const juce::ScopedLock sl (deviceLock);
    int count = 0;

    for (auto* record : connections)
        count += (record->isPresent() && record->state() == closed) ? 1 : 0;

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
    record.device.state = openRequested;
    record.device.addListener (bridge);
    record.channel0 = record.channel1 = bridge;
    triggerAsyncUpdate();
}

bool TesselHidManager::connectIfOneDevice (TesselHidBridgeStereo* bridge, long long& serialNumber)
{
    const juce::ScopedLock sl (deviceLock);

    if (bridge == nullptr || getNumFreeDevices() != 1)
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->state() != closed)
            continue;

        releaseStaleChannels (*record);

        // A unit whose serial number is not read yet cannot be remembered:
        // wait for discovery rather than store -1 as the chosen unit.
        if (record->channel0 != nullptr || record->channel1 != nullptr || record->device.serialNumber.load() < 0)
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

    if (bridge == nullptr || serialNumber < 0)
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->device.serialNumber.load() != serialNumber || record->state() != closed)
            continue;

        releaseStaleChannels (*record);

        if (record->channel0 != nullptr || record->channel1 != nullptr)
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
        const auto holds0 = record->channel0 == bridge, holds1 = record->channel1 == bridge;

        if (bridge == nullptr || ! (holds0 || holds1))
            continue;

        const auto state = record->state();
        const auto holdsBoth = holds0 && holds1;
        const auto otherEmpty = (holds0 ? record->channel1 : record->channel0) == nullptr;

        if (record->isPresent() && ((holdsBoth && (state == openRequested || state == open)) || (! holdsBoth && otherEmpty)))
            record->device.state = closeRequested;

        bridge->hidConnectionCallback (false);
        record->device.removeListener (bridge);

        if (holds0) record->channel0 = nullptr;
        if (holds1) record->channel1 = nullptr;

        triggerAsyncUpdate();
        return;
    }
}

//==============================================================================
void TesselHidManager::attachChannel (HardwareConnection& record, TesselHidBridgeChannel* bridge, int channel)
{
    if (record.header == nullptr)
    {
        record.header = std::make_unique<TesselHidBridgeHeader>();
        record.device.addListener (record.header.get());
    }

    auto& header = *record.header;
    bridge->header = &header;
    record.slot (channel) = bridge;
    bridge->setChannel (channel);
    (channel == 0 ? header.channel0 : header.channel1) = bridge;

    // The HID thread tells the header only when the unit opens; an open unit
    // will not be opened again, so the new bridge hears it here.
    if (record.state() == open)
        bridge->hidConnectionCallback (true);

    if (record.state() == closed)
        record.device.state = openRequested;

    triggerAsyncUpdate();
}

bool TesselHidManager::connectIfOneChannel (TesselHidBridgeChannel* bridge, long long& serialNumber, int& channel)
{
    const juce::ScopedLock sl (deviceLock);

    if (bridge == nullptr || getNumUnconnectedChannels() != 1)
        return false;

    for (auto* record : connections)
    {
        if (! record->isPresent() || record->state() != open || record->device.serialNumber.load() < 0)
            continue;

        for (int slot = 0; slot < 2; ++slot)
        {
            if (record->slot (slot) != nullptr)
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

        if (record->slot (channel) != nullptr)
            return false;

        attachChannel (*record, bridge, channel);
        return true;
    }

    return false;
}

void TesselHidManager::detachChannel (HardwareConnection& record, int slot)
{
    auto* bridge = dynamic_cast<TesselHidBridgeChannel*> (record.slot (slot));

    if (bridge != nullptr)
    {
        bridge->header = nullptr;
        bridge->hidConnectionCallback (false);
    }

    if (record.header != nullptr)
        (slot == 0 ? record.header->channel0 : record.header->channel1) = nullptr;

    record.slot (slot) = nullptr;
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
            if (record->slot (slot) == bridge)
            {
                detachChannel (*record, slot);
                held = true;
            }

        if (! held || record->channel0 != nullptr || record->channel1 != nullptr)
            continue;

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
    if (record.state() != closed || record.header == nullptr)
        return;

    for (int slot = 0; slot < 2; ++slot)
        if (record.slot (slot) != nullptr && record.slot (slot) != this)
            detachChannel (record, slot);

    destroyHeader (record);
}

// No bridge may keep a pointer to a header that is gone.
void TesselHidManager::destroyHeader (HardwareConnection& record)
{
    if (record.header == nullptr)
        return;

    for (int slot = 0; slot < 2; ++slot)
        if (auto* bridge = dynamic_cast<TesselHidBridgeChannel*> (record.slot (slot)))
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
        const auto status = state == closed ? ConnectionStatus::free
                          : state == open   ? ConnectionStatus::open
                                            : ConnectionStatus::busy;
        list.push_back ({ record->device.serialNumber.load(), status, record->channel0, record->channel1 });
    }

    return list;
}

void TesselHidManager::addConnectionListListener (ConnectionListListener* listener)
{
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
