#pragma once

#include "HostedFormat.h"

#include <gtest/gtest.h>

namespace tessel::host
{
// Base of every check: makes instances of this run's format the way a host
// does, and turns the message loop while a check waits.
class HostFixture : public ::testing::Test
{
public:
    static HostedFormat& format() { return HostedFormat::get(); }
    static bool isLv2() { return format().getFormatName() == "LV2"; }

    // A new instance, prepared for stereo at the given rate and block size;
    // nullptr (and a failed check) when it cannot be made.
    static std::unique_ptr<juce::AudioPluginInstance> createPrepared (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::String error;
        auto instance = format().createInstance (sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;

        if (instance != nullptr)
        {
            instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
            instance->prepareToPlay (sampleRate, blockSize);
        }

        return instance;
    }

    // A parameter by its name: LV2 hosts order parameters their own way.
    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (auto* p : instance.getParameters())
            if (p->getName (1024) == name)
                return p;

        return nullptr;
    }

    // Runs the host's message loop for a while, so messages between host
    // and plug-in arrive.
    static void pumpFor (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
};
} // namespace tessel::host
