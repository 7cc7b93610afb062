/*
 * Implements HidPlatform on Linux. hidapi only enumerates the matching devices; each device is
 * opened as its hidraw node, waited on with poll, read with read and written with write. runEvents
 * enumerates again every enumerationIntervalMs and otherwise waits on the open nodes, handing on
 * one enumeration's changes or one report per call. A device is known by its path, the kernel's
 * HID device name and its serial, so a unit plugged again onto the same node gets a new DeviceId.
 * The devices vector changes under writeLock and nodes are held by shared_ptr, so a writer
 * thread's copy keeps its fd open while the HID thread closes the device.
 */
#include <hidapi.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace juce
{
namespace
{
// hidapi's init, enumerate and exit share state across the process and
// are not thread-safe: every instance goes through this one lock.
std::mutex& hidapiLock()
{
    static std::mutex lock;
    return lock;
}

// Counts running instances, so hid_init runs for the first one and hid_exit for the last.
int hidapiUsers = 0; // guarded by hidapiLock

// The kernel hands the descriptor out on the node itself too, for
// when sysfs does not have it.
HidReportSizes readReportSizesFromNode (int fd)
{
    int size = 0;

    // The size is checked against the kernel's maximum before the fixed buffer of
    // hidraw_report_descriptor is filled.
    if (::ioctl (fd, HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return {};

    hidraw_report_descriptor descriptor {};
    descriptor.size = (uint32) size;

    if (::ioctl (fd, HIDIOCGRDESC, &descriptor) < 0)
        return {};

    return parseHidReportSizes (descriptor.value, (size_t) size);
}

bool isKnown (const HidReportSizes& sizes) noexcept
{
    return sizes.maxInputReportSize >= 0 && sizes.maxOutputReportSize >= 0;
}
} // namespace

// The fd closes only when the last shared_ptr holder goes, which may be a writer thread still
// inside write.
HidapiPlatform::Node::~Node()
{
    ::close (fd);
}

HidapiPlatform::HidapiPlatform()
    : readBuffer ((size_t) largestReport)
{
}

HidapiPlatform::~HidapiPlatform()
{
    stopMatching();
}

bool HidapiPlatform::startMatching (uint16 vendorId, uint16 productId, MatchListener& listener)
{
    // A second start without a stop is refused, which keeps hidapiUsers balanced.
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
    // Clearing enumerated makes the next runEvents enumerate at once, so devices already present
    // are reported.
    enumerated = false;
    return true;
}

void HidapiPlatform::stopMatching()
{
    if (! matching)
        return;

    {
        // Under writeLock, because sendOutputReport walks devices and copies nodes from writer
        // threads.
        const std::lock_guard<std::mutex> lock (writeLock);

        for (auto& device : devices)
            closeNode (device);

        devices.clear();
    }

    matching = false;
    matchListener = nullptr;

    const std::lock_guard<std::mutex> lock (hidapiLock());

    if (--hidapiUsers == 0)
        hid_exit();
}

void HidapiPlatform::runEvents (int maxWaitMs)
{
    if (! matching)
    {
        // Without matching there is nothing to wait on, so the call just sleeps out its time.
        Thread::sleep (maxWaitMs);
        ++wakeUps;
        return;
    }

    // The counter is unsigned, so now - lastEnumerationMs stays right across its wrap.
    const auto now = Time::getMillisecondCounter();

    if (! enumerated || now - lastEnumerationMs >= (uint32) enumerationIntervalMs)
    {
        enumerated = true;
        lastEnumerationMs = now;

        // A change in the device set is the whole event of this call; pending reports wait for the
        // next call.
        if (enumerate())
            return;
    }

    // Never past the next enumeration, so new units are seen on time.
    const auto untilEnumeration = (int) (lastEnumerationMs + (uint32) enumerationIntervalMs - now);
    // Example: lastEnumerationMs 1000, interval 2000 and now 2500 give untilEnumeration 500, so a
    // maxWaitMs of 1000 becomes 500. A negative maxWaitMs becomes 0, a poll that does not block.
    waitForReports (jlimit (0, jmax (0, maxWaitMs), untilEnumeration));
}

// Sleeps in poll() until a node has a report or the time is up, then hands
// on one report: the receiver may change which devices are open.
bool HidapiPlatform::waitForReports (int maxWaitMs)
{
    // pollSet and pollIds run in parallel, entry for entry, and are reused from call to call.
    pollSet.clear();
    pollIds.clear();

    for (auto& device : devices)
    {
        // Only open nodes that have a receiver are watched.
        if (device.node == nullptr || device.receiver == nullptr)
            continue;

        pollSet.push_back ({ device.node->fd, POLLIN, 0 });
        pollIds.push_back (device.id);
    }

    const auto ready = ::poll (pollSet.data(), (nfds_t) pollSet.size(), maxWaitMs);
    ++wakeUps;

    if (ready <= 0)
        return false;

    std::vector<DeviceId> failed;

    for (size_t i = 0; i < pollSet.size(); ++i)
    {
        const auto events = pollSet[i].revents;

        if (events == 0)
            continue;

        auto* device = find (pollIds[i]);

        if (device == nullptr || device->node == nullptr || device->receiver == nullptr)
            continue;

        if ((events & POLLIN) != 0)
        {
            const auto length = ::read (device->node->fd, readBuffer.data(), readBuffer.size());

            if (length > 0)
            {
                device->receiver->hidInputReport (readBuffer.data(), (int) length);
                return true;
            }

            // A zero-length read, or any error other than EAGAIN or EINTR, marks the node as
            // failed; those two leave it for the next poll.
            if (length == 0 || (errno != EAGAIN && errno != EINTR))
                failed.push_back (device->id);
        }
        else
        {
            // POLLERR, POLLHUP, POLLNVAL: the node has gone; the next
            // enumeration matches the unit again should it still be there.
            failed.push_back (device->id);
        }
    }

    // forget tells the listener of each removal; a removal counts as this call's event.
    forget (failed);
    return ! failed.empty();
}

bool HidapiPlatform::enumerate()
{
    struct Present
    {
        std::string path, identity;
    };

    std::vector<Present> present;
    {
        const std::lock_guard<std::mutex> lock (hidapiLock());
        // The list is copied into std::string under hidapiLock and freed before any listener runs.
        auto* list = hid_enumerate (vendor, product);

        for (auto* info = list; info != nullptr; info = info->next)
        {
            if (info->path == nullptr)
                continue;

            const String serial (info->serial_number != nullptr ? String (info->serial_number) : String());
            present.push_back ({ info->path, deviceIdentity (info->path, serial).toStdString() });
        }

        hid_free_enumeration (list);
    }

    const auto isPresent = [&] (const Device& d) {
        return std::any_of (present.begin(), present.end(), [&] (const Present& p) { return p.identity == d.identity; });
    };

    // A different unit on a node that an earlier one had is a new device.
    std::vector<DeviceId> gone;
    // A device whose identity is no longer listed is removed before new ones are added.
    for (const auto& device : devices)
        if (! isPresent (device))
            gone.push_back (device.id);

    forget (gone);

    std::vector<DeviceId> added;
    // An identity not seen before gets a fresh id from nextId, which only grows, so ids are never
    // reused.
    for (const auto& p : present)
    {
        const auto known = std::any_of (devices.begin(), devices.end(),
                                        [&] (const Device& d) { return d.identity == p.identity; });
        if (! known)
        {
            Device device;
            device.id = nextId++;
            device.identity = p.identity;
            device.path = p.path;

            // push_back may reallocate devices, which writer threads walk under writeLock.
            const std::lock_guard<std::mutex> lock (writeLock);
            devices.push_back (std::move (device));
            added.push_back (devices.back().id);
        }
    }

    // Listeners are told only after the vector is settled, since they may call open or isValid on
    // the new ids.
    for (auto id : added)
        if (matchListener != nullptr)
            matchListener->hidDeviceMatched (id);

    return ! gone.empty() || ! added.empty();
}

void HidapiPlatform::forget (const std::vector<DeviceId>& gone)
{
    for (auto id : gone)
    {
        {
            const std::lock_guard<std::mutex> lock (writeLock);

            if (auto* device = find (id))
                closeNode (*device);

            devices.erase (std::remove_if (devices.begin(), devices.end(),
                                           [id] (const Device& d) { return d.id == id; }),
                           devices.end());
        }

        // Called outside writeLock, so the listener can call close, which takes that lock itself.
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
    // Valid means still listed, whether or not the node is open.
    return find (id) != nullptr;
}

bool HidapiPlatform::open (DeviceId id)
{
    auto* device = find (id);

    if (device == nullptr)
        return false;

    if (device->node != nullptr)
        return true;

    // A device that could not be sized is left alone for a while rather
    // than opened again on every pass.
    if (device->sizingFailures > 0 && (int32) (Time::getMillisecondCounter() - device->retryAtMs) < 0)
        return false;

    // A node the user may not open (no udev rule yet) fails here at once
    // and leaves every other unit alone.
    const auto fd = ::open (device->path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return false;

    auto node = std::make_shared<Node> (fd);
    // The sysfs descriptor is tried first, then the ioctl on the node itself.
    auto sizes = readReportSizes (device->path);

    if (! isKnown (sizes))
        sizes = readReportSizesFromNode (fd);

    if (! isKnown (sizes))
    {
        // On failure the local node goes out of scope and closes the fd. The delay doubles with
        // each failure; see sizingBackoffMs.
        ++device->sizingFailures;
        device->retryAtMs = Time::getMillisecondCounter() + (uint32) sizingBackoffMs (device->sizingFailures);
        return false;
    }

    device->sizingFailures = 0;
    device->sizes = sizes;

    // Sizes are already in place before the node is published under writeLock, where writer
    // threads copy it.
    const std::lock_guard<std::mutex> lock (writeLock);
    device->node = std::move (node);
    return true;
}

void HidapiPlatform::close (DeviceId id)
{
    const std::lock_guard<std::mutex> lock (writeLock);

    if (auto* device = find (id))
        closeNode (*device);
}

// Called with writeLock held.
void HidapiPlatform::closeNode (Device& device)
{
    device.receiver = nullptr;
    device.sizes = {};
    // reset drops this reference only; a writer holding a copy finishes its write on a still-open
    // fd.
    device.node.reset();
}

int HidapiPlatform::getMaxInputReportSize (DeviceId id)
{
    auto* device = find (id);
    return device != nullptr && device->node != nullptr ? device->sizes.maxInputReportSize : -1;
}

int HidapiPlatform::getMaxOutputReportSize (DeviceId id)
{
    auto* device = find (id);
    return device != nullptr && device->node != nullptr ? device->sizes.maxOutputReportSize : -1;
}

void HidapiPlatform::setInputReportReceiver (DeviceId id, InputReportReceiver* receiver)
{
    // A receiver is kept only for an open device, so waitForReports never polls a closed one.
    if (auto* device = find (id))
        device->receiver = device->node != nullptr ? receiver : nullptr;
}

bool HidapiPlatform::sendOutputReport (DeviceId id, const uint8* data, int length)
{
    // The length check keeps the report and its id byte inside the stack buffer below.
    if (data == nullptr || length <= 0 || length > largestOutputReport)
        return false;

    std::shared_ptr<Node> node;
    {
        const std::lock_guard<std::mutex> lock (writeLock);

        if (auto* device = find (id))
            node = device->node;
    }

    if (node == nullptr)
        return false;

    uint8 buffer[largestOutputReport + 1];
    prefixReportId (0, data, length, buffer);
    // hidraw takes the report id as the first byte of each write, so length + 1 bytes go out, and
    // only a full write counts as sent.
    return ::write (node->fd, buffer, (size_t) length + 1) == length + 1;
}

void HidapiPlatform::prefixReportId (uint8 reportId, const uint8* data, int length, uint8* out)
{
    out[0] = reportId;
    std::memcpy (out + 1, data, (size_t) length);
}

String HidapiPlatform::descriptorPathFor (const String& devicePath)
{
    const String prefix ("/dev/hidraw");

    // Example: "/dev/hidraw3" maps to "/sys/class/hidraw/hidraw3/device/report_descriptor". Any
    // other path gives an empty string, and sizing falls back to the ioctl.
    if (! devicePath.startsWith (prefix))
        return {};

    const auto number = devicePath.substring (prefix.length());

    if (number.isEmpty() || ! number.containsOnly ("0123456789"))
        return {};

    return "/sys/class/hidraw/hidraw" + number + "/device/report_descriptor";
}

String HidapiPlatform::deviceIdentity (const String& devicePath, const String& usbSerial, const File& hidrawClassFolder)
{
    const auto node = File::createFileWithoutCheckingPath (devicePath).getFileName();
    const auto hidDevice = hidrawClassFolder.getChildFile (node).getChildFile ("device");

    // The link names the kernel's HID device, "0003:04D8:F3A1.0007": the
    // last number grows with every device the kernel makes.
    const auto made = hidDevice.isSymbolicLink() ? hidDevice.getLinkedTarget().getFileName() : String();

    // The three parts are joined with "|"; a missing link or serial leaves its part empty.
    return devicePath + "|" + made + "|" + usbSerial;
}

int HidapiPlatform::sizingBackoffMs (int failures) noexcept
{
    if (failures <= 0)
        return 0;

    auto delay = firstBackoffMs;

    // Doubles from firstBackoffMs once per failure after the first; for example, three failures
    // give four times firstBackoffMs unless longestBackoffMs caps it sooner.
    for (int i = 1; i < failures && delay < longestBackoffMs; ++i)
        delay *= 2;

    return jmin (delay, longestBackoffMs);
}

HidReportSizes HidapiPlatform::readReportSizes (const String& devicePath)
{
    const auto descriptorPath = descriptorPathFor (devicePath);

    if (descriptorPath.isEmpty())
        return {};

    // sysfs states a size that is not the descriptor's, so read to the end.
    FileInputStream in (File { descriptorPath });
    MemoryBlock descriptor;

    // At most 4096 bytes are read; an empty read counts as no descriptor.
    if (! in.openedOk() || in.readIntoMemoryBlock (descriptor, 4096) == 0)
        return {};

    return parseHidReportSizes (static_cast<const uint8*> (descriptor.getData()), descriptor.getSize());
}
} // namespace juce
