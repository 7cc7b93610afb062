#pragma once

#include "HidFrameStep.h"
#include "HidStereoParam.h"

class TesselPluginInstance;
class TesselParamsManager;

// Drives a whole QLEX unit for a stereo instance. As the unit's device
// listener it reads every report into the hardware-mirrored parameters,
// answers with what changed in the plug-in, keeps the link alive, and posts
// levels, device information and the connection state into mailboxes. It
// also pauses around bulk changes, reverts the unit to the settings it had
// when it was connected, and carries the one-shot bootloader request.
class TesselHidBridgeStereo : public juce::HidDevice::Listener,
                              public HidBridgeShared,
                              private HidFrameSteps
{
public:
    TesselHidBridgeStereo (TesselPluginInstance& instance, TesselParamsManager& hub);
    ~TesselHidBridgeStereo() override;

    // HID thread, deviceLock held.
    void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) override;

    // HID thread, or the message thread when the manager detaches the bridge.
    void hidConnectionCallback (bool connected) override;

    bool writeHidFrame (char* frame, int& length);
    void readHidFrame (const char* frame, int length);

    // Message thread, deviceLock held (so between two answers), before a
    // bulk change applies its values; the caller sets frameState to
    // afterBulkChange when it is done.
    void beginLoadingPreset();

    // Message thread, after a change that set both channels at once (a
    // snapshot, a restore, undo, paste, reset): while linked it wrote each
    // value into both hardware channels, so the last channel applied would
    // stand in both. Each hardware channel takes its own channel's values,
    // as at connection.
    void sendEachChannelItsOwnValues();

    HidFrameStateMachine frameState;
    std::atomic<bool> bootloaderRequest { false };

    // The serial number of the unit it is attached to, set by the manager
    // before the unit opens; -1 while not known.
    std::atomic<juce::int64> unitSerial { -1 };

    // A keep-alive goes out when nothing else has for this long.
    static constexpr double keepAliveSeconds = 0.1;
    static constexpr double deviceInfoSeconds = 60.0;

    HidStereoLinker& getLinker (int control) const { return *linkers[control]; }

    // Whether the settings to revert to have been captured since connecting.
    bool holdsConnectionCapture() const noexcept { return connectionCapture.isHeld(); }

private:
    void revertToCapture (const char* captured, char*& reply, int& replyLength) override;
    void answerReport (char* report, int length, char*& reply, int& replyLength, bool firstAnswer) override;
    void forgetUnitState();
    void answer (const char* report, char* reply, int& replyLength, bool always);

    TesselPluginInstance& pluginInstance;
    TesselParamsManager& paramsManager;
    char lastFrame[HidFrame::size] {};
    std::unique_ptr<juce::HidAutomatableParameter> linkParameter;
    juce::OwnedArray<HidStereoLinker> linkers;
    std::unique_ptr<juce::HidNonAutomatableParameter> selectedChannelParameter;
    std::unique_ptr<juce::HidNonAutomatableParameter> quantizeParameter;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> isConnectedMailbox;
    std::array<std::unique_ptr<juce::ThreadBarierNonAutomatableParameter>, HidFrame::numLevelWords> levelMailboxes;
    std::unique_ptr<juce::ThreadBarierNonAutomatableParameter> deviceInfoMailbox;
    juce::int64 lastFrameSentMs = 0;
    juce::int64 lastInfoMs = 0;
    HidConnectionCapture connectionCapture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselHidBridgeStereo)
};
