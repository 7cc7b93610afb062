/*
 * Joins the node tree to the one JUCE component it paints into. A fade clock drives the animation
 * steps and repaints, a resize pushes the component's size down the tree, and some parameter
 * changes start the fade. Every change report from a child becomes a repaint. An added channel
 * switch node is remembered so that visibility can register or drop its listeners.
 */
#include "GraphRootComponent.h"

// Both callbacks repaint, so the final state after onAnimationEnd is drawn as well as each step.
GraphRootComponent::GraphRootComponent()
    : fadeClock (
        *this,
        [this] (double delta) { performAnimation (delta); repaint(); },
        [this] { onAnimationEnd(); repaint(); })
{
    // Neither this component nor its children take clicks; events pass to whatever lies behind.
    setInterceptsMouseClicks (false, false);
}

GraphRootComponent::~GraphRootComponent() = default;

void GraphRootComponent::addNode (std::unique_ptr<GraphNode> node)
{
    // The pointer is taken before the move because the unique_ptr is empty afterwards; if several
    // switch nodes are added, the last one is kept.
    auto* channelSwitchNode = dynamic_cast<ChannelSwitchGraphNode*> (node.get());
    GraphNode::addNode (std::move (node));

    if (channelSwitchNode != nullptr)
        channelSwitch = channelSwitchNode;
}

void GraphRootComponent::childGraphChanged (GraphNode*)
{
    repaint();
}

void GraphRootComponent::paintGraph (juce::Graphics& g)
{
    for (auto* child : children)
        child->paintGraph (g);
}

void GraphRootComponent::paint (juce::Graphics& g)
{
    paintGraph (g);
}

void GraphRootComponent::resized()
{
    setGraphSize (getWidth(), getHeight(), true);
    repaint();
}

void GraphRootComponent::visibilityChanged()
{
    // Only the switch's own registrations change, not its children's, because this calls the
    // implementation rather than updateListeners.
    if (channelSwitch != nullptr)
        channelSwitch->updateListenersImplementation (isVisible());
}

void GraphRootComponent::paramValueChanged (int id, float)
{
    if (id == ParamData::engageCh1 || id == ParamData::engageCh2)
        startAnimation();
}

void GraphRootComponent::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case ParamData::scaleFactor:
            // The scale is stored only here; resized sends the size down the tree again so the
            // nodes pick it up, and it is skipped while the component has no area yet.
            lineScale = (float) value;
            if (getWidth() > 0 && getHeight() > 0)
                resized();
            break;

        case ParamData::mouseOverEditor:
        case ParamData::mouseOverFilter:
        case ParamData::mouseDragFilter:
            startAnimation();
            break;

        default:
            break;
    }
}

void GraphRootComponent::startAnimation()
{
    fadeClock.start();
}
