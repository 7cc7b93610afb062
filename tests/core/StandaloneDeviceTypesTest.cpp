// The Standalone app plays through the device types JUCE's device manager
// makes: a Linux user's audio may run through ALSA or through JACK
// (PipeWire's included), and either must be offered.
#include <juce_audio_devices/juce_audio_devices.h>

#include <gtest/gtest.h>

TEST (StandaloneDeviceTypes, OfferAlsaAndJack)
{
    juce::AudioDeviceManager manager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    manager.createAudioDeviceTypes (types);

    juce::StringArray names;

    for (auto* type : types)
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ").toStdString();
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ").toStdString();
}
