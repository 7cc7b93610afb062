#pragma once

struct hid_device_;

namespace juce
{
    // The real back end on Linux: hidapi over hidraw. hidapi 0.13 has no
    // hot-plug notice, so the device list is enumerated every few hundred ms;
    // it reports no report sizes either, so they come from the descriptor the
    // kernel publishes in sysfs. Input reports are polled without blocking,
    // which keeps every call on the HID thread and one slow device from
    // holding up the others.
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

        // hidapi's write takes the report id as the first byte; out receives
        // length + 1 bytes.
        static void prefixReportId (uint8 reportId, const uint8* data, int length, uint8* out);

        // Where the kernel publishes the report descriptor of a hidraw node
        // ("/dev/hidraw3"); empty for any other path.
        static String descriptorPathFor (const String& devicePath);

        static HidReportSizes readReportSizes (const String& devicePath);

        static constexpr int enumerationIntervalMs = 300;
        static constexpr int largestReport = 16384; // hidraw's own limit

    private:
        struct Device
        {
            DeviceId id = 0;
            std::string path;
            hid_device_* handle = nullptr;
            HidReportSizes sizes;
            InputReportReceiver* receiver = nullptr;
        };

        Device* find (DeviceId device);
        bool enumerate();
        bool pollReports();
        void closeHandle (Device& device);
        void forget (const std::vector<DeviceId>& gone);

        std::vector<Device> devices;
        MatchListener* matchListener = nullptr;
        uint16 vendor = 0, product = 0;
        bool matching = false;
        bool enumerated = false;
        uint32 lastEnumerationMs = 0;
        DeviceId nextId = 1;
        std::vector<uint8> readBuffer, writeBuffer;

        JUCE_DECLARE_NON_COPYABLE (HidapiPlatform)
    };
}
