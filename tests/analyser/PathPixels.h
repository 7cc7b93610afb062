#pragma once

#include <TesselModules.h>

#include <functional>

namespace tessel::test
{
// A closed spectrum outline: jagged on top, many rows tall, like the
// analyser's noisiest frames.
inline juce::Path jaggedSpectrum (int width, int height)
{
    juce::Random random (7);
    juce::Path path;
    path.startNewSubPath (0.0f, (float) height + 5.0f);

    for (int x = 0; x <= width; x += 2)
        path.lineTo ((float) x, (float) height * (0.1f + 0.8f * random.nextFloat()));

    path.lineTo ((float) width, (float) height + 5.0f);
    path.closeSubPath();
    return path;
}

// Draws into an image over the analyser's background, clipped, from an origin.
inline juce::Image renderPath (int width, int height, juce::Rectangle<int> clip, juce::Point<int> origin,
                               const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF0F0A0F));
    g.reduceClipRegion (clip);
    g.setOrigin (origin);
    g.setColour (juce::Colour (0xBF3C323C));
    draw (g);
    return image;
}

inline int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // One look at each image's pixels, not one per pixel: the comparisons of
    // whole views run under the sanitizers too.
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += pa.getPixelColour (x, y) != pb.getPixelColour (x, y) ? 1 : 0;

    return count;
}
} // namespace tessel::test
