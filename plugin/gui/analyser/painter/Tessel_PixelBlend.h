#pragma once

#include <TesselModules.h>

#include <algorithm>
#include <cstring>

// juce::PixelARGB::blend over runs of ARGB pixels, four at a time where the
// pixel type blends one per step: the same arithmetic, so the same pixels.
namespace Tessel_PixelBlend
{
using FourWords = juce::uint32 __attribute__ ((vector_size (16)));

// A premultiplied colour given as its even and odd bytes and what it leaves
// of the destination, blended onto destination words: one pixel, or four.
template <typename Words>
inline Words blendOnto (Words dest, Words srcEven, Words srcOdd, Words alpha) noexcept
{
    const auto mask = [] (Words x) -> Words { return (x >> 8) & 0x00ff00ffu; };
    const auto clamp = [&] (Words x) -> Words { return (x | (0x01000100u - mask (x))) & 0x00ff00ffu; };
    const Words even = srcEven + mask ((dest & 0x00ff00ffu) * alpha);
    const Words odd = srcOdd + mask (((dest >> 8) & 0x00ff00ffu) * alpha);
    return clamp (even) | (clamp (odd) << 8);
}

template <typename Words>
inline Words blendOnto (Words dest, Words src) noexcept
{
    return blendOnto (dest, Words (src & 0x00ff00ffu), Words ((src >> 8) & 0x00ff00ffu), Words (0x100u - (src >> 24)));
}

// One colour over `width` pixels. Pixels and colours are premultiplied ARGB
// words, as juce::PixelARGB holds them.
inline void blendRun (juce::uint32* dest, int width, juce::uint32 c) noexcept
{
    if ((c >> 24) >= 0xff)
    {
        std::fill (dest, dest + width, c);
        return;
    }

    const auto srcEven = c & 0x00ff00ffu;
    const auto srcOdd = (c >> 8) & 0x00ff00ffu;
    const auto alpha = 0x100u - (srcOdd >> 16);
    int i = 0;

    for (; i + 4 <= width; i += 4)
    {
        FourWords d;
        std::memcpy (&d, dest + i, sizeof (d));
        d = blendOnto<FourWords> (d, FourWords {} + srcEven, FourWords {} + srcOdd, FourWords {} + alpha);
        std::memcpy (dest + i, &d, sizeof (d));
    }

    for (; i < width; ++i)
        dest[i] = blendOnto<juce::uint32> (dest[i], srcEven, srcOdd, alpha);
}

// A colour for each of `width` pixels.
inline void blendColours (juce::uint32* dest, const juce::uint32* colours, int width) noexcept
{
    int i = 0;

    for (; i + 4 <= width; i += 4)
    {
        FourWords d, c;
        std::memcpy (&d, dest + i, sizeof (d));
        std::memcpy (&c, colours + i, sizeof (c));
        d = blendOnto (d, c);
        std::memcpy (dest + i, &d, sizeof (d));
    }

    for (; i < width; ++i)
        dest[i] = blendOnto (dest[i], colours[i]);
}
} // namespace Tessel_PixelBlend
