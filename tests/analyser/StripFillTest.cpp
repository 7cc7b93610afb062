/*
 * Checks that Tessel_StripFill::fill paints exactly the pixels of one Graphics::fillPath call.
 * Both are drawn over the same background and colour by renderPath and compared with
 * differingPixels. Each case draws a jagged spectrum outline and its stroked outline under several
 * clips and origins.
 */
#include "PathPixels.h"

#include <gui/analyser/painter/Tessel_StripFill.h>

#include <gtest/gtest.h>

#include <array>

using namespace tessel::test;

// Filling in strips must give exactly the pixels of one pass: no seams at the
// strip edges, no rows lost or doubled at the clip's ends.
TEST (StripFill, MatchesOnePassPixelForPixel)
{
    constexpr int width = 300, height = 200;
    const auto spectrum = jaggedSpectrum (width, height);
    juce::Path stroke;
    // Mitered joins and butt caps turn the jagged outline into many thin spikes, giving the strips
    // narrow edges to cut through.
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, spectrum);

    struct Case
    {
        const char* name;
        juce::Rectangle<int> clip;
        juce::Point<int> origin;
    };

    const Case cases[] {
        { "whole image", { 0, 0, width, height }, {} },
        { "clip off the strip grid", { 13, 37, 250, 151 }, {} },
        { "clip one strip tall", { 0, 20, width, Tessel_StripFill::stripRows }, {} },
        { "shifted origin", { 0, 0, width, height }, { 7, -19 } },
    };

    for (const auto& c : cases)
    {
        for (const juce::Path* path : std::array<const juce::Path*, 2> { &spectrum, &stroke })
        {
            SCOPED_TRACE (juce::String (c.name) + (path == &stroke ? ", stroke" : ", fill"));
            const auto once = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { g.fillPath (*path); });
            const auto striped = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { Tessel_StripFill::fill (g, *path); });
            // A single differing pixel, such as a seam row, fails the case.
            EXPECT_EQ (differingPixels (once, striped), 0);
        }
    }
}
