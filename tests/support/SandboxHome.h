#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

namespace tessel::test
{
// Gives the process a fresh HOME, so no test touches a real user's preset
// folder or settings (nor loads an LV2 bundle from a user's ~/.lv2).
// Returns the folder; the caller deletes it at the end.
inline juce::File makeSandboxHome()
{
    char pattern[] = "/tmp/tessel-test-home-XXXXXX";
    const char* dir = mkdtemp (pattern);

    if (dir == nullptr)
        std::abort();

    setenv ("HOME", dir, 1);
    setenv ("XDG_CONFIG_HOME", (std::string (dir) + "/.config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (std::string (dir) + "/.local/share").c_str(), 1);
    return juce::File (dir);
}
} // namespace tessel::test
