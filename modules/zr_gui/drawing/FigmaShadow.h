#pragma once

namespace juce
{
// A soft drop shadow of any path, described the way a design tool does:
// colour (its alpha scales the whole shadow), offset, blur radius and
// spread, all in pixels of the target. Filled in field by field.
struct FigmaShadow
{
    Colour colour;
    int offsetX = 0;
    int offsetY = 0;
    int radius = 0;
    int spread = 0;

    // Darkens (or lightens) the inside of the path along the edges that
    // the displaced shape uncovers. Leaves the clip, colour and origin of
    // g as it found them.
    void drawInnerShadowForPath (Graphics& g, const Path& path) const;

    // Draws the shadow around and under the path; the caller paints the
    // shape on top afterwards. Leaves g's colour set to the shadow's.
    // The flag has no effect.
    void drawOuterShadowForPath (Graphics& g, const Path& path, bool unused = false) const;

private:
    enum class Side
    {
        inner,
        outer
    };

    // The blurred one-channel mask of the shadow and where it goes in g;
    // an invalid image when nothing of it can be seen.
    Image makeMask (const Graphics& g, const Path& path, Side side, Point<int>& position) const;
};
} // namespace juce
