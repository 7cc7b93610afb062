#pragma once

#include "CurvePointGrid.h"
#include "GraphMainNode.h"
#include "PassiveEqCircuit.h"
#include "Tessel_GraphPartNode.h"

#include <array>
#include <map>
#include <vector>

// One channel's summed response (all its band controls in one circuit), a
// light area and a thicker curve, over its four band curves; the hovered
// band is painted last, on top. GAIN plays no part: the chart shows the
// passive network only, flat while the channel is not engaged.
class ChannelGraphNode : public GraphMainNode,
                         public juce::ZrParamsManager::AutomatableParamListener,
                         public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    ChannelGraphNode (TesselParamsManager& params, int channel);
    ~ChannelGraphNode() override;

    void addNode (std::unique_ptr<GraphNode> node) override;
    void setChartFrequencyRange (juce::Range<float> range, bool propagate) override;
    void setGraphSize (int width, int height, bool propagate) override;
    void recalculatePath() override;
    void recallAllParams() override;
    void paintGraph (juce::Graphics& g) override;
    void updateListenersImplementation (bool add) override;
    void performAnimation (double elapsedMs) override;
    void onAnimationEnd() override;
    void setNodeHighlighted (bool shouldBeHighlighted) override;
    void setNodeEngaged (bool shouldBeEngaged) override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    int getChannel() const noexcept { return channel; }
    const std::vector<int>& getPaintOrder() const noexcept { return paintOrder; }
    Tessel_GraphPartNode* getPartNode (int handleId) const;
    const std::map<int, Tessel_GraphPartNode*>& getPartNodes() const noexcept { return partNodes; }
    const juce::Path& getAreaPath() const noexcept { return areaPath; }
    const ChartFade::Alpha& getFillAlpha() const noexcept { return fillAlpha; }
    const ChartFade::Alpha& getStrokeAlpha() const noexcept { return strokeAlpha; }
    const PassiveEqCircuit& getCircuit() const noexcept { return circuit; }

private:
    void applyControl (int control, float value);
    void updatePaintOrder (int hoverMask);
    void updateFade();

    std::map<int, Tessel_GraphPartNode*> partNodes;
    std::vector<int> paintOrder;
    TesselParamsManager& params;
    const int channel;
    PassiveEqCircuit circuit;
    CurvePointGrid grid;
    std::vector<float> levels;
    int selectedChannel = 0;
    bool channelEngaged = false;
    std::array<float, ParamData::numControls> controlCache;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };
};
