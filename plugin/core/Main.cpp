#include "Main.h"

#include "CommandIds.h"
#include "PresetBank.h"

TesselPluginInstance::BusesProperties TesselPluginInstance::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TesselPluginInstance::TesselPluginInstance()
    : juce::ZrPluginInstance (makeBuses(), std::make_unique<TesselParamsManager> (*this)),
      paramsManager (static_cast<TesselParamsManager&> (getParamsManager())),
      isConnectedMailbox (paramsManager, ParamData::isConnected),
      busCountMailbox (paramsManager, ParamData::processorBusCount)
{
    juce::CommandManager::addListener (&paramsManager);
    numChannelsChanged();
    TesselPresetBank::seed (presetManager.getPresetFolder());
}

TesselPluginInstance::~TesselPluginInstance()
{
    disconnect();
    stopTimer();
    juce::CommandManager::removeListener (&paramsManager);
    pendingCommand.reset();
}

juce::AudioProcessorEditor* TesselPluginInstance::createEditor()
{
    auto* editor = new juce::GenericAudioProcessorEditor (*this);

    if (pendingCommand != nullptr)
        sendCommand (std::move (pendingCommand));

    return editor;
}

void TesselPluginInstance::numChannelsChanged()
{
    const auto channelsOf = [this] (bool isInput)
    {
        auto* bus = getBus (isInput, 0);
        return bus != nullptr ? bus->getNumberOfChannels() : 0;
    };

    const auto in = channelsOf (true);
    const auto out = channelsOf (false);
    busCountMailbox.setValue (in <= out ? out : in);
}

void TesselPluginInstance::disconnect()
{
}

void TesselPluginInstance::timerCallback()
{
}

void TesselPluginInstance::pauseBridges()
{
}

void TesselPluginInstance::releaseBridges()
{
}

void TesselPluginInstance::revertHardwareSettings()
{
}


juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TesselPluginInstance();
}
