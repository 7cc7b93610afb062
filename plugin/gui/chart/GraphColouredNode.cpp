#include "GraphColouredNode.h"

GraphColouredNode::GraphColouredNode (juce::Colour curveColour)
    : colour (curveColour)
{
    updateGraphAlphaColour();
}

GraphColouredNode::AlphaTargets GraphColouredNode::targetsFor (int state) noexcept
{
    // A dragged band shows its area only; a hovered one its area and a stronger outline.
    static constexpr AlphaTargets table[ChartFade::numStates] {
        { 0.0f, 0.0f },
        { 0.0f, 0.45f },
        { 0.7f, 0.0f },
        { 0.2f, 0.75f },
        { 0.0f, 0.3f },
        { 0.4f, 0.0f },
        { 0.15f, 0.5f },
    };
    return table[juce::jlimit (0, (int) ChartFade::numStates - 1, state)];
}

void GraphColouredNode::updateGraphAlphaColour()
{
    const int state = ChartFade::stateFor (mouseOverEditor, engaged, dragged, hovered);

    if (state == alphaState)
        return;

    alphaState = state;
    const auto targets = targetsFor (state);
    fillAlpha.retarget (targets.fill);
    strokeAlpha.retarget (targets.stroke);

    if (parent != nullptr)
        parent->childGraphChanged (this);
}

void GraphColouredNode::recalculatePath()
{
    if (graphData.isEmpty())
        return;

    applyFilterToGraphData();

    const int n = numLevels();
    const float* level = levels();

    outlinePath.clear();
    outlinePath.startNewSubPath (0.0f, level[0]);
    for (int i = 1; i < n; ++i)
        outlinePath.lineTo ((float) i, level[i]);

    recalculateNodeHandle();

    // The area closes on the 0 dB line one column beyond the last point. It is
    // built point by point rather than copied so both paths keep their storage.
    curvePath.clear();
    curvePath.startNewSubPath (0.0f, level[0]);
    for (int i = 1; i < n; ++i)
        curvePath.lineTo ((float) i, level[i]);
    curvePath.lineTo ((float) n, 0.0f);
    curvePath.lineTo (0.0f, 0.0f);
    curvePath.closeSubPath();
    curvePath.applyTransform (graphTransform);

    // Stroked through the transform, so the width is in pixels, not dB.
    juce::PathStrokeType (lineScale, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outlinePath, outlinePath, graphTransform, 1.0f);

    if (parent != nullptr)
        parent->childGraphChanged (this);
}

void GraphColouredNode::paintGraph (juce::Graphics& g)
{
    for (auto* child : children)
        child->paintGraph (g);

    if (fillAlpha.current > 0.0f)
    {
        g.setColour (colour.withAlpha (fillAlpha.current));
        g.fillPath (curvePath);
    }

    if (strokeAlpha.current > 0.0f)
    {
        g.setColour (colour.withAlpha (strokeAlpha.current));
        g.fillPath (outlinePath);
    }
}

void GraphColouredNode::performAnimation (double elapsedMs)
{
    const auto t = (float) elapsedMs;
    fillAlpha.advance (t);
    strokeAlpha.advance (t);
    GraphNode::performAnimation (elapsedMs);
}

void GraphColouredNode::onAnimationEnd()
{
    fillAlpha.finish();
    strokeAlpha.finish();
    GraphNode::onAnimationEnd();
}
