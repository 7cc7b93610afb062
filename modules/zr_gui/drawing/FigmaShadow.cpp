/*
 * Draws shadows from a blurred one-channel mask. makeMask paints the offset path, widened by the
 * spread, into an image covering only the visible part; for an inner shadow it paints everything
 * outside the path instead. It then blurs the mask. The draw methods paint the mask in the shadow
 * colour, the inner one clipped to the path.
 */
namespace juce
{
Image FigmaShadow::makeMask (const Graphics& g, const Path& path, Side side, Point<int>& position) const
{
    // The mask reaches past the path by the blur plus the spread plus one pixel: radius 4 and
    // spread 2 give 7 on each side.
    const auto margin = radius + spread + 1;
    const auto shape = path.getBounds().getSmallestIntegerContainer().expanded (margin);
    const auto displaced = shape.translated (offsetX, offsetY);

    // An inner mask also covers the undisplaced shape, where the shadow is drawn.
    auto area = side == Side::inner ? (shape.isEmpty() ? displaced : shape.getUnion (displaced)) : displaced;

    // Only what can be seen, with room for the blur to run in from outside.
    area = area.getIntersection (g.getClipBounds().expanded (margin));

    if (area.getWidth() < 3 || area.getHeight() < 3)
        return {};

    Image mask (Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    Graphics mg (mask);
    mg.setColour (Colours::white);

    const auto toMask = AffineTransform::translation ((float) (offsetX - area.getX()), (float) (offsetY - area.getY()));
    // A butt-ended stroke of width 2·spread reaches spread pixels past the outline, which grows
    // the outer shape and narrows the inner hole.
    const PathStrokeType spreadStroke ((float) (2 * spread), PathStrokeType::mitered, PathStrokeType::butt);

    if (side == Side::inner)
    {
        // White everywhere outside the displaced shape; a spread narrows
        // the hole (a spread of 1 is too thin to show).
        Path outside (path);
        outside.applyTransform (toMask);
        outside.addRectangle (0.0f, 0.0f, (float) area.getWidth(), (float) area.getHeight());
        // Even-odd filling of the rectangle plus the path leaves the path as a hole.
        outside.setUsingNonZeroWinding (false);
        mg.fillPath (outside);

        if (spread >= 2)
            mg.strokePath (path, spreadStroke, toMask);
    }
    else
    {
        mg.fillPath (path, toMask);

        if (spread >= 1)
            mg.strokePath (path, spreadStroke, toMask);
    }

    if (radius > 0)
        applyStackBlur (mask, (unsigned int) radius);

    position = area.getPosition();
    return mask;
}

void FigmaShadow::drawInnerShadowForPath (Graphics& g, const Path& path) const
{
    Point<int> position;
    const auto mask = makeMask (g, path, Side::inner, position);

    if (! mask.isValid())
        return;

    Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (path);
    g.setColour (colour);
    g.drawImageAt (mask, position.x, position.y, true);
}

void FigmaShadow::drawOuterShadowForPath (Graphics& g, const Path& path, bool) const
{
    Point<int> position;
    const auto mask = makeMask (g, path, Side::outer, position);

    if (! mask.isValid())
        return;

    g.setColour (colour);
    g.drawImageAt (mask, position.x, position.y, true);
}
} // namespace juce
