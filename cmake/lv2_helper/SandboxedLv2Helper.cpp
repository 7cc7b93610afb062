// JUCE's LV2 build step loads the plug-in and constructs it to write the
// bundle's .ttl files. Constructing an instance seeds the user's preset folder,
// so this helper runs JUCE's description writer with a throw-away HOME: the
// build never touches the builder's own settings or presets.

#define main juceLv2TurtleDumpMain
#include <juce_audio_plugin_client/LV2/juce_LV2TurtleDumpProgram.cpp>
#undef main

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
    return result;
}
