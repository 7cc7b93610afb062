/*
 * Covers the edges of a rectangle with a solid strip plus a fade. drawEdge fills the strip in the
 * colour and the fade with a linear gradient from the colour to its fully transparent version.
 * updateGradients only recomputes the end points of the stored gradients.
 */
namespace juce
{
namespace
{
// Keeps only the colours of the first two stops and places them at start and end.
void rebuild (ColourGradient& gradient, Point<float> start, Point<float> end)
{
    const auto n = gradient.getNumColours();
    const auto first = n > 0 ? gradient.getColour (0) : Colours::transparentBlack;
    const auto second = n > 1 ? gradient.getColour (1) : Colours::transparentBlack;
    gradient = ColourGradient (first, start, second, end, false);
}

void drawEdge (Graphics& g, Colour colour, Rectangle<int> solid, Rectangle<int> fade,
               Point<float> opaqueAt, Point<float> clearAt)
{
    // An offset of 0 gives an empty solid strip, which is skipped.
    if (! solid.isEmpty())
    {
        g.setColour (colour);
        g.fillRect (solid);
    }

    g.setGradientFill (ColourGradient (colour, opaqueAt, colour.withAlpha (0.0f), clearAt, false));
    g.fillRect (fade);
}
} // namespace

void ZrGradientMask::updateGradients()
{
    const auto w = (float) width, h = (float) height;
    // With height 300, offset 10 and fade 80, the bottom gradient runs from y 210 to y 290, with
    // its first colour at 210.
    rebuild (bottomGradient, { 0.0f, h - (float) (bottomOffset + bottomFadeSize) }, { 0.0f, h - (float) bottomOffset });
    rebuild (topGradient, { 0.0f, (float) topOffset }, { 0.0f, (float) (topOffset + topFadeSize) });
    rebuild (leftGradient, { (float) leftOffset, 0.0f }, { (float) (leftOffset + leftFadeSize), 0.0f });
    rebuild (rightGradient, { w - (float) (rightOffset + rightFadeSize), 0.0f }, { w - (float) rightOffset, 0.0f });
}

void ZrGradientMask::drawMask (Graphics& g) const
{
    // The strips' gradients are made here from `colour` and the sizes;
    // the four gradient fields are not read.
    if (leftEnabled)
        drawEdge (g, colour, { 0, 0, leftOffset, height }, { leftOffset, 0, leftFadeSize, height },
                  { (float) leftOffset, 0.0f }, { (float) (leftOffset + leftFadeSize), 0.0f });

    if (topEnabled)
        drawEdge (g, colour, { 0, 0, width, topOffset }, { 0, topOffset, width, topFadeSize },
                  { 0.0f, (float) topOffset }, { 0.0f, (float) (topOffset + topFadeSize) });

    if (rightEnabled)
    {
        // Right and bottom count from the far side. Width 400, offset 10 and fade 80 give a solid
        // strip over 390–400 and a fade over 310–390, opaque at 390.
        const auto inner = width - rightOffset;
        drawEdge (g, colour, { inner, 0, rightOffset, height }, { inner - rightFadeSize, 0, rightFadeSize, height },
                  { (float) inner, 0.0f }, { (float) (inner - rightFadeSize), 0.0f });
    }

    if (bottomEnabled)
    {
        const auto inner = height - bottomOffset;
        drawEdge (g, colour, { 0, inner, width, bottomOffset }, { 0, inner - bottomFadeSize, width, bottomFadeSize },
                  { 0.0f, (float) inner }, { 0.0f, (float) (inner - bottomFadeSize) });
    }
}
} // namespace juce
