#pragma once

namespace juce
{
// The operating system's USB HID service, reduced to what the HID thread
// needs. Every call is made on the HID thread, except sendOutputReport,
// which each open device's writer makes from a thread of its own; every
// event is delivered on the HID thread from inside runEvents, so the
// thread never sees a callback from anywhere else. A macOS or Windows back
// end is a new implementation of this class.
class HidPlatform
{
public:
    // Names one matched device for as long as it is present. Never reused:
    // a unit that is unplugged and plugged in again gets a new id.
    using DeviceId = uint64;

    // Told of devices that start or stop matching, including those already
    // present when matching starts.
    class MatchListener
    {
    public:
        virtual ~MatchListener() = default;
        virtual void hidDeviceMatched (DeviceId device) = 0;
        virtual void hidDeviceRemoved (DeviceId device) = 0;
    };

    // Receives the input reports of one open device.
    class InputReportReceiver
    {
    public:
        virtual ~InputReportReceiver() = default;
        virtual void hidInputReport (const uint8* report, int length) = 0;
    };

    virtual ~HidPlatform() = default;

    // Starts matching devices by vendor and product id; false if the
    // service cannot be used at all.
    virtual bool startMatching (uint16 vendorId, uint16 productId, MatchListener& listener) = 0;

    // Stops matching and closes every device still open. No event follows.
    virtual void stopMatching() = 0;

    // Waits up to maxWaitMs for something to happen and dispatches what is
    // pending (match and removal events, input reports); returns early once
    // it has dispatched something.
    virtual void runEvents (int maxWaitMs) = 0;

    // False once the device has gone.
    virtual bool isValid (DeviceId device) = 0;

    virtual bool open (DeviceId device) = 0;

    // Harmless on a device that is not open.
    virtual void close (DeviceId device) = 0;

    // The device's largest input and output report in bytes, report id
    // included when the device numbers its reports; -1 when unknown.
    // Meaningful while the device is open.
    virtual int getMaxInputReportSize (DeviceId device) = 0;
    virtual int getMaxOutputReportSize (DeviceId device) = 0;

    // Routes the device's input reports to the receiver; nullptr stops them.
    virtual void setInputReportReceiver (DeviceId device, InputReportReceiver* receiver) = 0;

    // Sends an output report with report id 0; false if it did not go out.
    // Called from the device's writer thread while the HID thread goes on:
    // it may block for as long as the unit takes, and must stay safe when
    // the device is closed or goes meanwhile (it then fails or ends).
    virtual bool sendOutputReport (DeviceId device, const uint8* data, int length) = 0;
};
} // namespace juce
