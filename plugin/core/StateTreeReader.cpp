/*
 * Parses the framework's binary tree format from a raw byte range into a ValueTree, rejecting
 * damaged input rather than trusting its counts. read builds one reader and calls readTree, which
 * reads a type name, a counted list of name and var pairs, then a counted list of child trees by
 * recursion. Every step advances one shared position and checks it against the bytes left, and any
 * failure unwinds to read, which returns an empty tree. Names and string values already decoded
 * are remembered by their raw bytes, so repeated ones skip the UTF-8 check.
 */
#include "StateTreeReader.h"

namespace
{
// The markers of the framework's binary format for a var.
enum VarMarker : juce::uint8
{
    markerInt = 1,
    markerBoolTrue = 2,
    markerBoolFalse = 3,
    markerDouble = 4,
    markerString = 5,
    markerInt64 = 6,
    markerArray = 7,
    markerBinary = 8
};

// A saved state nests three deep; anything much deeper is not ours.
constexpr int maxDepth = 32;

// The fewest bytes a tree (type of one character and its null, no
// properties, no children), a property (name and an empty value) and an
// array element (an empty value) can take; counts larger than the rest of
// the data allows are damaged.
constexpr size_t smallestTree = 4;
constexpr size_t smallestProperty = 3;
constexpr size_t smallestElement = 1;
} // namespace

juce::ValueTree TesselStateTreeReader::read (const void* data, size_t size)
{
    // An empty tree is what callers get here and for every failure below.
    if (data == nullptr || size == 0)
        return {};

    TesselStateTreeReader reader (data, size);
    juce::ValueTree tree;

    if (! reader.readTree (tree, 0))
        return {};

    return tree;
}

TesselStateTreeReader::TesselStateTreeReader (const void* dataIn, size_t sizeIn) noexcept
    : data (static_cast<const juce::uint8*> (dataIn)), size (sizeIn)
{
}

bool TesselStateTreeReader::readBytes (void* destination, size_t numBytes)
{
    if (numBytes > remaining())
        return false;

    std::memcpy (destination, data + position, numBytes);
    position += numBytes;
    return true;
}

bool TesselStateTreeReader::readCompressedInt (int& value)
{
    juce::uint8 sizeByte = 0;

    if (! readBytes (&sizeByte, 1))
        return false;

    // The low seven bits give the number of magnitude bytes and the top bit gives the sign. For
    // example, the bytes 0x82 0x2C 0x01 give a magnitude of 0x012C, which is 300, so the value is
    // -300. A byte count of zero gives 0.
    const auto numBytes = (size_t) (sizeByte & 0x7f);

    if (numBytes > 4)
        return false;

    // Zero-filled, so a magnitude shorter than four bytes reads with its high bytes clear.
    juce::uint8 bytes[4] {};

    if (! readBytes (bytes, numBytes))
        return false;

    const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);

    // The magnitude is written from an int, so it never needs the top bit.
    if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
        return false;

    value = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
    return true;
}

bool TesselStateTreeReader::readCount (int& count, size_t smallestItemSize)
{
    // A count must fit in what is left: with 30 bytes remaining and items of at least 4 bytes, at
    // most 7 are accepted. This also bounds the storage reserved for an array.
    return readCompressedInt (count) && count >= 0 && (size_t) count <= remaining() / smallestItemSize;
}

bool TesselStateTreeReader::readUtf8 (size_t numBytes, juce::String& text)
{
    if (numBytes > remaining())
        return false;

    // The text ends at its first null, as the framework's reader has it; the
    // bytes up to there must be whole UTF-8, since a cut multi-byte sequence
    // would make the text decoder read past the data.
    const auto* start = reinterpret_cast<const char*> (data + position);
    const auto* terminator = static_cast<const char*> (std::memchr (start, 0, numBytes));
    const auto length = terminator != nullptr ? (size_t) (terminator - start) : numBytes;

    if (length > (size_t) std::numeric_limits<int>::max()
        || ! juce::CharPointer_UTF8::isValidString (start, (int) length))
        return false;

    text = juce::String::fromUTF8 (start, (int) length);
    // The whole field is consumed, including any bytes after the first null.
    position += numBytes;
    return true;
}

