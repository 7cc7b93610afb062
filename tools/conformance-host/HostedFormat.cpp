/*
 * Registers the default plug-in formats, runs the scanner of the one whose name matches over the
 * search path, and keeps the description of the plug-in named pluginName. createInstance builds
 * instances from that description. A static pointer makes one object reachable from every check;
 * main sets it before the tests and clears it afterwards.
 */
#include "HostedFormat.h"

namespace tessel::host
{
namespace
{
// Owns nothing; the object it points to lives in main.
HostedFormat* current = nullptr;
const juce::String pluginName { "ZR Tessel" };
} // namespace

HostedFormat::HostedFormat (const juce::String& formatNameIn, const juce::FileSearchPath& searchPath)
    : formatName (formatNameIn)
{
    formats.addDefaultFormats();

    for (auto* format : formats.getFormats())
    {
        if (format->getName() != formatName)
            continue;

        // The same scanner a host's plug-in manager runs, without a crash log.
        juce::PluginDirectoryScanner scanner (known, *format, searchPath, true, juce::File(), false);
        juce::String next;

        // Runs until the scanner has no files left, noting each file's name in the report.
        while (scanner.scanNextFile (true, next))
            scanReport << "scanned " << next << "\n";

        for (const auto& failed : scanner.getFailedFiles())
            scanReport << "failed " << failed << "\n";
    }

    // When several found types match both names, the last one wins.
    for (const auto& type : known.getTypes())
        if (type.pluginFormatName == formatName && type.name == pluginName)
            description = std::make_unique<juce::PluginDescription> (type);
}

const juce::PluginDescription* HostedFormat::getDescription() const noexcept
{
    return description.get();
}

std::unique_ptr<juce::AudioPluginInstance> HostedFormat::createInstance (double sampleRate, int blockSize, juce::String& error)
{
    // Without a scan result, no instance is made and error names the format and plug-in.
    if (description == nullptr)
    {
        error = "no " + formatName + " bundle of " + pluginName + " was found";
        return {};
    }

    return formats.createPluginInstance (*description, sampleRate, blockSize, error);
}

HostedFormat& HostedFormat::get()
{
    // Fails when called before set() or after set (nullptr).
    jassert (current != nullptr);
    return *current;
}

void HostedFormat::set (HostedFormat* format)
{
    current = format;
}
} // namespace tessel::host
