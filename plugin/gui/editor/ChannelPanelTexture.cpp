#include "ChannelPanelTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if JUCE_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace
{
// Per-channel top of the noise; each channel reaches 24 below it.
constexpr int noiseRed = 59, noiseGreen = 75, noiseBlue = 96;
constexpr int noiseSpan = 25;

const juce::Colour stripeColour { 0xffee231e };
constexpr float stripeAngle = 1.134464f; // 65 degrees from the horizontal

// Left edges of the two stripes at the bottom, and their width, in image
// pixels: they do not scale with the panel.
constexpr float stripeLeft[] { 350.0f, 600.0f };
constexpr float stripeWidth = 200.0f;

const juce::Colour shadeEdge { 0x06ffffff }, shadeMiddle { 0x00ffffff };

// The numbers of the system's unseeded rand(), a row's worth at a time.
// glibc's rand() is an additive feedback generator: each number is the sum
// of the ones 3 and 31 places before it (modulo 2^32), shifted right once.
// Producing them here in blocks gives the same numbers without a library
// call (and, for rand() itself, a lock) per number.
// Other C libraries have generators of their own, so they keep rand().
class NoiseNumbers
{
public:
    NoiseNumbers()
    {
#if defined(__GLIBC__)
        // How srandom (1) fills the state: a Park-Miller sequence from the
        // seed, then 310 numbers thrown away. The first sum adds the state's
        // words 3 and 0, so as a history the state starts at word 3.
        std::array<std::int64_t, longLag> state { 1 };
        for (size_t i = 1; i < longLag; ++i)
        {
            const auto word = 16807 * (state[i - 1] % 127773) - 2836 * (state[i - 1] / 127773);
            state[i] = word < 0 ? word + 2147483647 : word;
        }

        for (size_t i = 0; i < longLag; ++i)
            history[i] = (std::uint32_t) state[(i + shortLag) % longLag];

        forEachThree (discardedAtSeeding / 3, [] (auto, auto, auto) {});

        for (size_t i = 0; i < discardedAtSeeding % 3; ++i)
        {
            const auto next = history[0] + history[longLag - shortLag];
            std::rotate (history.begin(), history.begin() + 1, history.end());
            history.back() = next;
        }
#endif
    }

    // Calls use (first, second, third) for the next count threes of
    // numbers, in the order rand() would return them.
    template <typename Use>
    void forEachThree (size_t count, Use&& use)
    {
#if defined(__GLIBC__)
        sums.resize (longLag + 3 * count);
        std::copy (history.begin(), history.end(), sums.begin());
        auto* sum = sums.data() + longLag;
        constexpr auto farBack = (std::ptrdiff_t) longLag;

        // Three interleaved chains, each carried in a register: read back
        // from memory, every number would wait for the store of the one
        // three places before it.
        static_assert (shortLag == 3);
        auto a = sum[-3], b = sum[-2], c = sum[-1];
        for (std::ptrdiff_t i = 0; i < 3 * (std::ptrdiff_t) count; i += 3)
        {
            a += sum[i - farBack];
            b += sum[i + 1 - farBack];
            c += sum[i + 2 - farBack];
            sum[i] = a;
            sum[i + 1] = b;
            sum[i + 2] = c;
            use (a >> 1, b >> 1, c >> 1);
        }

        std::copy (sums.end() - farBack, sums.end(), history.begin());
#else
        for (size_t i = 0; i < count; ++i)
        {
            const auto first = (std::uint32_t) std::rand();
            const auto second = (std::uint32_t) std::rand();
            const auto third = (std::uint32_t) std::rand();
            use (first, second, third);
        }
#endif
    }

private:
#if defined(__GLIBC__)
    static constexpr size_t longLag = 31, shortLag = 3, discardedAtSeeding = 310;
    std::array<std::uint32_t, longLag> history {};
    std::vector<std::uint32_t> sums;
#endif
};

// Fresh pixel memory is mapped in by the kernel one 4 KiB page at a time as
// it is first written, and the texture's 17 MB make thousands of such faults,
// which cost as much as the noise itself. Asking for large pages, and for all
// of them at once, does the same work in a few steps. Only advice: a kernel
// that knows neither request ignores it.
void mapInPixelMemory (const juce::Image::BitmapData& pixels)
{
#if JUCE_LINUX
#ifdef MADV_POPULATE_WRITE
    constexpr int populateWrite = MADV_POPULATE_WRITE;
#else
    constexpr int populateWrite = 23; // the kernel's number, for older headers
#endif
    const auto pageSize = (std::uintptr_t)::sysconf (_SC_PAGESIZE);
    const auto start = reinterpret_cast<std::uintptr_t> (pixels.getLinePointer (0));
    const auto end = start + (std::uintptr_t) pixels.lineStride * (std::uintptr_t) pixels.height;
    const auto firstPage = (start + pageSize - 1) / pageSize * pageSize;
    const auto lastPage = end / pageSize * pageSize;

    if (lastPage <= firstPage)
        return;

    auto* area = reinterpret_cast<void*> (firstPage);
    ::madvise (area, lastPage - firstPage, MADV_HUGEPAGE);
    ::madvise (area, lastPage - firstPage, populateWrite);
#else
    juce::ignoreUnused (pixels);
#endif
}

// Each channel's share of a pixel for every noise value, in the image's own
// byte order, so that a pixel is three look-ups and one store.
struct NoisePixelParts
{
    NoisePixelParts()
    {
        for (juce::uint8 n = 0; n < noiseSpan; ++n)
        {
            red[n] = juce::PixelARGB (0xff, (juce::uint8) (noiseRed - n), 0, 0).getNativeARGB();
            green[n] = juce::PixelARGB (0, 0, (juce::uint8) (noiseGreen - n), 0).getNativeARGB();
            blue[n] = juce::PixelARGB (0, 0, 0, (juce::uint8) (noiseBlue - n)).getNativeARGB();
        }
    }

    std::array<juce::uint32, noiseSpan> red {}, green {}, blue {};
};

void drawNoise (juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    mapInPixelMemory (pixels);

    const NoisePixelParts parts;
    NoiseNumbers numbers;

    for (int y = 0; y < pixels.height; ++y)
    {
        auto* pixel = pixels.getLinePointer (y);
        numbers.forEachThree ((size_t) pixels.width, [&] (std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
            const auto value = parts.red[red % noiseSpan] | parts.green[green % noiseSpan] | parts.blue[blue % noiseSpan];
            std::memcpy (pixel, &value, sizeof (value));
            pixel += pixels.pixelStride;
        });
    }
}

void drawStripes (juce::Image& image)
{
    juce::Graphics g (image);
    const auto height = (float) image.getHeight();
    const auto run = height / std::tan (stripeAngle);

    juce::Path stripes;
    for (auto left : stripeLeft)
    {
        stripes.startNewSubPath (left, height);
        stripes.lineTo (left + run, 0.0f);
        stripes.lineTo (left + stripeWidth + run, 0.0f);
        stripes.lineTo (left + stripeWidth, height);
        stripes.closeSubPath();
    }

    g.setColour (stripeColour);
    g.fillPath (stripes);
}

// The framework's blend of a premultiplied colour over a pixel
// (PixelARGB::blend), written on the pixels' 32-bit words so that the
// compiler blends several at once: two channels per word, each scaled by
// what the colour leaves of the pixel, then clamped to 255.
juce::uint32 blendOver (juce::uint32 pixel, juce::uint32 colour)
{
    constexpr juce::uint32 evenBytes = 0x00ff00ff;
    const auto clamp = [] (juce::uint32 v) { return (v | (0x01000100 - ((v >> 8) & 0x00010001))) & evenBytes; };
    const auto keep = 0x100 - (colour >> 24);
    const auto rb = (colour & evenBytes) + ((((pixel & evenBytes) * keep) >> 8) & evenBytes);
    const auto ag = ((colour >> 8) & evenBytes) + (((((pixel >> 8) & evenBytes) * keep) >> 8) & evenBytes);
    return clamp (rb) | (clamp (ag) << 8);
}

// The white shade, strongest at the top and bottom edges, over noise and
// stripes alike. A vertical gradient gives every pixel of a row the same
// colour, so the framework fills a column one pixel wide with it, and each
// row is blended with its colour here as the framework's own fill would.
void drawShade (juce::Image& image)
{
    const auto height = image.getHeight();
    juce::Image column (juce::Image::ARGB, 1, height, true);
    {
        juce::ColourGradient shade (shadeEdge, 0.0f, 0.0f, shadeEdge, 0.0f, (float) height, false);
        shade.addColour (0.5, shadeMiddle);
        juce::Graphics g (column);
        g.setGradientFill (shade);
        g.fillAll();
    }

    const juce::Image::BitmapData colours (column, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto width = pixels.width;
    jassert (pixels.pixelStride == (int) sizeof (juce::uint32));

    for (int y = 0; y < height; ++y)
    {
        const auto word = reinterpret_cast<const juce::PixelARGB*> (colours.getLinePointer (y))->getNativeARGB();

        // A clear colour leaves the row as it is.
        if (word == 0)
            continue;

        // Runs of a fixed length, which the compiler turns into vector code.
        auto* line = reinterpret_cast<juce::uint32*> (pixels.getLinePointer (y));
        constexpr int run = 8;
        int x = 0;
        for (; x + run <= width; x += run)
            for (int k = 0; k < run; ++k)
                line[x + k] = blendOver (line[x + k], word);

        for (; x < width; ++x)
            line[x] = blendOver (line[x], word);
    }
}
} // namespace

juce::Image ChannelPanelTexture::make (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    // The noise writes every pixel, so the image needs no clearing first.
    juce::Image image (juce::Image::ARGB, width, height, false);

    if (! image.isValid())
        return image;

    drawNoise (image);
    drawStripes (image);
    drawShade (image);
    return image;
}

juce::Image ChannelPanelTexture::getOrMake (int panelWidth, int panelHeight)
{
    // A panel not laid out yet must not leave a dot in the cache for the
    // rest of the session: make gives no image for it.
    return CachedImages::findOrRender (cacheHashCode, [&] { return make (2 * panelWidth, 2 * panelHeight); });
}
