#pragma once

#include <TesselModules.h>

// The widgets' pre-rendered layers live in the process-wide juce::ImageCache,
// so every window of the process shares them. Each layer has its own number;
// the size it was rendered for is part of its key, so a layer of one size is
// never drawn in the geometry of another.
namespace CachedImages
{
// The image kept for layer at this size, or a null image.
juce::Image find (int layer, int width, int height);

void keep (const juce::Image& image, int layer);

// A cleared ARGB image, or a null image when a side is not positive.
juce::Image blank (int width, int height);
} // namespace CachedImages
