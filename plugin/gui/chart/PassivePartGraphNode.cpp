/*
 * Draws one passive band's own curve and keeps the curve, its handle and the host parameters in
 * step. The constructor picks the band's parameter ids for the node's channel. The apply methods
 * push values into the circuit and cache them, and recalculatePath then evaluates the circuit on
 * the grid; recalls, host changes and drag previews all take this route. Listeners are held only
 * while the node's channel is shown. A drag preview array moves the circuit, writes changed values
 * to the host and moves the handle. The four final subclasses differ only in their band entry and
 * handle class.
 */
#include "PassivePartGraphNode.h"

#include "ChartChannel.h"
#include "ChartGeometry.h"
#include "PassiveBandHandle.h"

namespace
{
// The settings every band node follows, in the order it registers them.
constexpr int followedSettings[] { ParamData::selectedChannel, ParamData::mouseOverEditor,
                                   ParamData::mouseOverFilter, ParamData::mouseDragFilter,
                                   ParamData::scaleFactor };

// Limits a knob value to the range 0 to ParamData::knobFullScale; live host changes and drag
// previews pass through it, recalls do not.
float clampKnob (float knob) noexcept { return juce::jlimit (0.0f, ParamData::knobFullScale, knob); }
} // namespace

// Channel 0 uses the band's ids as listed, and every other channel uses each id plus one, so
// channel 1's amount id is b.amountId + 1. A negative curveId marks a band without a curve control
// and stays -1 on every channel, which is what hasCurve tests.
PassivePartGraphNode::PassivePartGraphNode (TesselParamsManager& p, int ch, juce::Colour curveColour,
                                            ParamData::FilterHandleId id, const ChartBands::Band& b)
    : Tessel_GraphPartNode (curveColour, id), params (p), channel (ch), band (b),
      amountId (b.amountId + (ch == 0 ? 0 : 1)),
      freqId (b.freqId + (ch == 0 ? 0 : 1)),
      curveId (b.curveId < 0 ? -1 : b.curveId + (ch == 0 ? 0 : 1)),
      dragSettingId (b.dragSettingId + (ch == 0 ? 0 : 1))
{
}

PassivePartGraphNode::~PassivePartGraphNode() = default;

int PassivePartGraphNode::shownChannel() const
{
    return ChartChannel::shown (params);
}

void PassivePartGraphNode::applyAmount (float knob)
{
    // The cached value lets paramValueChanged skip an exact repeat; it starts at -1, so the first
    // value in the knob range is always applied.
    cachedAmount = knob;
    circuit.setHubControl (ParamData::controlOf (amountId), knob);
}

void PassivePartGraphNode::applyFrequency (float hz)
{
    cachedFrequency = hz;
    circuit.setHubControl (ParamData::controlOf (freqId), hz);
}

void PassivePartGraphNode::applyCurve (float knob)
{
    cachedCurve = knob;
    // The curve goes to the circuit through setHiBoostCurve, not through a hub control like amount
    // and frequency.
    circuit.setHiBoostCurve (knob);
}

void PassivePartGraphNode::setChartFrequencyRange (juce::Range<float> range, bool propagate)
{
    Tessel_GraphPartNode::setChartFrequencyRange (range, propagate);

    // The grid is rebuilt for the new range and the path redrawn only once the node has at least
    // one level; until then the grid keeps its old range, and setGraphSize sets it up again
    // regardless.
    if (numLevels() >= 1)
    {
        grid.setup (chartFrequencyRange, graphWidth);
        recalculatePath();
    }
}

void PassivePartGraphNode::setGraphSize (int width, int height, bool propagate)
{
    Tessel_GraphPartNode::setGraphSize (width, height, propagate);
    // graphData holds one float per column; a negative width gives zero bytes, and the true
    // argument zero-fills new space.
    graphData.setSize ((size_t) juce::jmax (0, width) * sizeof (float), true);
    grid.setup (chartFrequencyRange, width);
    // Runs after the grid matches the new width, so the path and handle are rebuilt at the new
    // size.
    recallAllParams();
}

void PassivePartGraphNode::recallAllParams()
{
    // Taken as the hub holds them; a recall does not clamp.
    const float amount = params.getParamValue (amountId);
    const float frequency = params.getParamValue (freqId);
    // A band without a curve sends 0 to the handle as its curve.
    const float curve = hasCurve() ? params.getParamValue (curveId) : 0.0f;

    applyAmount (amount);
    applyFrequency (frequency);
    if (hasCurve())
        applyCurve (curve);

    recalculatePath();

    // The handle exists only after defineHandle, so every use of it checks for null.
    if (handle != nullptr)
        handle->recallPositionForAllParams (frequency, amount, curve);
}

