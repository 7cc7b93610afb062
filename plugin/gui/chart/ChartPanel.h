#pragma once

#include "AuditionGraphNode.h"
#include "GraphRootComponent.h"
#include "PassivePartGraphNode.h"

#include <memory>
#include <vector>

// The EQ chart as one component: builds the node tree, the handles, their
// value boxes and the audition overlays, and turns every mouse event over
// the chart into hub settings and calls on the nearest band handle of the
// shown channel. The tree and overlays let every click through to here.
class ChartPanel : public juce::Component
{
public:
    explicit ChartPanel (TesselParamsManager& params);
    ~ChartPanel() override;

    void setChartFrequencyRange (juce::Range<float> range);
    void setChartGainRange (juce::Range<float> range);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    GraphRootComponent& getGraphRoot() noexcept { return graphRoot; }
    AuditionGraphNode* getAuditionNode (int channel) const;
    int getHoveredHandle() const noexcept { return hoveredHandle; }

    // A handle counts as under the mouse within this many pixels of its centre.
    static constexpr float hoverRadius = 200.0f;

    struct HoverCandidate
    {
        int handleId;
        juce::Point<float> centre;
        juce::Point<float> hitOffset;
    };

    // The band whose handle is nearest to the mouse, within hoverRadius;
    // of two at one distance the first (lower id); none: 16384.
    static int nearestHandle (const std::vector<HoverCandidate>& candidates, juce::Point<float> mouse);

    // MOUSE OVER PARAM for a band: its controls' bits, both channels' while linked.
    static int parameterMaskFor (int handleId, bool linked);

private:
    ChannelGraphNode* shownChannel() const;
    ChartHandle* handleFor (int handleId) const;
    bool isEditingValue() const;
    void publishCursor (const juce::MouseEvent& e);
    void endPressedDrag();
    void setSetting (int id, const juce::var& value);

    TesselParamsManager& params;
    int hoveredHandle = -1;
    // The handle held since the press. Kept itself, not found again from the
    // shown channel: its drag ends at the release, when the shown channel
    // changes and when the chart goes, whatever is shown by then.
    ChartHandle* pressedHandle = nullptr;
    GraphRootComponent graphRoot;
    std::vector<std::unique_ptr<AuditionGraphNode>> auditionNodes;
    // The root's registrations, made here as the panel builds the tree; they
    // end before the overlays and the tree go.
    juce::ZrHubSubscriptions rootSubscriptions { params };
};
