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
} // namespace tessel::test