void PassivePartGraphNode::updateListenersImplementation (bool add)
{
    // Listeners are registered only when add is set and this node's channel is the shown one. Any
    // other call clears all subscriptions, so a node whose channel is hidden holds none
    // afterwards.
    const bool listen = add && shownChannel() == channel;
    const int engageId = ParamData::idFor (ParamData::engage, channel);
    const int bandIds[] { amountId, curveId, freqId };

    if (listen)
    {
        subscriptions.addParamListener (this, engageId, juce::ZrParamsManager::notifyOnRegistration);

        for (int id : followedSettings)
            subscriptions.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);

        // curveId is -1 on a band without a curve, and it is skipped here.
        for (int id : bandIds)
            if (id >= 0)
                subscriptions.addParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);

        // The drag setting alone uses registerSilently rather than notifyOnRegistration; a
        // delivered value would run applyDragPreview, which writes host parameters.
        subscriptions.addNonAutomatableParamListener (this, dragSettingId, juce::ZrParamsManager::registerSilently);
    }
    else
        subscriptions.clear();

    if (handle != nullptr)
        handle->updateListeners (listen);
}

void PassivePartGraphNode::applyFilterToGraphData()
{
    // Evaluates the circuit's model at each grid column into the node's levels, which the path is
    // then built from.
    grid.evaluate (circuit.getModel(), levels());
}

void PassivePartGraphNode::recalculateNodeHandle()
{
    // The handle sits where the outline crosses the column of the frequency the circuit holds,
    // read back through the freq control's input. graphTransform then maps that point into the
    // chart's coordinates.
    handlePoint = getPointOnCurveForFreq (circuit.getControl (PassiveEqCircuit::inputOf (ParamData::controlOf (freqId))), outlinePath).transformedBy (graphTransform);
}

juce::Point<float> PassivePartGraphNode::getPointOnCurveForFreq (const float& frequency, const juce::Path& curve) const
{
    // The column is rounded to a whole pixel. The test line runs 200 units past both edges of the
    // graph, so a curve point lying above or below the graph still crosses it.
    const auto x = (float) juce::roundToInt (ChartGeometry::frequencyToColumn (chartFrequencyRange, (float) graphWidth, frequency));
    const juce::Line<float> column (x, -200.0f, x, (float) graphHeight + 200.0f);

    // Without a crossing, the point the last test left behind.
    juce::Point<float> point;

    for (juce::PathFlatteningIterator it (curve); it.next();)
        if (juce::Line<float> (it.x1, it.y1, it.x2, it.y2).intersects (column, point))
            return point;

    return point;
}

void PassivePartGraphNode::paramValueChanged (int id, float value)
{
    // Engage is handled for any selected channel, before the selection check. roundToInt makes 0.4
    // off and 0.6 on.
    if (id == ParamData::idFor (ParamData::engage, channel))
    {
        engaged = juce::roundToInt (value) != 0;
        updateGraphAlphaColour();

        if (handle != nullptr)
            handle->setHandleEngaged (engaged);
        return;
    }

    // selectedChannel is refreshed from shownChannel when the selection setting changes, not from
    // the raw value.
    if (selectedChannel != channel)
        return;

    // A knob is clamped; an exact repeat of what was applied last changes nothing.
    auto change = [this] (float v, float cached, auto apply, auto tell) {
        if (v == cached)
            return;
        apply (v);
        recalculatePath();
        if (handle != nullptr)
            tell (*handle, v);
    };

    // Frequency is not clamped here. If a knob value above knobFullScale arrives while the cached
    // amount is already knobFullScale, the clamped value equals the cache and nothing is redrawn.
    if (id == amountId)
        change (
            clampKnob (value), cachedAmount, [this] (float v) { applyAmount (v); },
            [] (ChartHandle& h, float v) { h.setHandleGain (v); });
    else if (id == freqId)
        change (
            value, cachedFrequency, [this] (float v) { applyFrequency (v); },
            [] (ChartHandle& h, float v) { h.setHandleFreq (v); });
    else if (id == curveId && hasCurve())
        change (
            clampKnob (value), cachedCurve, [this] (float v) { applyCurve (v); },
            [] (ChartHandle& h, float v) { h.setHandleCurv (v); });
}

