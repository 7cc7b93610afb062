/*
 * Turns a gradient mask's enabled edges into strips of colours and blends them back into image
 * pixels. capture draws each enabled edge alone into a transparent image of the mask's size and
 * reads one colour per column or per row across that edge's region. blendInto blends these over
 * the same regions, clipped to an area, in capture's order. The strips hold the mask's colours as
 * they were at capture, so capture must run again after the mask changes.
 */
#include "Tessel_EdgeFades.h"

#include "Tessel_PixelBlend.h"

namespace
{
enum class Edge
{
    left,
    top,
    right,
    bottom
};

// A copy of the mask with every edge but the given one switched off, so its drawing holds that
// edge alone.
juce::ZrGradientMask withOnly (juce::ZrGradientMask mask, Edge edge)
{
    mask.leftEnabled = mask.leftEnabled && edge == Edge::left;
    mask.topEnabled = mask.topEnabled && edge == Edge::top;
    mask.rightEnabled = mask.rightEnabled && edge == Edge::right;
    mask.bottomEnabled = mask.bottomEnabled && edge == Edge::bottom;
    return mask;
}

bool isEnabled (const juce::ZrGradientMask& mask, Edge edge)
{
    switch (edge)
    {
        case Edge::left: return mask.leftEnabled;
        case Edge::top: return mask.topEnabled;
        case Edge::right: return mask.rightEnabled;
        case Edge::bottom: return mask.bottomEnabled;
    }

    return false;
}

// The solid part and the fade of one edge together, as drawMask lays them out.
juce::Rectangle<int> regionOf (const juce::ZrGradientMask& mask, Edge edge)
{
    const auto w = mask.width, h = mask.height;

    switch (edge)
    {
        case Edge::left: return { 0, 0, mask.leftOffset + mask.leftFadeSize, h };
        case Edge::top: return { 0, 0, w, mask.topOffset + mask.topFadeSize };
        case Edge::right:
        {
            // With width 200, offset 4 and fade 10, the right strip starts at column 186 and spans
            // 14 columns.
            const auto x = w - mask.rightOffset - mask.rightFadeSize;
            return { x, 0, w - x, h };
        }
        case Edge::bottom:
        {
            const auto y = h - mask.bottomOffset - mask.bottomFadeSize;
            return { 0, y, w, h - y };
        }
    }

    return {};
}
} // namespace

void Tessel_EdgeFades::capture (const juce::ZrGradientMask& mask)
{
    strips.clear();
    const juce::Rectangle<int> bounds { mask.width, mask.height };

    if (bounds.isEmpty())
        return;

    for (auto edge : { Edge::left, Edge::top, Edge::right, Edge::bottom })
    {
        if (! isEnabled (mask, edge))
            continue;

        // Clipped to the mask, so a fade larger than the mask reads no pixel outside the image.
        const auto region = regionOf (mask, edge).getIntersection (bounds);

        if (region.isEmpty())
            continue;

        // Drawn onto nothing, each pixel holds exactly the colour that the
        // mask blends there; a whole view's image keeps the gradients at
        // the view's own coordinates.
        juce::Image drawn (juce::Image::ARGB, mask.width, mask.height, true);

        {
            juce::Graphics g (drawn);
            withOnly (mask, edge).drawMask (g);
        }

        const juce::Image::BitmapData data (drawn, juce::Image::BitmapData::readOnly);
        Strip strip { region, edge == Edge::left || edge == Edge::right, {} };
        // Left and right strips read their region's top row, one colour per column; top and bottom
        // strips read its left column, one colour per row.
        const auto count = strip.coloursPerColumn ? region.getWidth() : region.getHeight();

        for (int i = 0; i < count; ++i)
        {
            const auto x = strip.coloursPerColumn ? region.getX() + i : region.getX();
            const auto y = strip.coloursPerColumn ? region.getY() : region.getY() + i;
            strip.colours.push_back (*reinterpret_cast<const juce::uint32*> (data.getPixelPointer (x, y)));
        }

        strips.push_back (std::move (strip));
    }
}

void Tessel_EdgeFades::blendInto (const juce::Image::BitmapData& pixels, juce::Rectangle<int> area) const
{
    for (const auto& strip : strips)
    {
        // An area that misses the strip gives an empty r, and no row is touched.
        const auto r = strip.region.getIntersection (area);

        for (auto y = r.getY(); y < r.getBottom(); ++y)
        {
            auto* line = reinterpret_cast<juce::uint32*> (pixels.getPixelPointer (r.getX(), y));

            if (strip.coloursPerColumn)
                Tessel_PixelBlend::blendColours (line, strip.colours.data() + (r.getX() - strip.region.getX()), r.getWidth());
            else
                Tessel_PixelBlend::blendRun (line, r.getWidth(), strip.colours[(size_t) (y - strip.region.getY())]);
        }
    }
}
