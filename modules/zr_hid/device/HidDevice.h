#pragma once

namespace juce
{
class HidIOAccessor;
class HidDevice;

// What the HID thread knows of one matched device while it is open.
struct HidDevStruct final : HidPlatform::InputReportReceiver
{
    HidDevStruct (HidIOAccessor& accessorToUse, HidDevice& deviceToUse, HidPlatform::DeviceId id)
        : accessor (accessorToUse), device (deviceToUse), deviceRef (id) {}

    void hidInputReport (const uint8* report, int length) override;

    HidIOAccessor& accessor;
    HidDevice& device;
    const HidPlatform::DeviceId deviceRef;
    int64 maxInputReportSize = 0;
    int64 maxOutputReportSize = 0;
    std::unique_ptr<HidReportWriter> writer; // while open; HID thread only
};

// One matched USB HID device. Other threads change its state and listeners
// only while holding the manager's deviceLock; the HID thread carries out
// an open or close request on its next pass.
class HidDevice
{
public:
    // Every report and every answer is one fixed-size frame.
    static constexpr int reportSize = 64;
    static_assert (reportSize <= HidReportWriter::maxReportSize);

    enum State : int
    {
        closed = 0,
        openRequested = 1,
        open = 2,
        closeRequested = 3
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;

        // HID thread, deviceLock held: one input report of exactly
        // reportSize bytes. To answer, write up to reportSize bytes into
        // the buffer reply points to and set replyLength.
        virtual void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) = 0;

        // HID thread, deviceLock held: true once the device is open; false
        // before it closes, when it has gone and when the thread stops.
        virtual void hidConnectionCallback (bool connected) { ignoreUnused (connected); }
    };

    HidDevice (HidIOAccessor& accessor, HidPlatform::DeviceId id);

    void addListener (Listener* listener); // once only
    void removeListener (Listener* listener); // every occurrence
    bool hasListener (Listener* listener) const;
    int getNumListeners() const;

    // True once the device has been unplugged. A gone device is off the
    // manager's list but stays alive, listeners and all, until the owner's
    // onDevicesChanged has run, so whoever still holds a pointer to it can
    // see that it is gone instead of following a dangling one.
    bool isGone() const noexcept { return gone.load(); }

    // How often opening it has failed since it was matched: a unit the
    // user may not open fails again on every pass, and an owner waiting on
    // it can move on to other units.
    int getFailedOpenCount() const noexcept { return failedOpens.load(); }

    HidDevStruct& getHidStruct() noexcept { return *hidStruct; }

    std::atomic<int> state { closed };
    std::atomic<int64> serialNumber { -1 };

private:
    friend class HidManager;

    // Calls each listener listed when the call began that is still listed
    // when its turn comes, so a listener may remove itself (or another)
    // from inside its callback. Uses a kept buffer: nothing is allocated
    // per report once the list has been seen at its largest.
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        // A callback that leads to another round on this device gets its own copy.
        if (calling)
        {
            const auto order = listeners;
            callInOrder (order, callback);
            return;
        }

        const ScopedValueSetter<bool> nested (calling, true);
        callOrder.clearQuick();
        callOrder.addArray (listeners);
        callInOrder (callOrder, callback);
    }

    template <typename Callback>
    void callInOrder (const Array<Listener*>& order, Callback& callback)
    {
        for (auto* listener : order)
            if (listeners.contains (listener))
                callback (*listener);
    }

    std::unique_ptr<HidDevStruct> hidStruct;
    Array<Listener*> listeners;
    Array<Listener*> callOrder;
    bool calling = false; // HID thread only
    std::atomic<bool> gone { false };
    std::atomic<int> failedOpens { 0 };

    JUCE_DECLARE_NON_COPYABLE (HidDevice)
};
} // namespace juce
