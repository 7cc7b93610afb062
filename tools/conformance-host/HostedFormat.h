#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessel::host
{
// One plug-in format as a host sees it: the format's own scanner run over
// a search path (the build's bundle folder), and the ZR Tessel it found.
class HostedFormat
{
public:
    HostedFormat (const juce::String& formatName, const juce::FileSearchPath& searchPath);

    // The scan result, or nullptr when the bundle was not found.
    const juce::PluginDescription* getDescription() const noexcept;
    juce::String getFormatName() const { return formatName; }
    juce::String getScanReport() const { return scanReport; }

    // A fresh instance, as a host creates one for a new slot.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int blockSize, juce::String& error);

    // The format of this run; set up by main() before the tests start.
    static HostedFormat& get();
    static void set (HostedFormat* format);

private:
    juce::String formatName;
    juce::AudioPluginFormatManager formats;
    juce::KnownPluginList known;
    juce::String scanReport;
    std::unique_ptr<juce::PluginDescription> description;
};
} // namespace tessel::host
