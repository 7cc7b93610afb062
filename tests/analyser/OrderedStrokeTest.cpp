/*
 * Checks that Tessel_OrderedStroke::stroke gives exactly the pixels of Graphics::strokePath on the
 * same path. Each case renders the path both ways through renderPath with the same clip, origin
 * and scale, and differingPixels must report 0. The cases vary the path (spectrum, overlapping
 * line and triangle, curve, empty), the stroke joints and caps, the clip, the origin and the
 * scale. A single stroker is reused across all cases.
 */
#include "PathPixels.h"

#include <gui/analyser/painter/Tessel_OrderedStroke.h>

#include <gtest/gtest.h>

using namespace tessel::test;

namespace
{
// An open jagged line and a closed triangle crossing it: pieces that overlap
// and an outline that winds over itself.
juce::Path lineAndTriangle (int width, int height)
{
    // A fixed seed keeps the jagged line identical from run to run.
    juce::Random random (3);
    juce::Path path;
    path.startNewSubPath (3.0f, (float) height / 2.0f);

    // A point every 3 px, with y between 20% and 80% of the height.
    for (int x = 6; x < width - 3; x += 3)
        path.lineTo ((float) x, (float) height * (0.2f + 0.6f * random.nextFloat()));

    path.addTriangle (20.0f, 10.0f, (float) width - 30.0f, (float) height / 2.0f, 40.0f, (float) height - 8.0f);
    return path;
}

juce::Path curved (int width, int height)
{
    juce::Path path;
    path.startNewSubPath (0.0f, (float) height);
    // At t = 0.5 the curve is at y = 0.25·h − 0.5·h + 0.25·h = 0, so it just reaches the top edge.
    path.quadraticTo ((float) width / 2.0f, -(float) height, (float) width, (float) height);
    return path;
}
} // namespace

// Handing the outline's lines over in another order must not move a single
// pixel, whatever the path, the stroke, the clip or the transform.
TEST (OrderedStroke, MatchesTheStrokeOfTheWholeOutline)
{
    constexpr int width = 300, height = 200;
    const juce::PathStrokeType mitred (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const juce::PathStrokeType thick (9.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::square);
    const juce::PathStrokeType rounded (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    struct Case
    {
        const char* name;
        juce::Path path;
        juce::PathStrokeType type;
        juce::Rectangle<int> clip;
        juce::Point<int> origin;
        float scale;
    };

    // The scaled case halves the path and scales by 2, so it covers the same area as the unscaled
    // ones.
    const Case cases[] {
        { "spectrum", jaggedSpectrum (width, height), mitred, { 0, 0, width, height }, {}, 1.0f },
        { "spectrum, clip off the strip grid", jaggedSpectrum (width, height), mitred, { 13, 37, 250, 151 }, {}, 1.0f },
        { "spectrum, clip one strip tall", jaggedSpectrum (width, height), mitred, { 0, 20, width, 64 }, {}, 1.0f },
        { "spectrum, shifted origin", jaggedSpectrum (width, height), mitred, { 0, 0, width, height }, { 7, -19 }, 1.0f },
        { "spectrum, scaled", jaggedSpectrum (width / 2, height / 2), mitred, { 0, 0, width, height }, {}, 2.0f },
        { "open line and triangle", lineAndTriangle (width, height), mitred, { 0, 0, width, height }, {}, 1.0f },
        { "thick bevelled stroke", lineAndTriangle (width, height), thick, { 0, 0, width, height }, {}, 1.0f },
        { "rounded joints", jaggedSpectrum (width, height), rounded, { 0, 0, width, height }, {}, 1.0f },
        { "curve", curved (width, height), mitred, { 0, 0, width, height }, {}, 1.0f },
        { "empty path", juce::Path(), mitred, { 0, 0, width, height }, {}, 1.0f },
    };

    // One instance serves every case, so nothing one case leaves in it may change the pixels of
    // the next.
    Tessel_OrderedStroke ordered;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The scale is added before either stroke runs, so both renderings see the same transform.
        const auto draw = [&c] (juce::Graphics& g, auto&& stroke) {
            g.addTransform (juce::AffineTransform::scale (c.scale));
            stroke (g);
        };

        const auto whole = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) {
            draw (g, [&] (juce::Graphics& s) { s.strokePath (c.path, c.type); });
        });
        const auto inOrder = renderPath (width, height, c.clip, c.origin, [&] (juce::Graphics& g) {
            draw (g, [&] (juce::Graphics& s) { ordered.stroke (s, c.path, c.type); });
        });

        EXPECT_EQ (differingPixels (whole, inOrder), 0);
    }
}
