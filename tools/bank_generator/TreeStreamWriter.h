#pragma once

// Writes value trees in the binary stream format of juce::ValueTree, without
// JUCE, so the preset bank can be built before the plug-in is compiled.
// Little-endian throughout, as the framework writes it.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace bank
{
class TreeStreamWriter
{
public:
    // A tree: its type name, then its properties and children in order.
    void beginTree (const std::string& type, int numProperties)
    {
        string (type);
        compressedInt (numProperties);
    }

    void children (int count) { compressedInt (count); }

    void property (const std::string& name, int value)
    {
        string (name);
        compressedInt (5);
        bytes.push_back (1);
        littleEndian ((std::uint32_t) value, 4);
    }

    void property (const std::string& name, bool value)
    {
        string (name);
        compressedInt (1);
        bytes.push_back (value ? 2 : 3);
    }

    void property (const std::string& name, double value)
    {
        string (name);
        compressedInt (9);
        bytes.push_back (4);
        littleEndian (std::bit_cast<std::uint64_t> (value), 8);
    }

    void property (const std::string& name, const std::string& value)
    {
        string (name);
        compressedInt ((int) value.size() + 2);
        bytes.push_back (5);
        string (value);
    }

    // Without this a string literal would pick the bool overload.
    void property (const std::string& name, const char* value) { property (name, std::string (value)); }

    const std::vector<std::uint8_t>& data() const noexcept { return bytes; }

private:
    void string (const std::string& text)
    {
        bytes.insert (bytes.end(), text.begin(), text.end());
        bytes.push_back (0);
    }

    void compressedInt (int value)
    {
        auto magnitude = value < 0 ? (std::uint32_t) - (std::int64_t) value : (std::uint32_t) value;
        std::uint8_t out[5] {};
        int count = 0;

        while (magnitude > 0)
        {
            out[++count] = (std::uint8_t) magnitude;
            magnitude >>= 8;
        }

        out[0] = (std::uint8_t) (count | (value < 0 ? 0x80 : 0));
        bytes.insert (bytes.end(), out, out + count + 1);
    }

    void littleEndian (std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes.push_back ((std::uint8_t) (value >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes;
};
} // namespace bank
