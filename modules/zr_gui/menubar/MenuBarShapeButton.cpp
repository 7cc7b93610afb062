/*
 * Keeps one path and transforms it in place into the button's coordinates. setShape,
 * setContentHeight and resized each rescale or move it through fitTransform, so the path's own
 * bounds always hold the current content size and position. Painting fills that path in the state
 * colour, shrunk about its centre while held down if pressedShrink is set.
 */
namespace juce
{
MenuBarShapeButton::MenuBarShapeButton()
{
    shape.setUsingNonZeroWinding (true);
}

bool MenuBarShapeButton::hasContent (const Path& path)
{
    for (Path::Iterator it (path); it.next();)
        if (it.elementType == Path::Iterator::lineTo || it.elementType == Path::Iterator::quadraticTo
            || it.elementType == Path::Iterator::cubicTo)
            return true;

    return false;
}

AffineTransform MenuBarShapeButton::fitTransform (Rectangle<float> bounds, Rectangle<float> box)
{
    const auto w = bounds.getWidth(), h = bounds.getHeight();

    // A degenerate box or shape leaves the path where it is; this also keeps the divisions below
    // away from zero.
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || w <= 0.0f || h <= 0.0f)
        return {};

    const auto ratio = h / w;
    auto newW = box.getWidth(), newH = box.getWidth() * ratio;

    // The shape is taller than the box's proportions, so height limits it. For example, bounds of
    // 20 x 10 in a 30 x 30 box give ratio 0.5, newW 30 and newH 15. Bounds of 10 x 40 give ratio
    // 4, so newW is 7.5 and newH is 30.
    if (ratio > box.getHeight() / box.getWidth())
    {
        newW = box.getHeight() / ratio;
        newH = box.getHeight();
    }

    return AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
        .scaled (newW / w, newH / h)
        .translated (box.getCentreX(), box.getCentreY());
}

void MenuBarShapeButton::fitInto (Rectangle<float> box)
{
    shape.applyTransform (fitTransform (shape.getBounds(), box));
}

void MenuBarShapeButton::setShape (const Path& newShape)
{
    const auto hadContent = hasContent (shape);
    const auto oldHeight = shape.getBounds().getHeight();

    shape.clear();
    shape.addPath (newShape);

    if (hadContent)
    {
        // The old content height is centred vertically, and the same margin is used left and
        // right, so a wide shape may end up limited by width instead.
        const auto margin = ((float) getHeight() - oldHeight) / 2.0f;
        fitInto ({ margin, margin, (float) getWidth() - 2.0f * margin, oldHeight });
        repaint();
    }
}

void MenuBarShapeButton::setContentHeight (float height)
{
    if (! hasContent (shape))
        return;

    const auto margin = ((float) getHeight() - height) / 2.0f;
    fitInto ({ margin, margin, (float) getWidth() - 2.0f * margin, height });
    repaint();
}

int MenuBarShapeButton::getContentWidthForHeight (float height)
{
    if (! hasContent (shape))
        return 0;

    const auto bounds = shape.getBounds();
    // The result keeps the shape's proportions and is truncated. For example, the menu path's 20 x
    // 20 bounds at height 15 give 15.
    return (int) (bounds.getWidth() * height / bounds.getHeight());
}

void MenuBarShapeButton::resized()
{
    if (hasContent (shape))
    {
        const auto w = shape.getBounds().getWidth(), h = shape.getBounds().getHeight();
        fitInto ({ ((float) getWidth() - w) / 2.0f, ((float) getHeight() - h) / 2.0f, w, h });
    }

    repaint();
}

void MenuBarShapeButton::paintButton (Graphics& g, bool, bool down)
{
    if (! hasContent (shape))
        return;

    g.setColour (getStateColour());

    if (! down || pressedShrink == 0.0f)
    {
        g.fillPath (shape);
        return;
    }

    const auto bounds = shape.getBounds();
    const auto dx = pressedShrink * bounds.getWidth(), dy = pressedShrink * bounds.getHeight();
    const auto box = bounds.withSizeKeepingCentre (jmax (0.0f, bounds.getWidth() - 2.0f * dx),
                                                   jmax (0.0f, bounds.getHeight() - 2.0f * dy));
    g.fillPath (shape, fitTransform (bounds, box));
}
} // namespace juce
