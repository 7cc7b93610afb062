#pragma once

namespace juce
{
// Fades the content of a rectangular view into a solid colour along any
// of its four edges: each enabled edge gets a solid strip of `offset`
// pixels at the border, then a strip of `fadeSize` pixels in which the
// colour fades out. The owner sets the fields, calls updateGradients after
// changing sizes, offsets or dimensions, and calls drawMask from its paint,
// over the content to be faded.
struct ZrGradientMask
{
    ColourGradient bottomGradient;
    ColourGradient topGradient;
    ColourGradient leftGradient;
    ColourGradient rightGradient;

    int bottomFadeSize = 80;
    int topFadeSize = 80;
    int leftFadeSize = 80;
    int rightFadeSize = 80;

    int bottomOffset = 0;
    int topOffset = 0;
    int leftOffset = 0;
    int rightOffset = 0;

    // The masked rectangle starts at the owner's top-left corner.
    int width = 0;
    int height = 0;

    bool bottomEnabled = false;
    bool topEnabled = false;
    bool leftEnabled = false;
    bool rightEnabled = false;

    Colour colour;

    // Rebuilds the four gradients as two-stop linear ones across their
    // fade strips, keeping the colours of their first two stops
    // (transparent black where a gradient has fewer).
    void updateGradients();

    // Draws the enabled edges, left, top, right, bottom; where two meet,
    // the corner is covered by both.
    void drawMask (Graphics& g) const;
};
} // namespace juce
