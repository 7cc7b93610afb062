/*
 * Lists the channel nodes among its children and, when SELECTED CHANNEL changes, moves the hub
 * over to the newly shown one. A change clears the dragged-handle setting, lets only the shown
 * child listen, recalls that child's params, calls onShownChannelChanged and then tells the parent
 * to redraw.
 */
#include "ChannelSwitchGraphNode.h"

#include "ChartChannel.h"

ChannelSwitchGraphNode::ChannelSwitchGraphNode (TesselParamsManager& p) : params (p) {}

void ChannelSwitchGraphNode::addNode (std::unique_ptr<GraphNode> node)
{
    // The cast comes before the move, which empties node. Other node types still become children
    // but are not listed, so getChannelNode counts channel nodes only.
    auto* channelNode = dynamic_cast<ChannelGraphNode*> (node.get());
    GraphNode::addNode (std::move (node));

    if (channelNode != nullptr)
        channelNodes.push_back (channelNode);
}

ChannelGraphNode* ChannelSwitchGraphNode::getChannelNode (int index) const
{
    return juce::isPositiveAndBelow (index, (int) channelNodes.size()) ? channelNodes[(size_t) index] : nullptr;
}

void ChannelSwitchGraphNode::updateListenersImplementation (bool add)
{
    if (add)
        subscriptions.addNonAutomatableParamListener (this, ParamData::selectedChannel, juce::ZrParamsManager::notifyOnRegistration);
    else
        subscriptions.clear();
}

void ChannelSwitchGraphNode::nonAutomatableParamValueChanged (int id, juce::var)
{
    if (id != ParamData::selectedChannel)
        return;

    // Taken through ChartChannel, so a mono instance stays on 0 whatever the setting holds.
    const int shown = ChartChannel::shown (params);

    if (shown == currentChannel)
        return;

    // No handle stays marked as dragged across a channel change.
    params.setNonAutomatableParamValue (nullptr, ParamData::mouseDragFilter, (int) ParamData::noFilterHandle);
    currentChannel = shown;

    if (selectedIndex != shown)
    {
        selectedIndex = shown;

        if (juce::isPositiveAndBelow (shown, children.size()))
        {
            // Every other child gets updateListeners (false), so a hidden channel hears nothing.
            for (int i = 0; i < children.size(); ++i)
                children.getUnchecked (i)->updateListeners (i == shown);

            children.getUnchecked (shown)->recallAllParams();
        }

        if (onShownChannelChanged != nullptr)
            onShownChannelChanged();
    }

    if (parent != nullptr)
        parent->childGraphChanged (this);
}
