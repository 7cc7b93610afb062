#pragma once

#include "ChartFadeClock.h"
#include "ChannelSwitchGraphNode.h"

// The root of the chart's node tree and the one component it is painted
// into. It sizes the tree, turns every change report into a repaint, and
// steps every node's fade on the display refresh while the looks change.
// It takes no mouse input: the chart panel behind it gets every event.
class GraphRootComponent : public GraphNode,
                           public juce::Component,
                           public juce::ZrParamsManager::AutomatableParamListener,
                           public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    GraphRootComponent();
    ~GraphRootComponent() override;

    void addNode (std::unique_ptr<GraphNode> node) override;
    void childGraphChanged (GraphNode* child) override;
    void recalculatePath() override {}
    void paintGraph (juce::Graphics& g) override;

    void visibilityChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    void startAnimation();
    bool isFading() const noexcept { return fadeClock.isRunning(); }
    ChartFadeClock& getFadeClock() noexcept { return fadeClock; }
    ChannelSwitchGraphNode* getChannelSwitch() const noexcept { return channelSwitch; }

private:
    ChannelSwitchGraphNode* channelSwitch = nullptr;
    ChartFadeClock fadeClock;
};
