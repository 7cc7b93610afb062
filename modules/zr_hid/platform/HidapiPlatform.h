#pragma once

namespace juce
{
// The real back end on Linux: hidapi finds the units, the kernel's hidraw
// nodes carry their reports. hidapi 0.13 has no hot-plug notice, so the
// device list is enumerated every few hundred ms; it reports no report
// sizes either, so they come from the descriptor the kernel publishes.
// Between enumerations the thread sleeps in poll() on the open nodes, so
// an idle plug-in wakes only as often as the HID thread's own loop turns.
class HidapiPlatform final : public HidPlatform
{
public:
    HidapiPlatform();
    ~HidapiPlatform() override;

    bool startMatching (uint16 vendorId, uint16 productId, MatchListener& listener) override;
    void stopMatching() override;
    void runEvents (int maxWaitMs) override;
    bool isValid (DeviceId device) override;
    bool open (DeviceId device) override;
    void close (DeviceId device) override;
    int getMaxInputReportSize (DeviceId device) override;
    int getMaxOutputReportSize (DeviceId device) override;
    void setInputReportReceiver (DeviceId device, InputReportReceiver* receiver) override;
    bool sendOutputReport (DeviceId device, const uint8* data, int length) override;

    // How often the thread has woken inside runEvents since matching
    // started: what an idle plug-in costs.
    uint64 getWakeUpCount() const noexcept { return wakeUps.load(); }

    // hidraw's write takes the report id as the first byte; out receives
    // length + 1 bytes.
    static void prefixReportId (uint8 reportId, const uint8* data, int length, uint8* out);

    // Where the kernel publishes the report descriptor of a hidraw node
    // ("/dev/hidraw3"); empty for any other path.
    static String descriptorPathFor (const String& devicePath);

    static HidReportSizes readReportSizes (const String& devicePath);

    // What tells two units apart that the kernel gave the same node one
    // after the other: the node, the HID device the kernel made for this
    // plugging (numbered anew each time) and the unit's USB serial string.
    static String deviceIdentity (const String& devicePath, const String& usbSerial,
                                  const File& hidrawClassFolder = File ("/sys/class/hidraw"));

    // How long a device whose report sizes cannot be read is left alone
    // after the given number of failed attempts in a row.
    static int sizingBackoffMs (int failures) noexcept;

    static constexpr int enumerationIntervalMs = 300;
    static constexpr int largestReport = 16384; // hidraw's own limit, for reads
    static constexpr int largestOutputReport = 64; // the unit's frame
    static constexpr int firstBackoffMs = 100;
    static constexpr int longestBackoffMs = 5000;

private:
    // An open hidraw node; a write under way on the device's writer
    // keeps it open until the write returns.
    struct Node
    {
        explicit Node (int fileDescriptor) : fd (fileDescriptor) {}
        ~Node();
        const int fd;
    };

    struct Device
    {
        DeviceId id = 0;
        std::string identity;
        std::string path;
        std::shared_ptr<Node> node;
        HidReportSizes sizes;
        InputReportReceiver* receiver = nullptr;
        int sizingFailures = 0;
        uint32 retryAtMs = 0;
    };

    Device* find (DeviceId device);
    bool enumerate();
    bool waitForReports (int maxWaitMs);
    void closeNode (Device& device);
    void forget (const std::vector<DeviceId>& gone);

    std::vector<Device> devices; // changed on the HID thread under writeLock
    std::mutex writeLock; // lets a writer find its node while the list changes
    std::vector<::pollfd> pollSet;
    std::vector<DeviceId> pollIds;
    MatchListener* matchListener = nullptr;
    uint16 vendor = 0, product = 0;
    bool matching = false;
    bool enumerated = false;
    uint32 lastEnumerationMs = 0;
    DeviceId nextId = 1;
    std::vector<uint8> readBuffer;
    std::atomic<uint64> wakeUps { 0 };

    JUCE_DECLARE_NON_COPYABLE (HidapiPlatform)
};
} // namespace juce
