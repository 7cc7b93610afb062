#pragma once

namespace juce
{
// Chooses the HID back end of the process. The real one serves by default;
// a test installs its own maker before it starts a HidManager, and every
// HidManager started afterwards talks to what that maker returns.
class HidPlatformFactory
{
public:
    using Maker = std::function<std::unique_ptr<HidPlatform>()>;

    // A new back end from the installed maker, or the real one.
    static std::unique_ptr<HidPlatform> create();

    // Installs a maker (an empty one restores the real back end) and
    // returns the one it replaced.
    static Maker install (Maker maker);
};
} // namespace juce
