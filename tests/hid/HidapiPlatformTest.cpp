/*
 * Tests the HID report-descriptor parser against a table of descriptors and against every
 * truncation of the unit's own descriptor. It then tests the HidapiPlatform helpers: report-id
 * prefixing of writes, mapping a hidraw node to its sysfs descriptor path, building a device
 * identity from the node's device link and serial string, and the sizing backoff schedule. The
 * last two tests run a real HidapiPlatform matching a vendor and product pair that no attached
 * device is expected to carry. They skip when hidapi cannot start on the machine.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
using Bytes = std::vector<juce::uint8>;

// One table row: raw descriptor bytes and the largest input and output report sizes in bytes that
// parseHidReportSizes must return for them.
struct DescriptorCase
{
    const char* name;
    Bytes descriptor;
    // -1 in both sizes is what every malformed row expects, and an empty descriptor counts as
    // malformed too.
    int maxInput;
    int maxOutput;
};

// A vendor-defined device with one 64-byte report each way, as the unit declares.
const Bytes unitDescriptor {
    0x06, 0x00, 0xFF, // usage page (vendor)
    0x09, 0x01, // usage
    0xA1, 0x01, // collection (application)
    0x15, 0x00, // logical minimum 0
    0x26, 0xFF, 0x00, // logical maximum 255
    0x75, 0x08, // report size 8
    0x95, 0x40, // report count 64
    0x09, 0x01, 0x81, 0x02, // input
    0x95, 0x40,
    0x09, 0x01, 0x91, 0x02, // output
    0xC0 // end collection
};

// Worked rows: report ids add one byte each, so 16+1 and 63+1 give input 64 and 8+1 gives output
// 9. Bits 3x1+1x5+1x1=9 round up to 2 bytes. Push saves size 8 count 2, input uses count 32 for 32
// bytes, and pop brings back count 2 for output. 0x96 0x00 0x01 is a little-endian count of 256.
// The long item 0xFE declares 2 data bytes after its tag, and they are skipped. 0xFFFFFFFF size
// and count clamp to int max.
const DescriptorCase descriptorCases[] {
    { "the unit", unitDescriptor, 64, 64 },
    { "numbered reports count the id byte and take the largest",
      { 0x85, 0x01, 0x75, 0x08, 0x95, 0x10, 0x81, 0x02, // report 1: 16 bytes in
        0x85, 0x02, 0x95, 0x3F, 0x81, 0x02, // report 2: 63 bytes in
        0x85, 0x03, 0x95, 0x08, 0x91, 0x02 }, // report 3: 8 bytes out
      64,
      9 },
    { "bits round up to bytes",
      { 0x75, 0x01, 0x95, 0x03, 0x81, 0x02, 0x75, 0x05, 0x95, 0x01, 0x81, 0x03, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02 },
      2,
      0 },
    { "push and pop restore the globals",
      { 0x75, 0x08, 0x95, 0x02, 0xA4, 0x95, 0x20, 0x81, 0x02, 0xB4, 0x91, 0x02 },
      32,
      2 },
    { "two-byte report count", { 0x75, 0x08, 0x96, 0x00, 0x01, 0x81, 0x02 }, 256, 0 },
    { "long items are skipped", { 0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x40, 0x91, 0x02 }, 0, 64 },
    { "empty: no descriptor at all", {}, -1, -1 },
    { "item runs past the end", { 0x75, 0x08, 0x96, 0x40 }, -1, -1 },
    { "long item runs past the end", { 0xFE, 0x10 }, -1, -1 },
    { "pop without push", { 0xB4 }, -1, -1 },
    { "report id 0", { 0x85, 0x00 }, -1, -1 },
    { "huge size and count stay finite", { 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02 }, std::numeric_limits<int>::max(), 0 },
};

TEST (HidReportDescriptor, ReportSizesTable)
{
    // Each row's name is streamed into the failure message so a failing case names itself.
    for (const auto& c : descriptorCases)
    {
        const auto sizes = juce::parseHidReportSizes (c.descriptor.data(), c.descriptor.size());
        EXPECT_EQ (sizes.maxInputReportSize, c.maxInput) << c.name;
        EXPECT_EQ (sizes.maxOutputReportSize, c.maxOutput) << c.name;
    }
}

TEST (HidReportDescriptor, EveryTruncationOfTheUnitsDescriptorIsSafe)
{
    // Every proper prefix, from 0 bytes up to one short of the full length, is parsed. Only the
    // upper bound is checked, so a prefix may yield -1 or a partial size, but never more than the
    // complete descriptor's 64.
    for (size_t length = 0; length < unitDescriptor.size(); ++length)
    {
        const Bytes truncated (unitDescriptor.begin(), unitDescriptor.begin() + (long) length);
        const auto sizes = juce::parseHidReportSizes (truncated.data(), truncated.size());
        EXPECT_LE (sizes.maxInputReportSize, 64);
        EXPECT_LE (sizes.maxOutputReportSize, 64);
    }
}

TEST (HidapiPlatform, WritesCarryALeadingReportId)
{
    const Bytes frame { 0x0B, 1, 2, 3 };
    // The output is one byte longer than the frame and pre-filled with 0xEE, so any byte the call
    // failed to write would show.
    Bytes out (frame.size() + 1, 0xEE);

    juce::HidapiPlatform::prefixReportId (0, frame.data(), (int) frame.size(), out.data());

    EXPECT_EQ (out, (Bytes { 0x00, 0x0B, 1, 2, 3 }));
}

TEST (HidapiPlatform, DescriptorComesFromTheHidrawNodesSysfsEntry)
{
    // Only a /dev/hidrawN node maps to the sysfs path. The rejected list covers an empty path, a
    // missing number, a traversal suffix, another device kind and a bare name.
    EXPECT_EQ (juce::HidapiPlatform::descriptorPathFor ("/dev/hidraw3"),
               juce::String ("/sys/class/hidraw/hidraw3/device/report_descriptor"));

    for (const auto* path : { "", "/dev/hidraw", "/dev/hidraw3/../../etc/passwd", "/dev/usb/hiddev0", "hidraw1" })
    {
        EXPECT_TRUE (juce::HidapiPlatform::descriptorPathFor (path).isEmpty()) << path;
        // For these paths readReportSizes reports -1, the same as an unparseable descriptor.
        EXPECT_EQ (juce::HidapiPlatform::readReportSizes (path).maxInputReportSize, -1) << path;
    }
}

TEST (HidapiPlatform, TwoUnitsOnOneNodeAreToldApart)
{
    // A fake sysfs class folder is built in a temporary location, with hidraw3/device as a symlink
    // to a HID device folder name. It is passed to deviceIdentity in place of the real class
    // folder.
    const juce::TemporaryFile folder;
    const auto classFolder = folder.getFile();
    ASSERT_TRUE (classFolder.getChildFile ("hidraw3").createDirectory());
    const auto link = classFolder.getChildFile ("hidraw3").getChildFile ("device");

    const auto identityWith = [&] (const char* hidDevice, const char* serial) {
        // Deleting first means each call starts with no link, or only the one it makes.
        link.deleteFile(); // the kernel's links dangle here, which the framework would not replace

        if (hidDevice != nullptr)
        {
            EXPECT_TRUE (classFolder.getChildFile (hidDevice).createSymbolicLink (link, false));
        }

        return juce::HidapiPlatform::deviceIdentity ("/dev/hidraw3", serial, classFolder);
    };

    const auto first = identityWith ("0003:04D8:F3A1.0007", "");
    EXPECT_EQ (identityWith ("0003:04D8:F3A1.0007", ""), first);
    // The instance suffix after the dot differs, so the identity follows the link target and not
    // just the vendor and product part.
    EXPECT_NE (identityWith ("0003:04D8:F3A1.0008", ""), first); // plugged in again
    EXPECT_NE (identityWith ("0003:04D8:F3A1.0007", "B2"), first); // another unit's serial string
    EXPECT_NE (identityWith (nullptr, ""), first);
    // Two different nodes, both without a link, must still give different identities.
    EXPECT_NE (juce::HidapiPlatform::deviceIdentity ("/dev/hidraw4", "", classFolder), identityWith (nullptr, ""));
    // Removes the directory tree the test created under the temporary folder.
    classFolder.deleteRecursively();
}

TEST (HidapiPlatform, ADeviceThatCannotBeSizedIsTriedLessAndLessOften)
{
    // Pairs of failure count and wait in ms. The wait starts at 100 and doubles with each failure
    // (100, 200, 400 ... 3200 at 6). From 7 on, where doubling would reach 6400, it is capped at
    // 5000, and it stays there even at 1000 failures.
    const std::pair<int, int> cases[] { { 0, 0 }, { 1, 100 }, { 2, 200 }, { 3, 400 }, { 6, 3200 }, { 7, 5000 }, { 1000, 5000 } };

    for (auto [failures, delay] : cases)
        EXPECT_EQ (juce::HidapiPlatform::sizingBackoffMs (failures), delay) << failures << " failures";
}

// Between enumerations the loop sleeps in one wait per turn instead of
// looking every millisecond.
TEST (HidapiPlatform, AnIdleLoopWakesOncePerTurn)
{
    // Ignores both events. Only the loop's wake-ups are measured.
    struct NoMatches final : juce::HidPlatform::MatchListener
    {
        void hidDeviceMatched (juce::HidPlatform::DeviceId) override {}
        void hidDeviceRemoved (juce::HidPlatform::DeviceId) override {}
    } listener;

    juce::HidapiPlatform platform;

    if (! platform.startMatching (0xFFFF, 0xFFFE, listener))
        GTEST_SKIP() << "hidapi could not start here";

    constexpr int turns = 20;
    // Each turn is one runEvents call of one run-loop slice. The bounds below allow at most one
    // wake per call and at least one across all 20.
    for (int i = 0; i < turns; ++i)
        platform.runEvents (juce::HidManager::runLoopSliceMs);

    EXPECT_GE (platform.getWakeUpCount(), 1u);
    EXPECT_LE (platform.getWakeUpCount(), (juce::uint64) turns);
    platform.stopMatching();
}

// No unit is attached on a build machine: matching starts, finds nothing
// and stops cleanly, and calls on unknown devices fail without harm.
TEST (HidapiPlatform, RunsWithoutDevices)
{
    // Counts every matched and removed event so the test can expect none.
    struct NoMatches final : juce::HidPlatform::MatchListener
    {
        void hidDeviceMatched (juce::HidPlatform::DeviceId) override { ++events; }
        void hidDeviceRemoved (juce::HidPlatform::DeviceId) override { ++events; }
        int events = 0;
    } listener;

    juce::HidapiPlatform platform;

    if (! platform.startMatching (0xFFFF, 0xFFFE, listener))
        GTEST_SKIP() << "hidapi could not start here";

    platform.runEvents (5);
    platform.runEvents (5);

    const juce::uint8 frame[4] {};
    EXPECT_EQ (listener.events, 0);
    // Id 1 was never matched, so every call on it fails: false, or -1 for the size.
    EXPECT_FALSE (platform.isValid (1));
    EXPECT_FALSE (platform.open (1));
    EXPECT_EQ (platform.getMaxInputReportSize (1), -1);
    EXPECT_FALSE (platform.sendOutputReport (1, frame, 4));
    platform.stopMatching();
}
} // namespace
