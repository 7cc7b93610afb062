#include "Main.h"

TesselPluginInstance::TesselPluginInstance()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

TesselPluginInstance::~TesselPluginInstance() = default;

juce::AudioProcessorEditor* TesselPluginInstance::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TesselPluginInstance();
}
