#pragma once

#include <TesselModules.h>

namespace tessel::test
{
// A tree in the framework's binary format, as the plug-in saves it.
inline juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    tree.writeToStream (stream);
    stream.flush();
    return block;
}

// The state the host would save now.
inline juce::ValueTree savedStateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return juce::ValueTree::readFromData (state.getData(), state.getSize());
}

// A copy of a saved state whose setting `id` holds `value`, as a project
// written by anyone may bring it; a void value takes the entry out.
inline juce::ValueTree withSetting (const juce::ValueTree& state, int id, const juce::var& value)
{
    auto copy = state.createCopy();
    auto settings = copy.getChildWithName ("SETTINGS");

    for (int i = settings.getNumChildren(); --i >= 0;)
    {
        auto entry = settings.getChild (i);

        if ((int) entry["PARAM_ID"] != id)
            continue;

        if (value.isVoid())
            settings.removeChild (i, nullptr);
        else
            entry.setProperty ("VALUE", value, nullptr);
    }

    return copy;
}

// The host gives a state back.
inline void restoreState (juce::AudioProcessor& processor, const juce::ValueTree& state)
{
    const auto bytes = bytesOf (state);
    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
}
} // namespace tessel::test
