// JUCE's LV2 build step loads the plug-in and constructs it to write the
// bundle's .ttl files. Constructing an instance seeds the user's preset folder,
// so this helper runs JUCE's description writer with a throw-away HOME: the
// build never touches the builder's own settings or presets. Then it mends
// the written description (see Lv2DescriptionFixes.h).

#define main juceLv2TurtleDumpMain
#include <juce_audio_plugin_client/LV2/juce_LV2TurtleDumpProgram.cpp>
#undef main

#include "Lv2DescriptionFixes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main (int argc, const char** argv)
{
    char pattern[] = "/tmp/zr-tessel-lv2-build-XXXXXX";
    const char* sandbox = mkdtemp (pattern);

    if (sandbox == nullptr)
        return 1;

    setenv ("HOME", sandbox, 1);
    setenv ("XDG_CONFIG_HOME", (std::string (sandbox) + "/.config").c_str(), 1);

    const int result = juceLv2TurtleDumpMain (argc, argv);

    std::error_code ignored;
    std::filesystem::remove_all (sandbox, ignored);

    if (result != 0 || argc < 2)
        return result;

    const auto bundle = std::filesystem::path (argv[1]).parent_path().string();

    if (! tessel::lv2description::fixBundle (bundle, TESSEL_LV2_URI, TESSEL_LV2_MINOR_VERSION, TESSEL_LV2_MICRO_VERSION))
    {
        std::fprintf (stderr, "could not mend the LV2 description in %s\n", bundle.c_str());
        return 1;
    }

    return 0;
}
