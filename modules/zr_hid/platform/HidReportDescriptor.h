#pragma once

namespace juce
{
// Largest input and output report a device declares in its HID report
// descriptor, in bytes, with the report id byte counted when the device
// numbers its reports; -1 when the descriptor cannot be read.
struct HidReportSizes
{
    int maxInputReportSize = -1;
    int maxOutputReportSize = -1;
};

// Walks the descriptor's items and adds up the bits of each report.
// Descriptors come from the device, so a malformed one gives -1, never a
// read past its end.
HidReportSizes parseHidReportSizes (const uint8* descriptor, size_t length);
} // namespace juce
