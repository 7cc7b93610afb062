#include <hidapi.h>

namespace juce
{
    namespace
    {
        // hidapi's init, enumerate, open and close share state across the
        // process and are not thread-safe: every instance goes through this one lock.
        std::mutex& hidapiLock()
        {
            static std::mutex lock;
            return lock;
        }

        int hidapiUsers = 0; // guarded by hidapiLock
    }

    HidapiPlatform::HidapiPlatform()
        : readBuffer ((size_t) largestReport), writeBuffer ((size_t) largestReport + 1)
    {
    }

    HidapiPlatform::~HidapiPlatform()
    {
        stopMatching();
    }

    bool HidapiPlatform::startMatching (uint16 vendorId, uint16 productId, MatchListener& listener)
    {
        if (matching)
            return false;

        {
            const std::lock_guard<std::mutex> lock (hidapiLock());

            if (hidapiUsers == 0 && hid_init() != 0)
                return false;

            ++hidapiUsers;
        }

        vendor = vendorId;
        product = productId;
        matchListener = &listener;
        matching = true;
        enumerated = false;
        return true;
    }

    void HidapiPlatform::stopMatching()
    {
        if (! matching)
            return;

        for (auto& device : devices)
            closeHandle (device);

        devices.clear();
        matching = false;
        matchListener = nullptr;

        const std::lock_guard<std::mutex> lock (hidapiLock());

        if (--hidapiUsers == 0)
            hid_exit();
    }

    void HidapiPlatform::runEvents (int maxWaitMs)
    {
        const auto start = Time::getMillisecondCounter();

        if (! matching)
        {
            Thread::sleep (maxWaitMs);
            return;
        }

        if (! enumerated || start - lastEnumerationMs >= (uint32) enumerationIntervalMs)
        {
            enumerated = true;
            lastEnumerationMs = start;

            if (enumerate())
                return;
        }

        for (;;)
        {
            if (pollReports())
                return;

            if (Time::getMillisecondCounter() - start >= (uint32) maxWaitMs)
                return;

            Thread::sleep (1);
        }
    }

    bool HidapiPlatform::enumerate()
    {
        std::vector<std::string> present;
        {
            const std::lock_guard<std::mutex> lock (hidapiLock());
            auto* list = hid_enumerate (vendor, product);

            for (auto* info = list; info != nullptr; info = info->next)
                if (info->path != nullptr)
                    present.emplace_back (info->path);

            hid_free_enumeration (list);
        }

        std::vector<DeviceId> gone;
        for (const auto& device : devices)
            if (std::find (present.begin(), present.end(), device.path) == present.end())
                gone.push_back (device.id);

        forget (gone);

        std::vector<DeviceId> added;
        for (const auto& path : present)
        {
            const auto known = std::any_of (devices.begin(), devices.end(),
                                            [&] (const Device& d) { return d.path == path; });
            if (! known)
            {
                devices.push_back ({ nextId, path, nullptr, {}, nullptr });
                added.push_back (nextId++);
            }
        }

        for (auto id : added)
            if (matchListener != nullptr)
                matchListener->hidDeviceMatched (id);

        return ! gone.empty() || ! added.empty();
    }

    bool HidapiPlatform::pollReports()
    {
        std::vector<DeviceId> failed;

        for (auto& device : devices)
        {
            if (device.handle == nullptr || device.receiver == nullptr)
                continue;

            const auto length = hid_read_timeout (device.handle, readBuffer.data(), readBuffer.size(), 0);

            if (length > 0)
            {
                // One report per call: the receiver may change which devices are open.
                device.receiver->hidInputReport (readBuffer.data(), length);
                return true;
            }

            if (length < 0)
                failed.push_back (device.id);
        }

        // A read error on hidraw means the node has gone; the next enumeration
        // matches it again should it still be there.
        forget (failed);
        return ! failed.empty();
    }

