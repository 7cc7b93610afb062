/*
 * Checks that Tessel_BandedFill::fill paints exactly the pixels a single fillPath paints, for a
 * jagged spectrum path and for its 2-pixel mitered stroke. Each case renders both ways with the
 * same clip and origin and requires zero differing pixels; the clips cover the whole image, edges
 * off the band grid, a clip exactly bandRows tall, and a shifted origin.
 */
#include "PathPixels.h"

#include <gui/analyser/Tessel_BandedFill.h>

#include <gtest/gtest.h>

#include <array>

using namespace tessel::test;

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
        // The path is told apart by address, so a failure names whether the fill or the stroke
        // differed.
        for (const juce::Path* path : std::array<const juce::Path*, 2> { &spectrum, &stroke })
        {
            SCOPED_TRACE (juce::String (c.name) + (path == &stroke ? ", stroke" : ", fill"));
            const auto once = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { g.fillPath (*path); });
            const auto banded = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) { Tessel_BandedFill::fill (g, *path); });
            EXPECT_EQ (differingPixels (once, banded), 0);
        }
    }
}