bool TesselStateTreeReader::readName (juce::Identifier& name)
{
    const auto* start = reinterpret_cast<const char*> (data + position);
    // A name runs to the first null in the rest of the data; with no null, or an empty name, the
    // tree is damaged.
    const auto* terminator = static_cast<const char*> (std::memchr (start, 0, remaining()));

    if (terminator == nullptr || terminator == start)
        return false;

    const std::string_view key (start, (size_t) (terminator - start));

    // A name whose bytes were already decoded is reused without another UTF-8 check; the step past
    // it covers the name and its null.
    if (const auto known = names.find (key); known != names.end())
    {
        name = known->second;
        position += key.size() + 1;
        return true;
    }

    juce::String text;

    if (! readUtf8 (key.size(), text))
        return false;

    // Steps over the null, which readUtf8 left in place because it was given only the name's
    // length.
    ++position;
    name = juce::Identifier (text);

    if (names.size() < maxRemembered)
        names.emplace (key, name);

    return true;
}

bool TesselStateTreeReader::readText (size_t numBytes, juce::String& text)
{
    if (numBytes > remaining())
        return false;

    // Texts are remembered by all numBytes bytes, so two fields that differ only after a null are
    // decoded separately.
    const std::string_view key (reinterpret_cast<const char*> (data + position), numBytes);

    if (const auto known = texts.find (key); known != texts.end())
    {
        text = known->second;
        position += numBytes;
        return true;
    }

    if (! readUtf8 (numBytes, text))
        return false;

    if (texts.size() < maxRemembered)
        texts.emplace (key, text);

    return true;
}

bool TesselStateTreeReader::readVar (juce::var& value, int depth)
{
    int numBytes = 0;

    if (! readCompressedInt (numBytes))
        return false;

    // The count covers the marker byte and its payload; zero means a void value, while a negative
    // count marks the data as damaged.
    if (numBytes <= 0)
    {
        value = juce::var();
        return numBytes == 0;
    }

    juce::uint8 marker = 0;

    if (! readBytes (&marker, 1))
        return false;

    switch (marker)
    {
        case markerInt:
        {
            juce::uint8 bytes[4];

            if (! readBytes (bytes, sizeof (bytes)))
                return false;

            value = (int) juce::ByteOrder::littleEndianInt (bytes);
            return true;
        }

        case markerInt64:
        case markerDouble:
        {
            juce::uint8 bytes[8];

            if (! readBytes (bytes, sizeof (bytes)))
                return false;

            const auto bits = juce::ByteOrder::littleEndianInt64 (bytes);

            if (marker == markerInt64)
            {
                value = (juce::int64) bits;
            }
            else
            {
                double d;
                std::memcpy (&d, &bits, sizeof (d));
                value = d;
            }

            return true;
        }

        case markerBoolTrue: value = true; return true;
        case markerBoolFalse: value = false; return true;

        case markerString:
        {
            juce::String text;

            if (! readText ((size_t) numBytes - 1, text))
                return false;

            value = text;
            return true;
        }

        case markerBinary:
        {
            const auto length = (size_t) numBytes - 1;

            if (length > remaining())
                return false;

            value = juce::MemoryBlock (data + position, length);
            position += length;
            return true;
        }

        case markerArray:
        {
            int count = 0;

            // Arrays count toward the depth limit as trees do, so nested arrays cannot recurse
            // without bound.
            if (depth >= maxDepth || ! readCount (count, smallestElement))
                return false;

            juce::Array<juce::var> elements;
            elements.ensureStorageAllocated (count);

            for (int i = 0; i < count; ++i)
            {
                juce::var element;

                if (! readVar (element, depth + 1))
                    return false;

                elements.add (std::move (element));
            }

            value = std::move (elements);
            return true;
        }

        default:
        {
            // Kinds this build does not know are skipped, as the framework does.
            const auto length = (size_t) numBytes - 1;

            if (length > remaining())
                return false;

            position += length;
            value = juce::var();
            return true;
        }
    }
}

bool TesselStateTreeReader::readTree (juce::ValueTree& tree, int depth)
{
    juce::Identifier type;

    // Depth 0 is the root, so trees nest at most 33 levels; an array in a property starts from its
    // tree's own depth.
    if (depth > maxDepth || ! readName (type))
        return false;

    juce::ValueTree result { type };
    int numProperties = 0;

    if (! readCount (numProperties, smallestProperty))
        return false;

    for (int i = 0; i < numProperties; ++i)
    {
        juce::Identifier name;
        juce::var value;

        // A property whose name repeats overwrites the earlier value through setProperty.
        if (! readName (name) || ! readVar (value, depth))
            return false;

        result.setProperty (name, value, nullptr);
    }

    int numChildren = 0;

    if (! readCount (numChildren, smallestTree))
        return false;

    for (int i = 0; i < numChildren; ++i)
    {
        juce::ValueTree child;

        if (! readTree (child, depth + 1))
            return false;

        result.appendChild (child, nullptr);
    }

    // Assigned only at the end, so a failure leaves the caller's tree untouched.
    tree = std::move (result);
    return true;
}
