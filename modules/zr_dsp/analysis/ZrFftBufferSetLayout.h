#pragma once

namespace juce
{
// The analyser's taps as the plug-in hands them to the analysis engine:
// tap 0 is the plug-in input before the audition filters, tap 1 its output
// after them.
struct ZrFftBufferSetLayout
{
    struct BufferLayout
    {
        bool isInput = false;
        int numChannels = 0;
        bool enabled = false;
    };

    void appendLayout (bool isInput, int numChannels, bool enabled)
    {
        layouts.push_back ({ isInput, numChannels, enabled });
    }

    int getNumTaps() const noexcept { return (int) layouts.size(); }

    // A tap beyond the layout has no channels.
    int getNumChannels (int tap) const noexcept
    {
        return tap >= 0 && tap < getNumTaps() ? jmax (0, layouts[(size_t) tap].numChannels) : 0;
    }

    std::vector<BufferLayout> layouts;
    int sampleRate = 0;
    int blockSize = 0;
};
} // namespace juce
