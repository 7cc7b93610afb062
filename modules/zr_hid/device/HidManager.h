#pragma once

namespace juce
{
// Owns the HID thread and the list of matched devices. The thread opens
// and closes devices on request, hands every input report of an open
// device to its listeners and sends the answer one of them prepares; a
// message-thread timer tells the owner, 100 ms after the last match or
// removal, that the list has changed.
class HidManager : public Thread,
                   private Timer
{
public:
    explicit HidManager (const String& name);
    ~HidManager() override;

    // Once, by the owner: starts the HID thread matching these ids on the
    // back end HidPlatformFactory makes. Does nothing when already started.
    void startMatching (int vendorId, int productId);

    // Stops the thread; every device is closed and its listeners hear
    // false. An owner whose listeners it destroys calls this first.
    void stopMatching();

    // Message thread, after the device list changed.
    std::function<void()> onDevicesChanged;

    // Guards the device list, every device's state and listeners, and
    // whatever the owner keeps about them. Recursive: listener callbacks
    // run with it held and may call back into the owner.
    CriticalSection deviceLock;

    // In match order. Hold deviceLock while reading.
    const OwnedArray<HidDevice>& getDevices() const noexcept { return devices; }

    // Between two passes the thread runs the platform's event loop for at
    // most one slice, so a request is carried out within about 25 ms.
    static constexpr int passIntervalMs = 11;
    static constexpr int runLoopSliceMs = 10;
    static constexpr int changeDelayMs = 100;

protected:
    void run() override;

private:
    friend class HidIOAccessor;

    void timerCallback() override;

    void pass (HidPlatform& platform);
    void openDevice (HidPlatform& platform, HidDevice& device);
    void closeAll (HidPlatform& platform);
    void retireWriter (HidDevice& device);
    void dropFinishedWriters();
    void removeDevices (HidPlatform::DeviceId id);
    HidDevice* findDevice (HidPlatform::DeviceId id) const;

    // From the platform, on the HID thread.
    void deviceMatched (HidPlatform::DeviceId id);
    void deviceRemoved (HidPlatform::DeviceId id);
    void inputReport (HidDevice& device, const uint8* report, int length);

    std::unique_ptr<HidIOAccessor> accessor;
    OwnedArray<HidDevice> devices;
    OwnedArray<HidDevice> goneDevices; // kept until the owner has seen the change
    OwnedArray<HidReportWriter> retiredWriters; // HID thread only; may still be in a write

    JUCE_DECLARE_NON_COPYABLE (HidManager)
};
} // namespace juce
