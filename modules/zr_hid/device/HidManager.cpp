namespace juce
{
namespace
{
// A pass or a listener callback can take a while under a sanitiser;
// waiting for the loop beats killing a thread that holds deviceLock.
constexpr int threadStopTimeoutMs = 2000;
} // namespace

HidManager::HidManager (const String& name)
    : Thread (name)
{
}

HidManager::~HidManager()
{
    stopMatching();
    stopTimer();

    const ScopedLock sl (deviceLock);
    devices.clear();
    goneDevices.clear();
    accessor.reset();
}

void HidManager::startMatching (int vendorId, int productId)
{
    if (accessor != nullptr)
        return;

    accessor = std::make_unique<HidIOAccessor> (*this, (uint16) vendorId, (uint16) productId);
    startThread (Priority::normal);
}

void HidManager::stopMatching()
{
    stopThread (threadStopTimeoutMs);
}

void HidManager::run()
{
    if (accessor == nullptr)
        return;

    auto platform = HidPlatformFactory::create();

    if (platform == nullptr || ! platform->startMatching (accessor->vendorId, accessor->productId, *accessor))
        return;

    {
        const ScopedLock sl (deviceLock);
        accessor->platform = std::move (platform);
    }

    auto& io = *accessor->platform;
    auto lastPass = Time::getMillisecondCounter();

    while (! threadShouldExit())
    {
        if (Time::getMillisecondCounter() - lastPass >= (uint32) passIntervalMs)
        {
            {
                const ScopedLock sl (deviceLock);
                pass (io);
            }

            lastPass = Time::getMillisecondCounter();
        }

        io.runEvents (runLoopSliceMs);
    }

    {
        const ScopedLock sl (deviceLock);
        closeAll (io);
    }

    // Closing has ended their writes; waited for without the lock, so no
    // one who needs it waits on a unit.
    retiredWriters.clear();

    const ScopedLock sl (deviceLock);
    io.stopMatching();
    accessor->platform.reset();
}

void HidManager::pass (HidPlatform& platform)
{
    dropFinishedWriters();

    for (int i = devices.size(); --i >= 0;)
    {
        if (i >= devices.size())
            continue; // a removal during this pass shortened the list

        auto& device = *devices.getUnchecked (i);
        const auto id = device.getHidStruct().deviceRef;

        if (device.state.load() == HidDevice::closeRequested)
        {
            device.callListeners ([] (auto& l) { l.hidConnectionCallback (false); });
            platform.setInputReportReceiver (id, nullptr);
            retireWriter (device);
            platform.close (id);

            // A listener told of the close may already have asked to open again.
            auto expected = (int) HidDevice::closeRequested;
            device.state.compare_exchange_strong (expected, HidDevice::closed);
        }
        else if (device.state.load() == HidDevice::openRequested)
        {
            if (platform.isValid (id))
                openDevice (platform, device);
            else
                removeDevices (id);
        }
    }
}

void HidManager::openDevice (HidPlatform& platform, HidDevice& device)
{
    auto& hid = device.getHidStruct();

    if (! platform.open (hid.deviceRef))
    {
        ++device.failedOpens; // stays requested; tried again next pass
        return;
    }

    const auto input = platform.getMaxInputReportSize (hid.deviceRef);
    const auto output = platform.getMaxOutputReportSize (hid.deviceRef);

    // Every exchange is one 64-byte frame each way: a device that cannot
    // carry it is no unit we can talk to.
    if (input < HidDevice::reportSize || output < HidDevice::reportSize)
    {
        platform.close (hid.deviceRef);
        ++device.failedOpens;
        return;
    }

    hid.maxInputReportSize = input;
    hid.maxOutputReportSize = output;
    hid.writer = std::make_unique<HidReportWriter> (platform, hid.deviceRef);
    platform.setInputReportReceiver (hid.deviceRef, &hid);

    // Open before the listeners hear it, so a close one of them asks for stands.
    device.state = HidDevice::open;
    device.callListeners ([] (auto& l) { l.hidConnectionCallback (true); });
}

void HidManager::closeAll (HidPlatform& platform)
{
    for (int i = devices.size(); --i >= 0;)
    {
        auto& device = *devices.getUnchecked (i);
        const auto id = device.getHidStruct().deviceRef;

        device.callListeners ([] (auto& l) { l.hidConnectionCallback (false); });
        platform.setInputReportReceiver (id, nullptr);
        retireWriter (device);
        platform.close (id);
        device.state = HidDevice::closed;
    }
}

// The writer is told to stop and kept until its thread has ended: a write
// stalled in the unit ends when the device is closed or times out, and
// closing does not wait for it.
void HidManager::retireWriter (HidDevice& device)
{
    auto& hid = device.getHidStruct();

    if (hid.writer == nullptr)
        return;

    hid.writer->retire();
    retiredWriters.add (hid.writer.release());
}

void HidManager::dropFinishedWriters()
{
    for (int i = retiredWriters.size(); --i >= 0;)
        if (retiredWriters.getUnchecked (i)->hasFinished())
            retiredWriters.remove (i);
}

HidDevice* HidManager::findDevice (HidPlatform::DeviceId id) const
{
    for (auto* device : devices)
        if (device->getHidStruct().deviceRef == id)
            return device;

    return nullptr;
}

void HidManager::removeDevices (HidPlatform::DeviceId id)
{
    for (int i = devices.size(); --i >= 0;)
    {
        auto* device = devices.getUnchecked (i);

        if (device->getHidStruct().deviceRef != id)
            continue;

        device->callListeners ([] (auto& l) { l.hidConnectionCallback (false); });

        retireWriter (*device);

        if (accessor->platform != nullptr)
        {
            accessor->platform->setInputReportReceiver (id, nullptr);
            accessor->platform->close (id);
        }

        device->state = HidDevice::closed;
        device->gone = true;
        goneDevices.add (devices.removeAndReturn (i));
        startTimer (changeDelayMs);
    }
}

void HidManager::deviceMatched (HidPlatform::DeviceId id)
{
    const ScopedLock sl (deviceLock);

    if (findDevice (id) != nullptr)
        return;

    devices.add (new HidDevice (*accessor, id));
    startTimer (changeDelayMs);
}

void HidManager::deviceRemoved (HidPlatform::DeviceId id)
{
    const ScopedLock sl (deviceLock);
    removeDevices (id);
}

void HidManager::inputReport (HidDevice& device, const uint8* report, int length)
{
    const ScopedLock sl (deviceLock);

    // Only whole frames reach the listeners: they read and answer 64 bytes.
    if (length != HidDevice::reportSize || device.state.load() != HidDevice::open || device.isGone())
        return;

    char frame[HidDevice::reportSize];
    std::memcpy (frame, report, sizeof (frame));

    char replyBuffer[HidDevice::reportSize] {};
    char* reply = replyBuffer;
    int replyLength = -1;

    device.callListeners ([&] (auto& l) { l.hidDeviceReceiveCallback (frame, length, reply, replyLength); });

    // Always the buffer handed out, never more than it holds; the write
    // itself happens on the device's writer, away from this lock.
    if (auto* writer = device.getHidStruct().writer.get(); writer != nullptr && replyLength > 0)
        writer->post (reinterpret_cast<const uint8*> (replyBuffer), jmin (replyLength, (int) sizeof (replyBuffer)));
}

void HidManager::timerCallback()
{
    const ScopedLock sl (deviceLock);
    stopTimer();

    if (onDevicesChanged)
        onDevicesChanged();

    // The owner has dropped whatever it kept about the devices that went.
    goneDevices.clear();
}
} // namespace juce
