#pragma once

#include "ChannelGraphNode.h"
#include "GraphSwitchNode.h"

#include <functional>
#include <vector>

// Shows one channel: paints only its node and keeps only its subtree
// listening to the hub. A mono instance always shows the first channel.
class ChannelSwitchGraphNode : public GraphSwitchNode,
                               public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    explicit ChannelSwitchGraphNode (TesselParamsManager& params);

    void addNode (std::unique_ptr<GraphNode> node) override;
    void recalculatePath() override {}
    void updateListenersImplementation (bool add) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    ChannelGraphNode* getChannelNode (int index) const;
    ChannelGraphNode* getShownChannelNode() const { return getChannelNode (selectedIndex); }

    // Told after the shown channel changed and its subtree took over the hub.
    std::function<void()> onShownChannelChanged;

private:
    std::vector<ChannelGraphNode*> channelNodes;
    TesselParamsManager& params;
    int currentChannel = -1;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };
};
