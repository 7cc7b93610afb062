#pragma once

#include <TesselModules.h>

#include <memory>

// A node of the chart's drawing tree. Not a component: it owns its children,
// knows the chart's axes and size, rebuilds its paths when its data change and
// paints into the Graphics of the one component at the root. Message thread only.
class GraphNode
{
public:
    GraphNode() = default;
    virtual ~GraphNode() = default;

    // Takes ownership and appends; a null node is ignored.
    virtual void addNode (std::unique_ptr<GraphNode> node);

    virtual void setChartGainRange (juce::Range<float> range, bool propagate);
    virtual void setChartFrequencyRange (juce::Range<float> range, bool propagate);
    virtual void setGraphSize (int width, int height, bool propagate);

    // Something below changed and must be repainted; handed up to the root.
    virtual void childGraphChanged (GraphNode* child);

    virtual void recalculatePath() = 0;
    virtual void recallAllParams() {}
    virtual void paintGraph (juce::Graphics& g) = 0;
    virtual void paintHandle (juce::Graphics&) {}
    virtual void updateListenersImplementation (bool /*add*/) {}

    // elapsedMs is the time since the previous display frame.
    virtual void performAnimation (double elapsedMs);
    virtual void onAnimationEnd();

    // Registers (or drops) the hub listeners of this node, then of its subtree.
    void updateListeners (bool add);

    GraphNode* getParentNode() const noexcept { return parent; }
    int getNumChildren() const noexcept { return children.size(); }
    GraphNode* getChild (int index) const noexcept { return children[index]; }
    juce::Range<float> getChartGainRange() const noexcept { return chartGainRange; }
    juce::Range<float> getChartFrequencyRange() const noexcept { return chartFrequencyRange; }
    int getGraphWidth() const noexcept { return graphWidth; }
    int getGraphHeight() const noexcept { return graphHeight; }
    float getLineScale() const noexcept { return lineScale; }

protected:
    GraphNode* parent = nullptr;
    juce::OwnedArray<GraphNode> children; // deleted last to first
    juce::Range<float> chartGainRange;
    juce::Range<float> chartFrequencyRange;
    int graphWidth = 0;
    int graphHeight = 0;
    float lineScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (GraphNode)
};
