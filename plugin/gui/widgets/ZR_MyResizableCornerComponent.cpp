/*
 * Turns a drag on the grip into one of two results: a new SCALE FACTOR once setSizeAndLimits has
 * given a design width, otherwise new bounds for the target component through the constrainer.
 * mouseDown records the target's bounds at the press, and mouseDrag measures from them. A
 * command-click resets the scale to 1 and sets ignoreDrag, so the rest of that drag is dropped
 * until release or exit. The mouseOverEditor setting, delivered through
 * nonAutomatableParamValueChanged, decides whether paint draws anything.
 */
#include "ZR_MyResizableCornerComponent.h"

#include "ResizeCornerMaths.h"

namespace
{
using namespace ParamData;

// Right-angled triangle with its right angle at the bottom-right corner (w, h) and its hypotenuse
// from bottom-left to top-right.
juce::Path triangle (float w, float h)
{
    juce::Path p;
    p.addTriangle (0.0f, h, w, h, w, 0.0f);
    return p;
}
} // namespace

void ZR_ComponentBoundsConstrainer::applyBoundsToComponent (juce::Component& component, juce::Rectangle<int> bounds)
{
    // A positioned component gets the bounds through its positioner, so a direct setBounds does
    // not bypass it.
    if (auto* positioner = component.getPositioner())
        positioner->applyNewBounds (bounds);
    else
        component.setBounds (bounds);
}

ZR_MyResizableCornerComponent::ZR_MyResizableCornerComponent (juce::Component* componentToResize, juce::ZrParamsManager& hub)
    : component (componentToResize), params (hub), cornerPath (triangle (20.0f, 20.0f))
{
    // Hidden until the pointer is next reported over the window.
    subscriptions.addNonAutomatableParamListener (this, ParamData::mouseOverEditor, juce::ZrParamsManager::registerSilently);
    setRepaintsOnMouseActivity (true);
    setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
}

void ZR_MyResizableCornerComponent::setFixedAspectRatio (double widthOverHeight)
{
    // Negative ratios become 0, which the JUCE constrainer takes as no fixed ratio.
    constrainer.setFixedAspectRatio (std::max (widthOverHeight, 0.0));
}

void ZR_MyResizableCornerComponent::setSizeAndLimits (const int& width, const int& height, const int& minWidth,
                                                      const int& minHeight, const int& maxWidth, const int& maxHeight)
{
    designWidth = width;
    // Minimums are held at 0 or above and each maximum at no less than its minimum, so the
    // constrainer never gets an empty range.
    const auto minW = std::max (minWidth, 0);
    const auto minH = std::max (minHeight, 0);
    constrainer.setSizeLimits (minW, minH, std::max (minW, maxWidth), std::max (minH, maxHeight));

    // A design size without area leaves the scale limits as they were.
    if (width <= 0 || height <= 0)
        return;

    // The tighter limit on each side wins: design 800x600 with minimum 400x400 gives max(0.5,
    // 0.667) = 0.667, the smallest scale that meets both minimums.
    minScale = std::max ((float) minWidth / (float) width, (float) minHeight / (float) height);
    maxScale = std::min ((float) maxWidth / (float) width, (float) maxHeight / (float) height);
}

void ZR_MyResizableCornerComponent::mouseExit (const juce::MouseEvent&)
{
    ignoreDrag = false;
}

void ZR_MyResizableCornerComponent::mouseDown (const juce::MouseEvent& e)
{
    if (component == nullptr)
        return;

    // Any press on the grip closes an open analyser settings window first.
    if ((bool) params.getNonAutomatableParamValue (analyserSettingsWindowOpen))
        params.setNonAutomatableParamValue (this, analyserSettingsWindowOpen, false);

    if (e.mods.isCommandDown())
    {
        params.setNonAutomatableParamValue (this, scaleFactor, 1.0);
        ignoreDrag = true;
    }
    else
    {
        pressBounds = component->getBounds();
    }
}

void ZR_MyResizableCornerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (component == nullptr || ignoreDrag)
        return;

    // Offset from the press point, rounded to whole pixels, so it is measured against pressBounds
    // rather than accumulated per event.
    const auto dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    const auto dy = juce::roundToInt (e.position.y - e.mouseDownPosition.y);

    // Scale mode: the scale comes from the width at the press plus the horizontal offset, against
    // the design width and the scale limits; the window follows the parameter.
    if (designWidth > 0)
    {
        const auto s = ResizeCornerMaths::scaleForDrag (pressBounds.getWidth(), dx, designWidth, minScale, maxScale);
        params.setNonAutomatableParamValue (this, scaleFactor, (double) s);
        return;
    }

    // Free mode keeps the top-left corner and clamps negative sizes to 0; the constrainer may move
    // only the bottom and right edges.
    const auto bounds = pressBounds.withSize (std::max (0, pressBounds.getWidth() + dx), std::max (0, pressBounds.getHeight() + dy));
    constrainer.setBoundsForComponent (component.get(), bounds, false, false, true, true);
}

void ZR_MyResizableCornerComponent::mouseUp (const juce::MouseEvent&)
{
    ignoreDrag = false;
}

bool ZR_MyResizableCornerComponent::hitTest (int x, int y)
{
    // Only points inside the area decided by ResizeCornerMaths claim the mouse; clicks elsewhere
    // go to the components beneath.
    return ResizeCornerMaths::hits (x, y, getWidth(), getHeight());
}

void ZR_MyResizableCornerComponent::resized()
{
    cornerPath = triangle ((float) getWidth(), (float) getHeight());
}

void ZR_MyResizableCornerComponent::paint (juce::Graphics& g)
{
    // Nothing is drawn while the pointer is away, though the grip still takes clicks in its hit
    // area.
    if (! mouseOverEditor)
        return;

    g.setColour (GuiTheme::labelColour);
    g.fillPath (cornerPath);
}

void ZR_MyResizableCornerComponent::nonAutomatableParamValueChanged (int id, juce::var value)
{
    if (id != ParamData::mouseOverEditor)
        return;

    mouseOverEditor = (bool) value;
    repaint();
}
