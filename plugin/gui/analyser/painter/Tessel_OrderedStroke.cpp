#include "Tessel_OrderedStroke.h"

#include "Tessel_StripFill.h"

#include <algorithm>
#include <limits>

bool Tessel_OrderedStroke::collectLines()
{
    lines.clear();

    for (juce::Path::Iterator it (outline); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
            case juce::Path::Iterator::lineTo:
            case juce::Path::Iterator::closePath:
                break;

            case juce::Path::Iterator::quadraticTo:
            case juce::Path::Iterator::cubicTo:
            default:
                return false;
        }
    }

    // The same lines the renderer takes from the outline, closing lines included.
    for (juce::PathFlatteningIterator it (outline); it.next();)
        lines.push_back ({ it.x1, it.y1, it.x2, it.y2 });

    return true;
}

void Tessel_OrderedStroke::stroke (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type)
{
    prepare (path, type, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillPrepared (Tessel_PathFill (g), ordered);
}

void Tessel_OrderedStroke::prepare (const juce::Path& path, const juce::PathStrokeType& type, float physicalPixelScale)
{
    type.createStrokedPath (outline, path, {}, physicalPixelScale);
    outlineIsLines = collectLines();

    if (outlineIsLines)
        std::sort (lines.begin(), lines.end(),
                   [] (const Line& a, const Line& b) { return juce::jmin (a.x1, a.x2) < juce::jmin (b.x1, b.x2); });
}

void Tessel_OrderedStroke::fillPrepared (const Tessel_PathFill& target, juce::Path& scratch) const
{
    if (! outlineIsLines)
    {
        target.fill (outline);
        return;
    }

    // Straight into pixels the lines go as they are, each part of the image
    // taking those that cross it.
    if (target.getPixels() != nullptr)
    {
        target.fill (lines.data(), lines.size(), outline.isUsingNonZeroWinding());
        return;
    }

    auto& g = target.getGraphics();
    const auto clip = g.getClipBounds();

    // As for the fills, strips of rows keep each table small; under a scaling
    // transform their edges would fall between device rows.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        fillLines (target, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), scratch);
        return;
    }

    for (auto y = clip.getY(); y < clip.getBottom(); y += Tessel_StripFill::stripRows)
    {
        const auto rows = juce::jmin (Tessel_StripFill::stripRows, clip.getBottom() - y);
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (clip.getX(), y, clip.getWidth(), rows))
            fillLines (target, (float) y - 1.0f, (float) (y + rows) + 1.0f, scratch);
    }
}

void Tessel_OrderedStroke::fillLines (const Tessel_PathFill& target, float top, float bottom, juce::Path& scratch) const
{
    // Lines of open pieces add their crossings and nothing else; lines
    // outside the rows drawn add nothing at all.
    scratch.clear();
    scratch.setUsingNonZeroWinding (outline.isUsingNonZeroWinding());

    for (const auto& line : lines)
    {
        if (juce::jmax (line.y1, line.y2) < top || juce::jmin (line.y1, line.y2) > bottom)
            continue;

        scratch.startNewSubPath (line.x1, line.y1);
        scratch.lineTo (line.x2, line.y2);
    }

    if (! scratch.isEmpty())
        target.fill (scratch);
}
