#pragma once

#include "HidBridgeHeader.h"

class TesselPluginInstance;
class TesselParamsManager;

// Drives one hardware channel of a shared unit for a mono instance: the
// instance's CH1 controls go to hardware channel 0 or 1, with its CHANNEL
// LINKED, QUANTIZE KNOBS and SELECTED CHANNEL; the unit's controls, that
// channel's levels, the device information and the connection state come
// back. Reports reach it through the unit's header.
class TesselHidBridgeChannel : public juce::HidDevice::Listener,
                               public HidBridgeShared
{
public:
    TesselHidBridgeChannel (TesselPluginInstance& instance, TesselParamsManager& hub);
    ~TesselHidBridgeChannel() override;

    // Message thread, once, by the manager while it attaches the bridge:
    // builds the parameters and mailboxes for hardware channel 0 or 1.
    void setChannel (int newChannel);
    int getChannel() const noexcept { return channel.load(); }

    // HID thread through the header, deviceLock held.
    void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) override;
    void hidConnectionCallback (bool connected) override;

    bool writeHidFrame (char* frame, int& length);

    // HID thread, when the header sends the captured report back: the unit's
    // restored settings are then read as its own, whatever was awaited.
    void forgetUnitState();

    // Message thread, deviceLock held (so between two answers), before a
    // bulk change applies its values; the caller sets the header's
    // frameState to afterBulkChange when it is done.
    void beginLoadingPreset();

    // The unit's header while attached; set and cleared by the manager.
    std::atomic<TesselHidBridgeHeader*> header { nullptr };
    std::atomic<bool> bootloaderRequest { false };

    juce::HidAutomatableParameter* getParameter (int id) const { return params[id]; }

private:
    void readHidFrame (const char* frame);
    void answer (const char* report, char* reply, int& replyLength, bool always);

    TesselPluginInstance& pluginInstance;
    TesselParamsManager& paramsManager;
    char lastFrame[HidFrame::size] {};
    juce::OwnedArray<juce::HidAutomatableParameter> params;
    std::unique_ptr<juce::HidNonAutomatableParameter> selectedChannelParameter;
    std::unique_ptr<juce::HidNonAutomatableParameter> quantizeParameter;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> isConnectedMailbox;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> inLevelLeftMailbox;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> outLevelLeftMailbox;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> deviceInfoMailbox;
    std::atomic<int> channel { -1 };
    std::atomic<bool> firstReportSeen { false };
    juce::int64 lastInfoMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselHidBridgeChannel)
};
