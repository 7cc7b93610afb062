#pragma once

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
    // (rounded joints or ends) is filled as it is. Like the fills' bands, the
    // bands here assume g is not rotated or sheared.
    void stroke (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type);

private:
    struct Line
    {
        float x1, y1, x2, y2;
        float left() const noexcept { return juce::jmin (x1, x2); }
    };

    bool collectLines();
    void fillLines (juce::Graphics& g, float top, float bottom);

    std::vector<Line> lines;
    juce::Path outline, ordered; // kept between frames for their storage
};
