// The conformance host: loads one format's built bundle and runs every check
// on it. ctest starts it once per format:
//   tessel_conformance_host --format VST3|LV2 --search-path <folder> [gtest flags]
#include "HostedFormat.h"
#include "XErrorLog.h"

#include <gtest/gtest.h>
#include <support/SandboxHome.h>

namespace
{
juce::String argumentAfter (int argc, char** argv, const char* flag)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (juce::String (argv[i]) == flag)
            return argv[i + 1];

    return {};
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto formatName = argumentAfter (argc, argv, "--format");
    const auto searchPath = argumentAfter (argc, argv, "--search-path");

    if (formatName.isEmpty() || searchPath.isEmpty())
    {
        std::fprintf (stderr, "usage: %s --format VST3|LV2 --search-path <folder> [gtest flags]\n", argv[0]);
        return 2;
    }

    const auto home = tessel::test::makeSandboxHome();
    tessel::host::installXErrorLog();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        {
            // LV2 locates bundles by file URI, which must be absolute.
            const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (searchPath);
            tessel::host::HostedFormat format (formatName, juce::FileSearchPath (folder.getFullPathName()));
            tessel::host::HostedFormat::set (&format);
            result = RUN_ALL_TESTS();
            tessel::host::HostedFormat::set (nullptr);
        }
        juce::DeletedAtShutdown::deleteAll();
    }

    home.deleteRecursively();
    return result;
}
