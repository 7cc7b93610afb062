#pragma once

#include "ParamsManager.h"

class TesselHidManager;
class TesselHidBridgeStereo;
class TesselHidBridgeChannel;

// The audio processor the host creates for every slot the plug-in sits in.
// It owns the hub, the command bus and everything one slot needs, decides
// mono or stereo from the host's bus layout and opens the window on request.
class TesselPluginInstance : public juce::ZrPluginInstance,
                             public juce::CommandManager,
                             public juce::Timer
{
public:
    TesselPluginInstance();
    ~TesselPluginInstance() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    void numChannelsChanged() override;

    // The connection policy (ConnectionPolicy.cpp). Message thread: detaches
    // the bridge and lets the timer try again.
    void disconnect();

    // Once a second while no unit is attached, and by the device selector
    // right after the user chose a unit.
    void timerCallback() override;

    // HID thread, or the message thread inside a disconnection: the bridge's
    // unit is gone.
    void connectionLost();

    bool isConnectionTimerRunning() const noexcept { return connectionTimerRunning.load(); }

    TesselParamsManager& paramsManager;
    TesselHidManager& hidManager;

    // At most one exists, and only while attached (message thread).
    std::unique_ptr<TesselHidBridgeStereo> stereoBridge;
    std::unique_ptr<TesselHidBridgeChannel> channelBridge;

    static constexpr int connectionPeriodMs = 1000;

protected:
    void commandFallback (std::unique_ptr<juce::ZrCommand> command) override;

private:
    static BusesProperties makeBuses();

    void attemptStereoConnection();
    void attemptMonoConnection();
    void sendDeviceSelectorRequest();

    // The HID thread restarts the timer while the message thread stops and
    // starts it: the two are kept in one order.
    void startConnectionTimer();
    void stopConnectionTimer();
    juce::CriticalSection connectionTimerLock;
    std::atomic<bool> connectionTimerRunning { false };

    juce::ThreadBarierNonAutomatableParameter isConnectedMailbox;
    juce::ThreadBarierNonAutomatableParameter busCountMailbox;
    std::unique_ptr<juce::ZrCommand> pendingCommand;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselPluginInstance)
};
