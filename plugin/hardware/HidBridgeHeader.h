#pragma once

#include "HidFrameStep.h"

class TesselHidBridgeChannel;

// The device listener of a unit shared by two mono instances, one hardware
// channel each. It hands every report to the channel bridge of channel 0 and
// then of channel 1, finishes their common answer, keeps the report captured
// at connection for a revert and sends the keep-alive frame. Owned by the
// connection manager's record of the unit.
class TesselHidBridgeHeader : public juce::HidDevice::Listener,
                              private HidFrameSteps
{
public:
    // unitSerial: the serial number the manager read from the unit.
    explicit TesselHidBridgeHeader (juce::int64 unitSerial = -1) : serialNumber (unitSerial) {}

    // HID thread, deviceLock held.
    void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) override;
    void hidConnectionCallback (bool connected) override;

    // The exchange of the stereo bridge, run for both channel bridges.
    HidFrameStateMachine frameState;

    // The attached channel bridges; set and cleared by the manager under deviceLock.
    std::atomic<TesselHidBridgeChannel*> channel0 { nullptr }, channel1 { nullptr };

    // Whether the settings to revert to have been captured since the header was made.
    bool holdsConnectionCapture() const noexcept { return connectionCapture.isHeld(); }

private:
    void revertToCapture (const char* captured, char*& reply, int& replyLength) override;
    void answerReport (char* report, int length, char*& reply, int& replyLength, bool firstAnswer) override;
    static void finish (char* reply, int& replyLength) noexcept;

    const juce::int64 serialNumber;
    juce::int64 lastFrameSentMs = 0;
    HidConnectionCapture connectionCapture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselHidBridgeHeader)
};
