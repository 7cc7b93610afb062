#pragma once

#include <TesselModules.h>

#include <string_view>
#include <unordered_map>

// Reads one tree in the framework's binary tree format from bytes that come
// from outside (a host project, a preset file). Unlike the framework's own
// reader it refuses damaged data as a whole instead of returning what it got
// so far, never allocates more than the data can justify, and limits nesting,
// so hostile bytes can neither crash, exhaust memory nor stall the caller.
// Bytes after the tree are ignored.
class TesselStateTreeReader
{
public:
    // An invalid tree when the bytes do not hold one whole tree.
    static juce::ValueTree read (const void* data, size_t size);

private:
    TesselStateTreeReader (const void* data, size_t size) noexcept;

    bool readTree (juce::ValueTree& tree, int depth);
    bool readVar (juce::var& value, int depth);
    bool readCount (int& count, size_t smallestItemSize);
    bool readCompressedInt (int& value);
    bool readName (juce::Identifier& name);
    bool readText (size_t numBytes, juce::String& text);
    bool readUtf8 (size_t numBytes, juce::String& text);
    bool readBytes (void* destination, size_t numBytes);
    size_t remaining() const noexcept { return size - position; }

    const juce::uint8* const data;
    const size_t size;
    size_t position = 0;

    // A saved state repeats a few dozen texts thousands of times (the
    // types, the property names, every parameter's name in every
    // snapshot): each distinct run of bytes is checked, decoded and pooled
    // once per read and shared after that. Keys point into the data.
    static constexpr size_t maxRemembered = 256;
    std::unordered_map<std::string_view, juce::Identifier> names;
    std::unordered_map<std::string_view, juce::String> texts;
};
