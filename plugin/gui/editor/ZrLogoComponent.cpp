/*
 * Draws a fixed two-letter mark as one filled path, rescaled to fit the component each time its
 * size changes. makeLogo builds the path once, resized caches the fitting transform, and paint
 * fills with that transform in the colour last set.
 */
#include "ZrLogoComponent.h"

namespace
{
// A "Z" and an "R" cut from one slab, on a 100 x 40 grid.
juce::Path makeLogo()
{
    juce::Path p;
    // Z
    p.startNewSubPath (0.0f, 0.0f);
    p.lineTo (44.0f, 0.0f);
    p.lineTo (44.0f, 8.0f);
    p.lineTo (14.0f, 32.0f);
    p.lineTo (44.0f, 32.0f);
    p.lineTo (44.0f, 40.0f);
    p.lineTo (0.0f, 40.0f);
    p.lineTo (0.0f, 32.0f);
    p.lineTo (30.0f, 8.0f);
    p.lineTo (0.0f, 8.0f);
    p.closeSubPath();
    // R: the stem and bowl as one outline with the counter cut out.
    p.startNewSubPath (52.0f, 0.0f);
    p.lineTo (86.0f, 0.0f);
    p.quadraticTo (100.0f, 0.0f, 100.0f, 12.0f);
    p.quadraticTo (100.0f, 22.0f, 90.0f, 24.0f);
    p.lineTo (100.0f, 40.0f);
    p.lineTo (90.0f, 40.0f);
    p.lineTo (80.0f, 24.0f);
    p.lineTo (60.0f, 24.0f);
    p.lineTo (60.0f, 40.0f);
    p.lineTo (52.0f, 40.0f);
    p.closeSubPath();
    p.startNewSubPath (60.0f, 8.0f);
    p.lineTo (60.0f, 16.0f);
    p.lineTo (86.0f, 16.0f);
    p.quadraticTo (92.0f, 16.0f, 92.0f, 12.0f);
    p.quadraticTo (92.0f, 8.0f, 86.0f, 8.0f);
    p.closeSubPath();
    // Even-odd filling makes the third subpath, drawn inside the R's outline, a hole rather than
    // more fill.
    p.setUsingNonZeroWinding (false);
    return p;
}
} // namespace

ZrLogoComponent::ZrLogoComponent()
    : logo (makeLogo())
{
}

ZrLogoComponent::~ZrLogoComponent() = default;

void ZrLogoComponent::setLogoColour (juce::Colour newColour)
{
    // The colour starts fully transparent, so nothing shows until this is called.
    colour = newColour;
    repaint();
}

juce::AffineTransform ZrLogoComponent::fitInto (const juce::Path& path, juce::Rectangle<float> area)
{
    const auto bounds = path.getBounds();

    if (bounds.isEmpty() || area.isEmpty())
        return {};

    // Keeps the aspect and centres it: the 100 x 40 path in a 200 x 200 area scales by 2 and sits
    // 60 pixels down.
    return juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (bounds, area);
}

void ZrLogoComponent::resized()
{
    transform = fitInto (logo, getLocalBounds().toFloat());
    repaint();
}

void ZrLogoComponent::paint (juce::Graphics& g)
{
    // An empty clip means nothing of this component needs drawing.
    if (logo.isEmpty() || g.getClipBounds().isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (logo, transform);
}
