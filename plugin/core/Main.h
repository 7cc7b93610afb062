#pragma once

#include "ParamsManager.h"
#include "PresetManager.h"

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

    // The host's project state; one program, so the program state is the same.
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override;
    void setCurrentProgramStateInformation (const void* data, int size) override;

    // Drops the unit so the connection policy can connect again.
    void disconnect();

    void timerCallback() override;

    // A bulk change (preset load, paste, reset) keeps the hardware bridge
    // quiet while it applies its values, then has the bridge send the fields
    // it left pending in its next answer. Nothing happens without a bridge.
    void pauseBridges();
    void releaseBridges();

    // Has the bridge return the unit and the parameters to the settings the
    // unit reported when it was connected. Nothing happens without a bridge.
    void revertHardwareSettings();

    // Preset files, for the window's preset menu.
    void loadPresetFromFile (const juce::File& file)     { presetManager.loadPresetFromFile (file); }
    static void addPresetFilesFromDirectory (const juce::File& folder, juce::Array<juce::File>& results)
    {
        TesselPresetManager::addPresetFilesFromDirectory (folder, results);
    }
    TesselPresetManager& getPresetManager() noexcept     { return presetManager; }

    // The device-selector request held until a window exists, or nullptr.
    const juce::ZrCommand* getPendingCommand() const noexcept { return pendingCommand.get(); }

    TesselParamsManager& paramsManager;

protected:
    void commandFallback (std::unique_ptr<juce::ZrCommand> command) override;

private:
    static BusesProperties makeBuses();

    juce::ThreadBarierNonAutomatableParameter isConnectedMailbox;
    juce::ThreadBarierNonAutomatableParameter busCountMailbox;
    std::unique_ptr<juce::ZrCommand> pendingCommand;
    TesselPresetManager presetManager { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselPluginInstance)
};
