/*
 * Computes and draws one channel's EQ response, a stroked curve over a faint filled area, with the
 * band part nodes painted around it. A recall reads the engage switch and the band controls into
 * controlCache and the circuit model. The grid then evaluates the model into one level per pixel
 * column, and recalculatePath turns those levels into pixel paths and tells the parent. The node
 * follows hub values only while its channel is shown. The hover mask sets the handles' paint order
 * and whether the area is highlighted, and fade targets animate through performAnimation.
 */
#include "ChannelGraphNode.h"

#include "ChartChannel.h"

#include <gui/widgets/ChartBands.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
using namespace ParamData;

// The channel's band controls in the order a recall applies them; after the
// engage switch, the hub registrations follow it too.
constexpr int recallOrder[] { loCut, loBoost, loHz, hiCut, hiCutKHz, hiBoost, hiBoostCurve, hiBoostKHz };
// Settings followed alongside the channel's band controls.
constexpr int channelNodeSettings[] { selectedChannel, mouseOverEditor, mouseOverFilter, scaleFactor };
// Ids above this are not band controls, and paramValueChanged ignores them.
constexpr int lastBandParamId = hiCutKHzCh2;

// A band's amount or curve control; its frequency selector is not.
constexpr bool isKnob (int control) noexcept
{
    // This check is constexpr, looping over the band table for amount and curve ids.
    for (const auto& band : ChartBands::bands)
        if (control == controlOf (band.amountId) || (band.hasCurve() && control == controlOf (band.curveId)))
            return true;

    return false;
}

// Each channel's band bits plus "none".
constexpr int channelMask (int channel) noexcept { return channel == 0 ? 0x403F : 0x4FC0; }

// The area alpha applies only while highlighted; the curve alpha follows the engage state.
constexpr float areaAlphaEngaged = 0.1f;
constexpr float areaAlphaBypassed = 0.05f;
constexpr float curveAlphaEngaged = 1.0f;
constexpr float curveAlphaBypassed = 0.7f;
constexpr float curveThickness = 2.5f;
} // namespace

ChannelGraphNode::ChannelGraphNode (TesselParamsManager& p, int ch)
    : params (p), channel (ch)
{
    // With -1 in every slot, the first incoming value of a control differs from the cache unless
    // that value is itself -1.
    controlCache.fill (-1.0f);
    // The stroke starts at its engage-state alpha with no fade.
    strokeAlpha.current = juce::roundToInt (params.getParamValue (idFor (engage, channel))) != 0 ? curveAlphaEngaged
                                                                                                 : curveAlphaBypassed;
}

ChannelGraphNode::~ChannelGraphNode()
{
    // The part pointers refer to child nodes, so they are dropped before the registrations are
    // removed.
    partNodes.clear();
    paintOrder.clear();
    updateListeners (false);
}

void ChannelGraphNode::addNode (std::unique_ptr<GraphNode> node)
{
    // The node is cast before it is moved. Nodes that are not part nodes are added as children but
    // never painted by paintGraph.
    auto* part = dynamic_cast<Tessel_GraphPartNode*> (node.get());
    GraphNode::addNode (std::move (node));

    if (part != nullptr)
    {
        partNodes[part->getHandleId()] = part;
        paintOrder.push_back (part->getHandleId());
    }
}

Tessel_GraphPartNode* ChannelGraphNode::getPartNode (int handleId) const
{
    const auto found = partNodes.find (handleId);
    return found == partNodes.end() ? nullptr : found->second;
}

void ChannelGraphNode::setChartFrequencyRange (juce::Range<float> range, bool propagate)
{
    GraphMainNode::setChartFrequencyRange (range, propagate);

    // levels stays empty until setGraphSize gives a positive width; before that, the grid is not
    // set up.
    if (! levels.empty())
    {
        grid.setup (chartFrequencyRange, graphWidth);
        recallAllParams();
    }
}

