#pragma once

#include "HidBridgeChannel.h"
#include "HidBridgeStereo.h"

// The one connection manager of the process, shared by every plug-in
// instance: it owns the HID thread, keeps one record per matched QLEX unit,
// reads each unit's serial number, attaches the instances' bridges to units
// (a stereo bridge to a whole unit, channel bridges to one channel each, met
// by the unit's header) and publishes the connection list.
//
// Every operation holds the device lock for its whole run; the HID thread
// holds it while it calls the bridges. Connect and disconnect run on the
// message thread.
class TesselHidManager : private juce::HidManager,
                         public juce::HidDevice::Listener,
                         private juce::AsyncUpdater
{
public:
    // One row of the device selector.
    struct ConnectionStatus
    {
        enum Status : juce::uint32
        {
            busy = 0,
            open = 1,
            free = 2
        };

        juce::int64 serialNumber = -1;
        juce::uint32 status = busy;
        juce::HidDevice::Listener* channel0 = nullptr;
        juce::HidDevice::Listener* channel1 = nullptr;
    };

    class ConnectionListListener
    {
    public:
        virtual ~ConnectionListListener() = default;

        // Message thread, after any change of the connection list.
        virtual void connectionListChanged() = 0;
    };

    // Every instance takes the manager when it is built and gives it back
    // when it goes; the first creates it, the last destroys it.
    static TesselHidManager& acquire();
    static void release (TesselHidManager& manager);

    // Stereo instances.
    bool connectIfOneDevice (TesselHidBridgeStereo* bridge, long long& serialNumber);
    bool connectIfSerialNo (long long serialNumber, TesselHidBridgeStereo* bridge);
    int getNumFreeDevices();

    // Mono instances.
    bool connectIfOneChannel (TesselHidBridgeChannel* bridge, long long& serialNumber, int& channel);
    bool connectIfSerialAndChannel (TesselHidBridgeChannel* bridge, long long serialNumber, int channel);
    int getNumUnconnectedChannels();

    void disconnect (TesselHidBridgeStereo* bridge);
    void disconnect (TesselHidBridgeChannel* bridge);

    std::vector<ConnectionStatus> getConnectionList();

    // Message thread: runs the action while no unit's report is being
    // answered. The HID thread answers under the device lock, so an answer
    // already begun goes out first and the next waits for the action.
    template <typename Action>
    void betweenAnswers (Action&& action)
    {
        const juce::ScopedLock sl (deviceLock);
        action();
    }

    void addConnectionListListener (ConnectionListListener* listener);
    void removeConnectionListListener (ConnectionListListener* listener);

    // Discovery: the manager listens to one unit at a time for its serial number.
    void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) override;
    void hidConnectionCallback (bool connected) override;

    static constexpr const char* hidThreadName = "qLEXHidThread";

    // A unit that does not open, or opens and never gives two reports that
    // agree, must not keep the others from being read: discovery moves on
    // after this long and tries that unit again, less often, until it answers.
    static constexpr int discoveryWaitMs = 500;
    static constexpr int discoveryRetryMs = 2000;
    static constexpr int discoveryTickMs = 100;

private:
    friend struct juce::SingletonHolder<TesselHidManager, juce::CriticalSection, false>;
    friend struct std::default_delete<TesselHidManager>;

    // One matched unit and who holds it: a stereo bridge both channels, a
    // channel bridge one each, or the manager itself while it reads the
    // unit's serial number.
    struct HardwareConnection
    {
        explicit HardwareConnection (juce::HidDevice& d) : device (d) {}

        std::unique_ptr<TesselHidBridgeHeader> header;
        juce::HidDevice& device;
        TesselHidBridgeStereo* stereo = nullptr;
        std::array<TesselHidBridgeChannel*, 2> channels {};
        bool stale = false;

        // Serial-number discovery: while it runs the unit is held by the
        // manager; a unit that gives no two agreeing reports in time waits
        // for a retry.
        bool discovering = false;
        juce::uint32 discoveryStartedMs = 0;
        juce::int64 unconfirmedSerial = -1; // read from the last report, not yet confirmed
        bool retryPending = false;
        juce::uint32 retryAtMs = 0;

        juce::HidDevice::Listener* holder (int channel) const noexcept
        {
            return stereo != nullptr ? static_cast<juce::HidDevice::Listener*> (stereo) : channels[(size_t) channel];
        }

        bool isTaken (int channel) const noexcept { return discovering || holder (channel) != nullptr; }
        bool isEmpty() const noexcept { return ! isTaken (0) && ! isTaken (1); }
        bool isPresent() const noexcept { return ! device.isGone(); }
        bool isIdentified() const noexcept { return device.serialNumber.load() >= 0; }
        int state() const noexcept { return device.state.load(); }
        int freeChannels() const noexcept;
    };

    // Message thread: moves discovery on while a unit is being read or waits
    // for another try.
    struct DiscoveryTimer final : juce::Timer
    {
        explicit DiscoveryTimer (TesselHidManager& m) : manager (m) {}
        void timerCallback() override { manager.checkSerialNumbers(); }
        TesselHidManager& manager;
    };

    TesselHidManager();
    ~TesselHidManager() override;

    void rescan();
    void checkSerialNumbers();
    HardwareConnection* discoveryRecord();
    void startDiscovery (HardwareConnection& record, juce::uint32 now);
    void endDiscovery (HardwareConnection& record);
    void giveUpDiscovery (HardwareConnection& record, juce::uint32 now);
    bool isDueForDiscovery (const HardwareConnection& record, juce::uint32 now) const;
    void attachStereo (HardwareConnection& record, TesselHidBridgeStereo* bridge);
    void attachChannel (HardwareConnection& record, TesselHidBridgeChannel* bridge, int channel);
    void detachChannel (HardwareConnection& record, int slot);
    void releaseStaleChannels (HardwareConnection& record);
    void destroyHeader (HardwareConnection& record);
    void handleAsyncUpdate() override;

    juce::OwnedArray<HardwareConnection> connections;
    juce::Array<ConnectionListListener*> connectionListListeners;
    int instanceCount = 0;
    bool stopping = false;
    DiscoveryTimer discoveryTimer { *this };

    static juce::SingletonHolder<TesselHidManager, juce::CriticalSection, false> singletonHolder;

    JUCE_DECLARE_NON_COPYABLE (TesselHidManager)
};
