#include <gui/analyser/Tessel_BandedFill.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
// A closed spectrum outline: jagged on top, many rows tall, like the
// analyser's noisiest frames.
juce::Path jaggedSpectrum (int width, int height)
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

juce::Image render (int width, int height, juce::Rectangle<int> clip, juce::Point<int> origin,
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

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}
} // namespace

// Filling in bands must give exactly the pixels of one pass: no seams at the
// band edges, no rows lost or doubled at the clip's ends.
TEST (BandedFill, MatchesOnePassPixelForPixel)
{
    constexpr int width = 300, height = 200;
    const auto spectrum = jaggedSpectrum (width, height);
    juce::Path stroke;
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, spectrum);

    struct Case
    {
        const char* name;
        juce::Rectangle<int> clip;
        juce::Point<int> origin;
    };

    const Case cases[] {
        { "whole image", { 0, 0, width, height }, {} },
        { "clip off the band grid", { 13, 37, 250, 151 }, {} },
        { "clip one band tall", { 0, 20, width, Tessel_BandedFill::bandRows }, {} },
        { "shifted origin", { 0, 0, width, height }, { 7, -19 } },
    };

    for (const auto& c : cases)
    {
        for (const juce::Path* path : std::array<const juce::Path*, 2> { &spectrum, &stroke })
        {
            SCOPED_TRACE (juce::String (c.name) + (path == &stroke ? ", stroke" : ", fill"));
            const auto once = render (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { g.fillPath (*path); });
            const auto banded = render (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { Tessel_BandedFill::fill (g, *path); });
            EXPECT_EQ (differingPixels (once, banded), 0);
        }
    }
}
