#pragma once

#include "Tessel_PathFill.h"

#include <TesselModules.h>

#include <vector>

// Strokes a path with its outline's lines handed to the renderer from left to
// right. The renderer sorts each row's crossings of an outline by x; a
// stroke's outline runs out along one side of the path and back along the
// other, so for a jagged spectrum every row holds hundreds of crossings in
// two opposed runs, the costliest order to sort. Each line becomes a
// separate piece of its own, with its direction kept: the crossings, and so
// every pixel, stay what the outline gives, but each row arrives nearly in
// order.
class Tessel_OrderedStroke
{
public:
    // Fills the stroke with g's current colour. An outline with curves
    // (rounded joints or ends) is filled as it is. Like the fills' strips, the
    // strips here assume g is not rotated or sheared.
    void stroke (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type);

    // stroke() in two halves, for one outline drawn by several threads into
    // parts of an image: prepare once, then each thread fills its part with
    // a scratch path of its own.
    void prepare (const juce::Path& path, const juce::PathStrokeType& type, float physicalPixelScale);
    void fillPrepared (const Tessel_PathFill& target, juce::Path& scratch) const;

private:
    using Line = Tessel_EdgeRows::Line;

    bool collectLines();
    void fillLines (const Tessel_PathFill& target, float top, float bottom, juce::Path& scratch) const;

    std::vector<Line> lines;
    bool outlineIsLines = false;
    juce::Path outline, ordered; // kept between frames for their storage
};
