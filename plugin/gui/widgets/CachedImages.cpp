#include "CachedImages.h"

namespace
{
juce::int64 keyFor (int layer, int width, int height)
{
    return ((juce::int64) layer << 40) | ((juce::int64) (width & 0xFFFFF) << 20) | (juce::int64) (height & 0xFFFFF);
}
} // namespace

namespace CachedImages
{
juce::Image find (int layer, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    return juce::ImageCache::getFromHashCode (keyFor (layer, width, height));
}

void keep (const juce::Image& image, int layer)
{
    if (image.isValid())
        juce::ImageCache::addImageToCache (image, keyFor (layer, image.getWidth(), image.getHeight()));
}

juce::Image blank (int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};

    return juce::Image (juce::Image::ARGB, width, height, true);
}
} // namespace CachedImages
