#include "ChannelPanelTexture.h"

#include <cmath>
#include <cstdlib>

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

// The numbers of the system's unseeded rand(). Where the C library lets
// a caller keep the generator's state, a private state seeded as rand()
// starts gives the same numbers without taking rand()'s lock three times
// a pixel, which is most of the texture's cost.
class NoiseNumbers
{
public:
    NoiseNumbers()
    {
#if defined(__GLIBC__)
        initstate_r (1, state, sizeof (state), &data);
#endif
    }

    int next()
    {
#if defined(__GLIBC__)
        int32_t value = 0;
        random_r (&data, &value);
        return (int) value;
#else
        return std::rand();
#endif
    }

private:
#if defined(__GLIBC__)
    random_data data {};
    char state[128] {};
#endif
};

void drawNoise (juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    NoiseNumbers numbers;

    for (int y = 0; y < pixels.height; ++y)
    {
        auto* line = pixels.getLinePointer (y);

        for (int x = 0; x < pixels.width; ++x)
        {
            const auto red = noiseRed - numbers.next() % noiseSpan;
            const auto green = noiseGreen - numbers.next() % noiseSpan;
            const auto blue = noiseBlue - numbers.next() % noiseSpan;
            reinterpret_cast<juce::PixelARGB*> (line + x * pixels.pixelStride)
                ->setARGB (0xff, (juce::uint8) red, (juce::uint8) green, (juce::uint8) blue);
        }
    }
}

void drawStripesAndShade (juce::Image& image)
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

    juce::ColourGradient shade (shadeEdge, 0.0f, 0.0f, shadeEdge, 0.0f, height, false);
    shade.addColour (0.5, shadeMiddle);
    g.setGradientFill (shade);
    g.fillAll();
}
} // namespace

juce::Image ChannelPanelTexture::make (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, width, height, true);

    if (! image.isValid())
        return image;

    drawNoise (image);
    drawStripesAndShade (image);
    return image;
}

juce::Image ChannelPanelTexture::getOrMake (int panelWidth, int panelHeight)
{
    auto cached = juce::ImageCache::getFromHashCode (cacheHashCode);

    if (cached.isValid())
        return cached;

    // A panel not laid out yet must not leave a dot in the cache for the
    // rest of the session.
    auto image = make (2 * panelWidth, 2 * panelHeight);

    if (image.isValid())
        juce::ImageCache::addImageToCache (image, cacheHashCode);

    return image;
}