void ChannelGraphNode::setGraphSize (int width, int height, bool propagate)
{
    GraphMainNode::setGraphSize (width, height, propagate);
    // One level per pixel column; a negative width gives none.
    levels.resize ((size_t) juce::jmax (0, width));
    grid.setup (chartFrequencyRange, width);
    recallAllParams();
}

void ChannelGraphNode::applyControl (int control, float value)
{
    controlCache[(size_t) control] = value;
    circuit.setHubControl (control, value);
}

void ChannelGraphNode::recallAllParams()
{
    // Children are recalled first, then this node's engage switch and band controls.
    for (auto* child : children)
        child->recallAllParams();

    channelEngaged = juce::roundToInt (params.getParamValue (idFor (engage, channel))) != 0;

    for (int control : recallOrder)
    {
        const float value = params.getParamValue (idFor (control, channel));
        // Knob values are clamped to 0..knobFullScale; frequency selectors pass through unchanged,
        // in the same way as paramValueChanged.
        applyControl (control, isKnob (control) ? juce::jlimit (0.0f, ParamData::knobFullScale, value) : value);
    }

    recalculatePath();
    setNodeEngaged (channelEngaged);
    recalculatePath();
}

void ChannelGraphNode::recalculatePath()
{
    if (levels.empty())
        return;

    // A bypassed channel draws a flat 0 dB line.
    if (channelEngaged)
        grid.evaluate (circuit.getModel(), levels.data());
    else
        std::fill (levels.begin(), levels.end(), 0.0f);

    const int n = (int) levels.size();
    curvePath.clear();
    areaPath.clear();

    // The area has a vertical left edge from 0 dB; the curve starts on the first point.
    areaPath.startNewSubPath (0.0f, 0.0f);
    areaPath.lineTo (0.0f, levels[0]);
    curvePath.startNewSubPath (0.0f, levels[0]);

    for (int i = 1; i < n; ++i)
    {
        areaPath.lineTo ((float) i, levels[(size_t) i]);
        curvePath.lineTo ((float) i, levels[(size_t) i]);
    }

    // The area closes back to 0 dB at x = n, one column past the last level.
    areaPath.lineTo ((float) n, 0.0f);
    areaPath.closeSubPath();

    // With no height or an empty gain range, both paths are emptied rather than drawn unscaled.
    if (graphHeight > 0 && chartGainRange.getEnd() > chartGainRange.getStart())
    {
        const auto toPixels = gainToPixels (chartGainRange, graphHeight);
        curvePath.applyTransform (toPixels);
        // The curve is replaced by the outline of its own stroke, so painting fills it. With
        // lineScale 2, the stroke is 5 px wide.
        juce::PathStrokeType (lineScale * curveThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (curvePath, curvePath, {}, 1.0f);
        areaPath.applyTransform (toPixels);
    }
    else
    {
        curvePath.clear();
        areaPath.clear();
    }

    if (parent != nullptr)
        parent->childGraphChanged (this);
}

void ChannelGraphNode::paintGraph (juce::Graphics& g)
{
    // Part graphs are painted first, beneath the main area and curve.
    for (int id : paintOrder)
        if (auto* part = getPartNode (id))
            part->paintGraph (g);

    if (fillAlpha.current > 0.0f)
    {
        g.setColour (GuiTheme::chartMainNodeColour.withAlpha (fillAlpha.current));
        g.fillPath (areaPath);
    }

    // The stroke alpha is clamped to 0..1 before use.
    g.setColour (GuiTheme::chartMainNodeColour.withAlpha (juce::jlimit (0.0f, 1.0f, strokeAlpha.current)));
    g.fillPath (curvePath);

    // Every handle above every curve; the last band in the order on top.
    for (int id : paintOrder)
        if (auto* part = getPartNode (id))
            part->paintHandle (g);
}

void ChannelGraphNode::updateListenersImplementation (bool add)
{
    // Only the shown channel registers. Each registration notifies at once, replaying the current
    // values; any other channel drops everything.
    if (add && ChartChannel::shown (params) == channel)
    {
        subscriptions.addParamListener (this, idFor (engage, channel), juce::ZrParamsManager::notifyOnRegistration);

        for (int control : recallOrder)
            subscriptions.addParamListener (this, idFor (control, channel), juce::ZrParamsManager::notifyOnRegistration);

        for (int id : channelNodeSettings)
            subscriptions.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
        return;
    }

    subscriptions.clear();
}

void ChannelGraphNode::updateFade()
{
    // The area is shown only while highlighted, that is, while no band handle is hovered.
    const float fillTarget = highlighted ? (engaged ? areaAlphaEngaged : areaAlphaBypassed) : 0.0f;
    const float strokeTarget = engaged ? curveAlphaEngaged : curveAlphaBypassed;

    // Unchanged targets return early, so the fades are not restarted and the parent is not told.
    if (fillTarget == fillAlpha.target && strokeTarget == strokeAlpha.target)
        return;

    fillAlpha.retarget (fillTarget);
    strokeAlpha.retarget (strokeTarget);

    if (parent != nullptr)
        parent->childGraphChanged (this);
}

void ChannelGraphNode::setNodeHighlighted (bool shouldBeHighlighted)
{
    highlighted = shouldBeHighlighted;
    updateFade();
}

void ChannelGraphNode::setNodeEngaged (bool shouldBeEngaged)
{
    engaged = shouldBeEngaged;
    updateFade();
}

void ChannelGraphNode::performAnimation (double elapsedMs)
{
    GraphNode::performAnimation (elapsedMs);
    fillAlpha.advance ((float) elapsedMs);
    strokeAlpha.advance ((float) elapsedMs);
}

void ChannelGraphNode::onAnimationEnd()
{
    GraphNode::onAnimationEnd();
    fillAlpha.finish();
    strokeAlpha.finish();
}

void ChannelGraphNode::paramValueChanged (int id, float value)
{
    // Values are ignored unless this is the selected channel and the id is a band control.
    if (selectedChannel != channel || id > lastBandParamId || id < 0)
        return;

    const int control = controlOf (id);

    if (control == engage)
    {
        const bool e = juce::roundToInt (value) != 0;
        // A repeated engage value changes nothing.
        if (e == channelEngaged)
            return;
        channelEngaged = e;
        setNodeEngaged (e);
        recalculatePath();
        return;
    }

    const float v = isKnob (control) ? juce::jlimit (0.0f, ParamData::knobFullScale, value) : value;

    // A value equal to the cached one skips the curve rebuild.
    if (v == controlCache[(size_t) control])
        return;

    applyControl (control, v);
    recalculatePath();
}

void ChannelGraphNode::updatePaintOrder (int hoverMask)
{
    // The hover value is masked to this channel's bits. If the masked value names a part node,
    // that node is painted last, on top.
    const int m = hoverMask & channelMask (channel);
    paintOrder.clear();

    for (const auto& entry : partNodes)
        if (entry.first != m)
            paintOrder.push_back (entry.first);

    // The hovered band last, on top of the others.
    if (partNodes.count (m) != 0)
        paintOrder.push_back (m);
}

void ChannelGraphNode::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case ParamData::scaleFactor:
            lineScale = (float) value;
            recalculatePath();
            break;

        case ParamData::mouseOverEditor:
        {
            const bool over = (bool) value;
            // The parent is told only on a real change of hover over the editor.
            if (over != mouseOverEditor)
            {
                mouseOverEditor = over;
                if (parent != nullptr)
                    parent->childGraphChanged (this);
            }
            break;
        }

        case ParamData::mouseOverFilter:
            // With both channel panels shown, the hidden channel ignores the other one's hover.
            if ((bool) params.getNonAutomatableParamValue (doubleWindow) && selectedChannel != channel)
                break;
            updatePaintOrder ((int) value);
            // The area is highlighted only when nothing is hovered.
            setNodeHighlighted ((int) value == noFilterHandle);
            break;

        case ParamData::selectedChannel:
            // The shown channel is stored here; paramValueChanged and the hover handling both
            // check it.
            selectedChannel = ChartChannel::shown (params);
            break;

        default:
            break;
    }
}
