#pragma once

#include "ParamsManager.h"
#include "PresetManager.h"
#include "TesselAudioCallbacks.h"
#include <dsp/Tessel_DspEqManager.h>

class TesselHidManager;
class TesselHidBridgeStereo;
class TesselHidBridgeChannel;
enum class HidFrameState : int;

// The audio processor the host creates for every slot the plug-in sits in.
// It owns the hub, the command bus and everything one slot needs, decides
// mono or stereo from the host's bus layout and opens the window on request.
class TesselPluginInstance final : public juce::ZrPluginInstance,
                                   public juce::CommandManager,
                                   public juce::Timer
{
public:
    TesselPluginInstance();
    ~TesselPluginInstance() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    void numChannelsChanged() override;

    // Audio callbacks (Main_Audio.cpp).
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    // The host's project state; one program, so the program state is the same.
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override;
    void setCurrentProgramStateInformation (const void* data, int size) override;

    // The connection policy (ConnectionPolicy.cpp). Message thread: detaches
    // the bridge and lets the timer try again.
    void disconnect();

    // Once a second while no unit is attached, and by the device selector
    // right after the user chose a unit.
    void timerCallback() override;

    // A bulk change (preset load, paste, reset) keeps the hardware bridge
    // quiet while it applies its values, then has the bridge send the fields
    // it left pending in its next answer. Nothing happens without a bridge.
    void pauseBridges();
    void releaseBridges();

    // After any change that set both channels at once, paused or not: the
    // unit is to hold what the hub holds, channel by channel.
    void bothChannelsApplied();

    // Has the bridge return the unit and the parameters to the settings the
    // unit reported when it was connected. Nothing happens without a bridge.
    void revertHardwareSettings();

    // Preset files, for the window's preset menu.
    void loadPresetFromFile (const juce::File& file) { presetManager.loadPresetFromFile (file); }
    static void addPresetFilesFromDirectory (const juce::File& folder, juce::Array<juce::File>& results)
    {
        TesselPresetManager::addPresetFilesFromDirectory (folder, results);
    }
    TesselPresetManager& getPresetManager() noexcept { return presetManager; }

    // The device-selector request held until a window exists, or nullptr.
    const juce::ZrCommand* getPendingCommand() const noexcept { return pendingCommand.get(); }

    // HID thread, or the message thread inside a disconnection: the bridge's
    // unit is gone.
    void connectionLost();

    bool isConnectionTimerRunning() const noexcept { return connectionTimerRunning.load(); }
    void stopConnectionTimer();

    TesselParamsManager& paramsManager;
    TesselHidManager& hidManager;

    // At most one exists, and only while attached (message thread).
    std::unique_ptr<TesselHidBridgeStereo> stereoBridge;
    std::unique_ptr<TesselHidBridgeChannel> channelBridge;

    static constexpr int connectionPeriodMs = 1000;

    // The analysis engine; the window's analyser draws from it.
    juce::ZrFftProcessor fftProcessor;
    // The audition filters, on the audio between the two analyser taps.
    Tessel_DspEqManager dspEqManager { paramsManager };

protected:
    void commandFallback (std::unique_ptr<juce::ZrCommand> command) override;

private:
    // Writes a frame state into the stereo bridge, or into the header of the
    // channel bridge; the bridges read it on the HID thread.
    void setBridgeFrameState (HidFrameState state);

    static BusesProperties makeBuses();

    void attemptStereoConnection();
    void attemptMonoConnection();
    void sendDeviceSelectorRequest();

    // The HID thread restarts the timer while the message thread stops and
    // starts it: the two are kept in one order.
    void startConnectionTimer();
    juce::CriticalSection connectionTimerLock;
    std::atomic<bool> connectionTimerRunning { false };

    juce::ThreadBarierNonAutomatableParameter isConnectedMailbox;
    juce::ThreadBarierNonAutomatableParameter busCountMailbox;
    std::unique_ptr<juce::ZrCommand> pendingCommand;
    TesselPresetManager presetManager { *this };
    TesselAudioCallbacks audioCallbacks { fftProcessor };
    juce::ZrFftSettingsRouter fftSettingsRouter { paramsManager, fftProcessor };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselPluginInstance)
};