    void HidapiPlatform::forget (const std::vector<DeviceId>& gone)
    {
        for (auto id : gone)
        {
            if (auto* device = find (id))
                closeHandle (*device);

            devices.erase (std::remove_if (devices.begin(), devices.end(),
                                           [id] (const Device& d) { return d.id == id; }),
                           devices.end());

            if (matchListener != nullptr)
                matchListener->hidDeviceRemoved (id);
        }
    }

    HidapiPlatform::Device* HidapiPlatform::find (DeviceId id)
    {
        for (auto& device : devices)
            if (device.id == id)
                return &device;

        return nullptr;
    }

    bool HidapiPlatform::isValid (DeviceId id)
    {
        return find (id) != nullptr;
    }

    bool HidapiPlatform::open (DeviceId id)
    {
        auto* device = find (id);

        if (device == nullptr)
            return false;

        if (device->handle != nullptr)
            return true;

        {
            // A node the user may not open (no udev rule yet) fails here at once
            // and leaves every other unit alone.
            const std::lock_guard<std::mutex> lock (hidapiLock());
            device->handle = hid_open_path (device->path.c_str());
        }

        if (device->handle == nullptr)
            return false;

        device->sizes = readReportSizes (device->path);
        return true;
    }

    void HidapiPlatform::close (DeviceId id)
    {
        if (auto* device = find (id))
            closeHandle (*device);
    }

    void HidapiPlatform::closeHandle (Device& device)
    {
        device.receiver = nullptr;
        device.sizes = {};

        if (device.handle == nullptr)
            return;

        const std::lock_guard<std::mutex> lock (hidapiLock());
        hid_close (device.handle);
        device.handle = nullptr;
    }

    int HidapiPlatform::getMaxInputReportSize (DeviceId id)
    {
        auto* device = find (id);
        return device != nullptr && device->handle != nullptr ? device->sizes.maxInputReportSize : -1;
    }

    int HidapiPlatform::getMaxOutputReportSize (DeviceId id)
    {
        auto* device = find (id);
        return device != nullptr && device->handle != nullptr ? device->sizes.maxOutputReportSize : -1;
    }

    void HidapiPlatform::setInputReportReceiver (DeviceId id, InputReportReceiver* receiver)
    {
        if (auto* device = find (id))
            device->receiver = device->handle != nullptr ? receiver : nullptr;
    }

    bool HidapiPlatform::sendOutputReport (DeviceId id, const uint8* data, int length)
    {
        auto* device = find (id);

        if (device == nullptr || device->handle == nullptr || data == nullptr
            || length <= 0 || length > largestReport)
            return false;

        prefixReportId (0, data, length, writeBuffer.data());
        return hid_write (device->handle, writeBuffer.data(), (size_t) length + 1) == length + 1;
    }

    void HidapiPlatform::prefixReportId (uint8 reportId, const uint8* data, int length, uint8* out)
    {
        out[0] = reportId;
        std::memcpy (out + 1, data, (size_t) length);
    }

    String HidapiPlatform::descriptorPathFor (const String& devicePath)
    {
        const String prefix ("/dev/hidraw");

        if (! devicePath.startsWith (prefix))
            return {};

        const auto number = devicePath.substring (prefix.length());

        if (number.isEmpty() || ! number.containsOnly ("0123456789"))
            return {};

        return "/sys/class/hidraw/hidraw" + number + "/device/report_descriptor";
    }

    HidReportSizes HidapiPlatform::readReportSizes (const String& devicePath)
    {
        const auto descriptorPath = descriptorPathFor (devicePath);

        if (descriptorPath.isEmpty())
            return {};

        // sysfs states a size that is not the descriptor's, so read to the end.
        FileInputStream in (File { descriptorPath });
        MemoryBlock descriptor;

        if (! in.openedOk() || in.readIntoMemoryBlock (descriptor, 4096) == 0)
            return {};

        return parseHidReportSizes (static_cast<const uint8*> (descriptor.getData()), descriptor.getSize());
    }
}
