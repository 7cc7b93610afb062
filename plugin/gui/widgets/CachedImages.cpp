/*
 * Builds cache keys that carry a layer's size, and wraps the process-wide ImageCache lookup and
 * store around them.
 */
#include "CachedImages.h"

namespace CachedImages
{
juce::int64 keyAt (Key layer, int width, int height)
{
    // Width and height keep only their low 20 bits each, so a side of 2^20 or more shares a key
    // with a smaller one. The layer sits from bit 40 up.
    return ((juce::int64) layer << 40) | ((juce::int64) (width & 0xFFFFF) << 20) | (juce::int64) (height & 0xFFFFF);
}

juce::Image find (Key layer, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    return juce::ImageCache::getFromHashCode (keyAt (layer, width, height));
}

void keep (const juce::Image& image, Key layer)
{
    if (image.isValid())
        juce::ImageCache::addImageToCache (image, keyAt (layer, image.getWidth(), image.getHeight()));
}

juce::Image blank (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    return juce::Image (juce::Image::ARGB, width, height, true);
}
} // namespace CachedImages
