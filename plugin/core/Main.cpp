#include "Main.h"

#include "CommandIds.h"
#include "PresetBank.h"
#include <hardware/HidManager.h>
#include <hardware/HidBridgeStereo.h>
#include <hardware/HidBridgeChannel.h>
#include <hardware/HidBridgeHeader.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

TesselPluginInstance::BusesProperties TesselPluginInstance::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TesselPluginInstance::TesselPluginInstance()
    : juce::ZrPluginInstance (makeBuses(), std::make_unique<TesselParamsManager> (*this)),
      paramsManager (static_cast<TesselParamsManager&> (getParamsManager())),
      hidManager (TesselHidManager::acquire()),
      isConnectedMailbox (paramsManager, ParamData::isConnected),
      busCountMailbox (paramsManager, ParamData::processorBusCount)
{
    juce::CommandManager::addListener (&paramsManager);
    numChannelsChanged();
    startConnectionTimer();
    TesselPresetBank::seed (presetManager.getPresetFolder());
}

TesselPluginInstance::~TesselPluginInstance()
{
    // Before anything goes: the timers, the mailboxes, the analysis engine's
    // apply and the hub all have work on the message thread.
    holdMessageThreadForTeardown();

    disconnect();
    stopConnectionTimer();
    TesselHidManager::release (hidManager);
    juce::CommandManager::removeListener (&paramsManager);
    pendingCommand.reset();
}

juce::AudioProcessorEditor* TesselPluginInstance::createEditor()
{
    // Every format opens the unit's own window.
    auto* editor = new TesselAudioProcessorEditor (*this, paramsManager);

    if (pendingCommand != nullptr)
        sendCommand (std::move (pendingCommand));

    return editor;
}

void TesselPluginInstance::numChannelsChanged()
{
    const auto channelsOf = [this] (bool isInput) {
        auto* bus = getBus (isInput, 0);
        return bus != nullptr ? bus->getNumberOfChannels() : 0;
    };

    const auto in = channelsOf (true);
    const auto out = channelsOf (false);
    busCountMailbox.setValue (in <= out ? out : in);
}

void TesselPluginInstance::pauseBridges()
{
    // Paused between two answers, so no answer holds part of the change.
    hidManager.betweenAnswers ([this] {
        if (stereoBridge != nullptr)
            stereoBridge->beginLoadingPreset();

        if (channelBridge != nullptr)
            channelBridge->beginLoadingPreset();
    });
}

void TesselPluginInstance::setBridgeFrameState (HidFrameState state)
{
    if (stereoBridge != nullptr)
        stereoBridge->frameState.set (state);

    if (channelBridge != nullptr)
        if (auto* header = channelBridge->header.load())
            header->frameState.set (state);
}

void TesselPluginInstance::releaseBridges()
{
    bothChannelsApplied();

    // The next answer carries every field the bulk change left pending.
    setBridgeFrameState (HidFrameState::afterBulkChange);
}

void TesselPluginInstance::bothChannelsApplied()
{
    // A channel bridge drives one hardware channel from one channel: nothing
    // was written across.
    if (stereoBridge != nullptr)
        stereoBridge->sendEachChannelItsOwnValues();
}

void TesselPluginInstance::revertHardwareSettings()
{
    setBridgeFrameState (HidFrameState::revert);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TesselPluginInstance();
}