void PassivePartGraphNode::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case ParamData::scaleFactor:
            lineScale = (float) value;
            recalculatePath();
            return;

        case ParamData::mouseOverEditor:
            mouseOverEditor = (bool) value;
            updateGraphAlphaColour();
            return;

        case ParamData::mouseOverFilter:
            // The hover and drag settings hold handle bits, so with a handleId of 4, a value of 6
            // (4 | 2) counts as hovered.
            hovered = ((int) value & handleId) != 0;
            updateGraphAlphaColour();
            return;

        case ParamData::mouseDragFilter:
            dragged = ((int) value & handleId) != 0;
            updateGraphAlphaColour();
            return;

        case ParamData::selectedChannel:
            selectedChannel = shownChannel();
            return;

        default:
            break;
    }

    // Either channel's drag setting of the band (it registers for its own only).
    if (id == band.dragSettingId || id == band.dragSettingId + 1)
        applyDragPreview (value);
}

void PassivePartGraphNode::applyDragPreview (const juce::var& value)
{
    const auto* entries = value.getArray();

    // The array holds frequency, amount and, for a band with a curve, the curve. A non-array, or a
    // 3-entry array for a band without a curve, is ignored.
    if (entries == nullptr || entries->size() != (hasCurve() ? 3 : 2))
        return;

    // Between the selector's positions while dragged; snapped only for the hub.
    const float frequency = band.freqLimits.clipValue ((float) (double) entries->getReference (0));
    const float amount = clampKnob ((float) (double) entries->getReference (1));
    const float curve = hasCurve() ? clampKnob ((float) (double) entries->getReference (2)) : 0.0f;

    // The circuit takes the unsnapped frequency, so the curve follows the drag smoothly; only the
    // host gets the snapped value.
    applyAmount (amount);
    applyFrequency (frequency);
    if (hasCurve())
        applyCurve (curve);

    // The host's range for the frequency id decides the legal value, for example the nearest step
    // of that range.
    const auto snappedFrequency = (float) params.getRangeForId (freqId).snapToLegalValue ((double) frequency);

    // Only what the hub does not hold yet: a press publishes the hub's own
    // values, and writing them again would mark the preset as modified.
    auto write = [this] (int id, float v) {
        if (params.getParamValue (id) != v)
            params.setParamValue (this, id, v);
    };

    // Each band's writesFrequencyFirst flag decides whether the frequency is written before or
    // after amount and curve.
    if (band.writesFrequencyFirst)
        write (freqId, snappedFrequency);

    write (amountId, amount);

    if (hasCurve())
        write (curveId, curve);

    if (! band.writesFrequencyFirst)
        write (freqId, snappedFrequency);

    if (handle != nullptr)
    {
        // The handle also gets the unsnapped frequency, matching the circuit.
        handle->setHandleGain (amount);
        handle->setHandleFreq (frequency);
        if (hasCurve())
            handle->setHandleCurv (curve);
    }

    recalculatePath();
}

namespace
{
using ParamData::FilterHandleId;
} // namespace

// Each subclass passes its entry from ChartBands::bands, and its defineHandle replaces any earlier
// handle with its own handle class.
LoBoostPartGraphNode::LoBoostPartGraphNode (TesselParamsManager& p, int ch, juce::Colour c, FilterHandleId id)
    : PassivePartGraphNode (p, ch, c, id, ChartBands::bands[ChartBands::loBoostBand]) {}

void LoBoostPartGraphNode::defineHandle()
{
    handle = std::make_unique<PassiveLoBoostFilterHandle> (params, handleId, channel, colour, handlePoint);
}

LoCutPartGraphNode::LoCutPartGraphNode (TesselParamsManager& p, int ch, juce::Colour c, FilterHandleId id)
    : PassivePartGraphNode (p, ch, c, id, ChartBands::bands[ChartBands::loCutBand]) {}

void LoCutPartGraphNode::defineHandle()
{
    handle = std::make_unique<PassiveLoCutFilterHandle> (params, handleId, channel, colour, handlePoint);
}

HiBoostPartGraphNode::HiBoostPartGraphNode (TesselParamsManager& p, int ch, juce::Colour c, FilterHandleId id)
    : PassivePartGraphNode (p, ch, c, id, ChartBands::bands[ChartBands::hiBoostBand]) {}

void HiBoostPartGraphNode::defineHandle()
{
    handle = std::make_unique<PassiveHiBoostFilterHandle> (params, handleId, channel, colour, handlePoint);
}

HiCutPartGraphNode::HiCutPartGraphNode (TesselParamsManager& p, int ch, juce::Colour c, FilterHandleId id)
    : PassivePartGraphNode (p, ch, c, id, ChartBands::bands[ChartBands::hiCutBand]) {}

void HiCutPartGraphNode::defineHandle()
{
    handle = std::make_unique<PassiveHiCutFilterHandle> (params, handleId, channel, colour, handlePoint);
}
