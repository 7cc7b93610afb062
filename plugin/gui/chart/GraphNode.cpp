/*
 * The tree mechanics every chart node shares: ownership and parent links, settings passed down,
 * and change reports passed up. Each setter stores its own value first and, when asked, recurses
 * depth-first through the children in array order, so a subtree ends up matching its top.
 * Animation steps and listener registration always visit every child.
 */
#include "GraphNode.h"

void GraphNode::addNode (std::unique_ptr<GraphNode> node)
{
    if (node == nullptr)
        return;

    // The parent link is set before the node is stored, so the child can report changes upward at
    // once; release hands deletion to the OwnedArray.
    node->parent = this;
    children.add (node.release());
}

void GraphNode::setChartGainRange (juce::Range<float> range, bool propagate)
{
    chartGainRange = range;

    if (propagate)
        for (auto* child : children)
            child->setChartGainRange (range, true);
}

void GraphNode::setChartFrequencyRange (juce::Range<float> range, bool propagate)
{
    chartFrequencyRange = range;

    if (propagate)
        for (auto* child : children)
            child->setChartFrequencyRange (range, true);
}

void GraphNode::setGraphSize (int width, int height, bool propagate)
{
    graphWidth = width;
    graphHeight = height;

    if (propagate)
        for (auto* child : children)
            child->setGraphSize (width, height, true);
}

void GraphNode::childGraphChanged (GraphNode*)
{
    // A node without a parent drops the report, so a subtree not yet attached triggers no repaint.
    if (parent != nullptr)
        parent->childGraphChanged (this);
}

void GraphNode::performAnimation (double elapsedMs)
{
    for (auto* child : children)
        child->performAnimation (elapsedMs);
}

void GraphNode::onAnimationEnd()
{
    for (auto* child : children)
        child->onAnimationEnd();
}

void GraphNode::updateListeners (bool add)
{
    // This node registers or drops its own listeners before its children do, both when adding and
    // when removing.
    updateListenersImplementation (add);

    for (auto* child : children)
        child->updateListeners (add);
}
