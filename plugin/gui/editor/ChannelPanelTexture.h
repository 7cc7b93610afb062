#pragma once

#include <TesselModules.h>
#include <gui/widgets/CachedImages.h>

// The slate noise with the two red stripes behind both channel panels. It
// costs three rand() calls per pixel of an image four times a panel's area,
// so it is made once per process and kept in the framework's image cache;
// every panel of every window finds it there.
namespace ChannelPanelTexture
{
constexpr juce::int64 cacheHashCode = CachedImages::channelPanelTexture;

// Long enough for the next window of the session to find it again.
constexpr int cacheTimeoutMs = 24 * 60 * 60 * 1000;

// The cached texture, or a new one of twice the panel's size in each
// direction (it is drawn at half scale), stored in the cache.
juce::Image getOrMake (int panelWidth, int panelHeight);

// Draws a new texture of the given pixel size.
juce::Image make (int width, int height);
} // namespace ChannelPanelTexture
