#pragma once

#include "ParamsManager.h"
#include "TesselAudioCallbacks.h"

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

    // Audio callbacks (Main_Audio.cpp).
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    // Drops the unit so the connection policy can connect again.
    void disconnect();

    void timerCallback() override;

    TesselParamsManager& paramsManager;
    // The analysis engine; the window's analyser draws from it.
    juce::ZrFftProcessor fftProcessor;

protected:
    void commandFallback (std::unique_ptr<juce::ZrCommand> command) override;

private:
    static BusesProperties makeBuses();

    juce::ThreadBarierNonAutomatableParameter isConnectedMailbox;
    juce::ThreadBarierNonAutomatableParameter busCountMailbox;
    std::unique_ptr<juce::ZrCommand> pendingCommand;
    TesselAudioCallbacks audioCallbacks { fftProcessor };
    juce::ZrFftSettingsRouter fftSettingsRouter { paramsManager, fftProcessor };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselPluginInstance)
};
