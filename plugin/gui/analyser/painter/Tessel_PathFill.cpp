/*
 * Fills paths either through the Graphics in strips of rows, or, when built over an ARGB bitmap,
 * by flattening each path into lines, building an edge table over the Graphics' clip bounds and
 * walking it with a solid fill that writes the bitmap directly. The caller's Scratch caches the
 * flattened lines by path pointer, so several strips filling one path flatten it once.
 */
#include "Tessel_PathFill.h"

#include "Tessel_StripFill.h"
#include "Tessel_PixelBlend.h"

#include <algorithm>

namespace
{
// The software renderer's solid fill of ARGB pixels (blending, not
// replacing), with runs blended several pixels at a time.
class SolidFill
{
public:
    SolidFill (const juce::Image::BitmapData& d, juce::PixelARGB c) : data (d), colour (c) {}

    void setEdgeTableYPos (int y) noexcept
    {
        // Both pointers address the same row: the single-pixel callbacks blend through the typed
        // pointer, while runs pass the raw words to Tessel_PixelBlend.
        line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        words = reinterpret_cast<juce::uint32*> (data.getLinePointer (y));
    }

    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (colour); }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        auto p = colour;
        // For partial coverage, the colour's alpha is scaled by the edge table's level once, and
        // the whole run is then blended with that colour.
        p.multiplyAlpha (level);
        run (x, width, p);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { run (x, width, colour); }

private:
    void run (int x, int width, juce::PixelARGB p) const noexcept { Tessel_PixelBlend::blendRun (words + x, width, p.getNativeARGB()); }

    const juce::Image::BitmapData& data;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;
    juce::uint32* words = nullptr; // the same pixels
};
} // namespace

Tessel_PathFill::Tessel_PathFill (juce::Graphics& graphics) : g (graphics) {}

Tessel_PathFill::Tessel_PathFill (juce::Graphics& graphics, const juce::Image::BitmapData& pixelsIn, Scratch& scratchIn)
    : g (graphics),
      pixels (&pixelsIn),
      scratch (&scratchIn)
{
    // Marks every cached entry free but keeps its line vector, so paths from an earlier fill are
    // flattened again into storage that is already allocated.
    for (auto& f : scratchIn.flattened)
        f.path = nullptr;

    jassert (pixelsIn.pixelFormat == juce::Image::ARGB && pixelsIn.pixelStride == (int) sizeof (juce::PixelARGB));
    jassert (graphics.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f);
}

void Tessel_PathFill::setColour (juce::Colour c)
{
    // The colour is stored in both places: direct pixel fills read this copy, and fills through
    // the Graphics read g's.
    colour = c;
    g.setColour (c);
}

void Tessel_PathFill::fill (const juce::Path& path) const
{
    if (pixels == nullptr)
    {
        Tessel_StripFill::fill (g, path);
        return;
    }

    if (path.isEmpty())
        return;

    // Each part of the image this fill draws takes the same lines.
    auto& flattened = scratch->flattened;
    const auto bounds = path.getBounds();
    // Lookup order: the entry already made for this path, else a freed entry, else a newly
    // appended one.
    auto known = std::find_if (flattened.begin(), flattened.end(), [&] (const auto& f) { return f.path == &path; });

    if (known == flattened.end())
        known = std::find_if (flattened.begin(), flattened.end(), [] (const auto& f) { return f.path == nullptr; });

    if (known == flattened.end())
        known = flattened.insert (flattened.end(), Scratch::Flattened {});

    // The same pointer with equal bounds counts as the same path and keeps its lines; a path that
    // moved or was resized is flattened again.
    if (known->path != &path || known->bounds != bounds)
    {
        known->path = &path;
        known->bounds = bounds;
        known->lines.clear();

        for (juce::PathFlatteningIterator it (path); it.next();)
            known->lines.push_back ({ it.x1, it.y1, it.x2, it.y2 });
    }

    fill (known->lines.data(), known->lines.size(), path.isUsingNonZeroWinding());
}

void Tessel_PathFill::fill (const Tessel_EdgeRows::Line* lines, size_t numLines, bool useNonZeroWinding) const
{
    jassert (pixels != nullptr);

    if (pixels == nullptr)
        return;

    // What the renderer does for a path under a clip of one rectangle and no
    // transform: an edge table over the clip, walked with a solid fill.
    const auto clip = g.getClipBounds();

    if (clip.isEmpty() || numLines == 0)
        return;

    scratch->rows.build (clip, lines, numLines, useNonZeroWinding);
    SolidFill solid (*pixels, colour.getPixelARGB());
    scratch->rows.iterate (solid);
}
