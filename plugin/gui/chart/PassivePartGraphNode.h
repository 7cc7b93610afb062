#pragma once

#include "CurvePointGrid.h"
#include "PassiveEqCircuit.h"
#include "Tessel_GraphPartNode.h"

#include <gui/widgets/ChartBands.h>

// A band's own curve: a circuit in which only the band's controls are set,
// evaluated on the chart's grid. It follows the band's host parameters while
// its channel is shown, and turns its handle's drag previews into the curve
// and the host parameters at once.
class PassivePartGraphNode : public Tessel_GraphPartNode,
                             public juce::ZrParamsManager::AutomatableParamListener,
                             public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    ~PassivePartGraphNode() override;

    void setChartFrequencyRange (juce::Range<float> range, bool propagate) override;
    void setGraphSize (int width, int height, bool propagate) override;
    void recallAllParams() override;
    void updateListenersImplementation (bool add) override;
    void applyFilterToGraphData() override;
    void recalculateNodeHandle() override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    // Where the untransformed curve (column, dB) crosses the band's column.
    juce::Point<float> getPointOnCurveForFreq (const float& frequency, const juce::Path& curve) const;

    const PassiveEqCircuit& getCircuit() const noexcept { return circuit; }
    int getChannel() const noexcept { return channel; }

protected:
    PassivePartGraphNode (TesselParamsManager& params, int channel, juce::Colour colour,
                          ParamData::FilterHandleId handleId, const ChartBands::Band& band);

    TesselParamsManager& params;
    const int channel;

private:
    bool hasCurve() const noexcept { return curveId >= 0; }
    void applyAmount (float knob);
    void applyFrequency (float hz);
    void applyCurve (float knob);
    void applyDragPreview (const juce::var& value);
    int shownChannel() const;

    const ChartBands::Band& band;
    const int amountId, freqId, curveId, dragSettingId;
    PassiveEqCircuit circuit;
    CurvePointGrid grid;
    int selectedChannel = 0;
    float cachedAmount = -1.0f, cachedCurve = -1.0f, cachedFrequency = -1.0f;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };
};

class LoBoostPartGraphNode final : public PassivePartGraphNode
{
public:
    LoBoostPartGraphNode (TesselParamsManager&, int channel, juce::Colour, ParamData::FilterHandleId);
    void defineHandle() override;
};

class LoCutPartGraphNode final : public PassivePartGraphNode
{
public:
    LoCutPartGraphNode (TesselParamsManager&, int channel, juce::Colour, ParamData::FilterHandleId);
    void defineHandle() override;
};

class HiBoostPartGraphNode final : public PassivePartGraphNode
{
public:
    HiBoostPartGraphNode (TesselParamsManager&, int channel, juce::Colour, ParamData::FilterHandleId);
    void defineHandle() override;
};

class HiCutPartGraphNode final : public PassivePartGraphNode
{
public:
    HiCutPartGraphNode (TesselParamsManager&, int channel, juce::Colour, ParamData::FilterHandleId);
    void defineHandle() override;
};
