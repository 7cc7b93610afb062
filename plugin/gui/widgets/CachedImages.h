#pragma once

#include <TesselModules.h>

// Pictures that cost too much to draw on every paint live in the process-wide
// juce::ImageCache, so every window of the process shares them. Each has its
// own number there. The widgets' layers also put the size they were rendered
// for into their key, so a layer of one size is never drawn in the geometry of
// another; the panel texture, the chart handles and the value boxes are found
// under their bare number whatever size they were made at.
namespace CachedImages
{
enum Key : juce::int64
{
    channelPanelTexture = 0,

    knobRuler = 3,
    knobShadow = 4,
    knobCap = 5,
    knobTexture = 6,
    knobConicalGrad = 7,
    knobPointer = 8,

    buttonBody = 13,
    buttonShadow = 14,
    buttonPressed = 15,
    buttonGlow = 16,

    meterBackground = 22,
    meterGreenLed = 23,
    meterYellowLed = 24,
    meterRedLed = 25,
    meterUnlitLed = 26,

    loBoostHandle = 28,
    loCutHandle = 29,
    hiBoostHandle = 30,
    hiCutHandle = 31,

    loBoostValueBox = 33,
    loCutValueBox = 34,
    hiBoostValueBox = 35,
    hiCutValueBox = 36
};

// The cache's key for a layer rendered at this size.
juce::int64 keyAt (Key layer, int width, int height);

// The image kept for layer at this size, or a null image.
juce::Image find (Key layer, int width, int height);

void keep (const juce::Image& image, Key layer);

// A cleared ARGB image, or a null image when a side is not positive.
juce::Image blank (int width, int height);

// The image the cache holds under key, or else the one render makes, which
// is kept there when it is valid.
template <typename Render>
juce::Image findOrRender (juce::int64 key, Render&& render)
{
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isValid())
        return image;

    image = render();

    if (image.isValid())
        juce::ImageCache::addImageToCache (image, key);

    return image;
}

// A layer at this size: the cached one, or a blank one that draw fills.
// Nothing is drawn or kept when a side is not positive.
template <typename Draw>
juce::Image findOrDraw (Key layer, int width, int height, Draw&& draw)
{
    if (width <= 0 || height <= 0)
        return {};

    return findOrRender (keyAt (layer, width, height), [&] {
        auto image = blank (width, height);
        draw (image);
        return image;
    });
}

} // namespace CachedImages
