/*
 * Shades the chart regions an auditioned band takes away and draws a 2-pixel line at each kept
 * edge. The selectedChannel registration lasts the node's whole life and switches the active
 * registrations on and off. auditingOption in turn adds or drops the left and right audition
 * settings. A setting's value reaches applyAudition, which places the edges from that channel's
 * frequency parameters. recalculatePath then builds the rectangles, and the fade clock animates
 * both alphas. At the end of a fade-out the component is hidden.
 */
#include "AuditionGraphNode.h"

#include "ChartChannel.h"
#include "ChartGeometry.h"

namespace
{
using namespace ParamData;

// An id no setting holds, so a recall applies whatever comes next.
constexpr int reapplyAnyAudition = 4;
// Target alphas while an audition is shown; both retarget to 0 when it stops.
constexpr float shadeAlpha = 0.65f;
constexpr float lineAlpha = 1.0f;

// The shading stops this part of the width short of the band's column.
constexpr float lowBandOffset = 1.0f / 7.0f;
// For the hi boost this is further scaled by the curve control, from 1x at curve 0 to 2x at
// knobFullScale.
constexpr float highBandOffset = 0.125f;

// Only these band controls are registered, and each one moves the edges only while its own
// audition kind is active.
constexpr int followedControls[] { loHz, hiBoostCurve, hiBoostKHz, hiCutKHz };

// Channel 0 reads the left setting; every other channel reads the right one.
int auditionSettingFor (int channel) { return channel == 0 ? filterAuditionLeft : filterAuditionRight; }
} // namespace

// Each clock tick advances the animation and repaints; the end callback finishes the fades and may
// hide the node.
AuditionGraphNode::AuditionGraphNode (TesselParamsManager& p, int ch)
    : GraphColouredNode (juce::Colour (0xFFFCFCFC)), params (p), channel (ch),
      fadeClock (
          *this,
          [this] (double delta) { performAnimation (delta); repaint(); },
          [this] { onAnimationEnd(); repaint(); })
{
    // This registration notifies at once, so the active registrations are set up for the current
    // channel during construction.
    subscriptions.addNonAutomatableParamListener (this, ParamData::selectedChannel, juce::ZrParamsManager::notifyOnRegistration);
    // Takes no clicks, so handles and curves underneath still get the mouse.
    setInterceptsMouseClicks (false, false);
}

void AuditionGraphNode::setChartGainRange (juce::Range<float> range, bool)
{
    // The propagate flag is ignored and false is always passed on.
    GraphNodeWithPath::setChartGainRange (range, false);
}

void AuditionGraphNode::setChartFrequencyRange (juce::Range<float> range, bool)
{
    GraphNode::setChartFrequencyRange (range, false);

    // Columns are computed against graphWidth, so no path is built before the node has a width.
    if (graphWidth > 0)
        recalculatePath();
}

void AuditionGraphNode::setGraphSize (int width, int height, bool propagate)
{
    GraphNodeWithPath::setGraphSize (width, height, propagate);
    // Edge offsets are proportions of the width, so a resize replays the current audition to place
    // them again.
    recallAllParams();
}

float AuditionGraphNode::legalValue (int id) const
{
    // The stored value is snapped to its range's legal steps before it becomes an edge frequency.
    return (float) params.getRangeForId (id).snapToLegalValue ((double) params.getParamValue (id));
}

int AuditionGraphNode::column (float hz) const
{
    return juce::roundToInt (ChartGeometry::frequencyToColumn (chartFrequencyRange, (float) graphWidth, hz));
}

void AuditionGraphNode::recalculatePath()
{
    curvePath.clear();
    outlinePath.clear();
    const auto h = (float) graphHeight;

    if (lowEdgeMode != off)
    {
        // The left edge sits edgeOffset pixels left of the column and is truncated. With column
        // 300 and offset 40, the region 0..260 is shaded and a line covers 259..261.
        const auto x1 = (float) (int) ((float) column (lowEdgeFrequency) - edgeOffset);
        curvePath.addRectangle (0.0f, 0.0f, x1, h);
        outlinePath.addRectangle (x1 - 1.0f, 0.0f, 2.0f, h);
    }

    if (highEdgeMode != off)
    {
        // The right edge sits edgeOffset pixels right of the column; everything from it to the
        // right side is shaded.
        const auto x2 = (float) (int) ((float) column (highEdgeFrequency) + edgeOffset);
        outlinePath.addRectangle (x2 - 1.0f, -1.0f, 2.0f, h);
        curvePath.addRectangle (x2, 0.0f, (float) graphWidth - x2, h);
    }
}

void AuditionGraphNode::recallAllParams()
{
    // With auditing off, no audition setting is recalled.
    if (juce::roundToInt ((double) params.getNonAutomatableParamValue (auditingOption)) == 0)
        return;

    // An id that no setting holds makes the duplicate check in applyAudition pass, so the current
    // setting is applied again.
    auditionId = reapplyAnyAudition;
    const int setting = auditionSettingFor (channel);
    nonAutomatableParamValueChanged (setting, (int) params.getNonAutomatableParamValue (setting));
}

void AuditionGraphNode::paintGraph (juce::Graphics& g)
{
    // Each path is drawn only while its alpha is positive, with the alpha capped at 1.
    if (fillAlpha.current > 0.0f && ! curvePath.isEmpty())
    {
        g.setColour (shadeColour.withAlpha (juce::jmin (1.0f, fillAlpha.current)));
        g.fillPath (curvePath);
    }

    if (strokeAlpha.current > 0.0f && ! outlinePath.isEmpty())
    {
        g.setColour (shadeColour.withAlpha (juce::jmin (1.0f, strokeAlpha.current)));
        g.fillPath (outlinePath);
    }
}

void AuditionGraphNode::updateListenersImplementation (bool add)
{
    if (add)
    {
        // These registrations notify on registration, which applies the current scale and auditing
        // state right away.
        activeSubscriptions.addNonAutomatableParamListener (this, scaleFactor, juce::ZrParamsManager::notifyOnRegistration);
        activeSubscriptions.addNonAutomatableParamListener (this, auditingOption, juce::ZrParamsManager::notifyOnRegistration);

        for (int control : followedControls)
            activeSubscriptions.addParamListener (this, idFor (control, channel), juce::ZrParamsManager::notifyOnRegistration);
        return;
    }

    // Clearing also drops the audition-setting registrations that auditingOption added.
    activeSubscriptions.clear();
}

void AuditionGraphNode::updateGraphAlphaColour()
{
    // Fades are retargeted only when the engaged state changes, so repeated calls do not restart
    // them.
    if (engaged == shownState)
        return;

    shownState = engaged;
    fillAlpha.retarget (shownState ? shadeAlpha : 0.0f);
    strokeAlpha.retarget (shownState ? lineAlpha : 0.0f);
}

void AuditionGraphNode::onAnimationEnd()
{
    fillAlpha.finish();
    strokeAlpha.finish();

    // The node is hidden only after a fade-out ends; startAnimation makes it visible again.
    if (! shownState)
        setVisible (false);
}

void AuditionGraphNode::startAnimation()
{
    setVisible (true);
    fadeClock.start();
}

void AuditionGraphNode::placeLowBand (int sourceChannel)
{
    // Low band: a single right edge at loHz, with everything right of it shaded.
    highEdgeFrequency = legalValue (idFor (loHz, sourceChannel));
    lowEdgeMode = off;
    highEdgeMode = singleEdge;
    edgeOffset = (float) graphWidth * lowBandOffset;
}

void AuditionGraphNode::placeHiBoost (int sourceChannel, float curve)
{
    // Window: both edges sit at the same frequency, spread apart by the offset. At width 800 and
    // curve 0 the offset is 100 px on each side.
    lowEdgeFrequency = highEdgeFrequency = legalValue (idFor (hiBoostKHz, sourceChannel));
    lowEdgeMode = highEdgeMode = window;
    edgeOffset = (float) graphWidth * highBandOffset * (1.0f + curve / ParamData::knobFullScale);
}

void AuditionGraphNode::placeHiCut (int sourceChannel)
{
    // Hi cut: a single left edge at the cut frequency, with everything left of it shaded.
    lowEdgeFrequency = legalValue (idFor (hiCutKHz, sourceChannel));
    lowEdgeMode = singleEdge;
    highEdgeMode = off;
    edgeOffset = (float) graphWidth * highBandOffset;
}

void AuditionGraphNode::applyAudition (int id, int sourceChannel)
{
    // exchange returns the previous id, so a repeated notification of the same audition does
    // nothing.
    if (auditionId.exchange (id) == id)
        return;

    switch (id)
    {
        // The edge modes are left as they were placed, so the last shape fades out rather than
        // vanishing.
        case auditionNone:
            engaged = false;
            updateGraphAlphaColour();
            startAnimation();
            recalculatePath();
            return;

        case auditionLowBand: placeLowBand (sourceChannel); break;
        // sourceChannel is the channel of the setting that changed, which may differ from this
        // node's channel.
        case auditionHiBoost: placeHiBoost (sourceChannel, params.getParamValue (idFor (hiBoostCurve, sourceChannel))); break;
        case auditionHiCut: placeHiCut (sourceChannel); break;
        // An unknown id is stored but changes nothing shown.
        default: return;
    }

    engaged = true;
    updateGraphAlphaColour();
    recalculatePath();
    startAnimation();
}

void AuditionGraphNode::switchOff()
{
    engaged = false;
    updateGraphAlphaColour();
    startAnimation();
    recalculatePath();

    for (int setting : { (int) filterAuditionLeft, (int) filterAuditionRight })
    {
        if ((int) params.getNonAutomatableParamValue (setting) != 0)
        {
            // Each audition setting that is still nonzero is reset, and then its registration is
            // removed.
            params.setNonAutomatableParamValue (nullptr, setting, 0);
            activeSubscriptions.removeNonAutomatableParamListener (this, setting);
        }
    }
}

void AuditionGraphNode::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case scaleFactor:
            lineScale = (float) value;
            recalculatePath();
            break;

        case ParamData::selectedChannel:
            // The node follows its controls only while its channel is the shown one.
            selectedChannel = ChartChannel::shown (params);
            if (selectedChannel == channel)
            {
                updateListenersImplementation (true);
            }
            else
            {
                // Hidden at once, without a fade.
                setVisible (false);
                updateListenersImplementation (false);
            }
            break;

        case auditingOption:
            if ((bool) value)
            {
                activeSubscriptions.addNonAutomatableParamListener (this, filterAuditionLeft, juce::ZrParamsManager::notifyOnRegistration);
                activeSubscriptions.addNonAutomatableParamListener (this, filterAuditionRight, juce::ZrParamsManager::notifyOnRegistration);
            }
            else
            {
                switchOff();
            }
            break;

        case filterAuditionLeft:
        case filterAuditionRight:
            // The left setting carries channel 0; the right setting carries channel 1.
            applyAudition ((int) value, id == filterAuditionLeft ? 0 : 1);
            break;

        default:
            break;
    }
}

void AuditionGraphNode::paramValueChanged (int id, float value)
{
    const int control = controlOf (id);
    // The active audition id is read once. A control change outside that audition returns without
    // rebuilding the path.
    const int current = auditionId.load();

    // The edges are moved from this node's own channel, whose controls are the only ones
    // registered.
    if (control == loHz && current == auditionLowBand)
        placeLowBand (channel);
    else if (control == hiBoostKHz && current == auditionHiBoost)
        placeHiBoost (channel, params.getParamValue (idFor (hiBoostCurve, channel)));
    else if (control == hiBoostCurve && current == auditionHiBoost)
        placeHiBoost (channel, value);
    else if (control == hiCutKHz && current == auditionHiCut)
        placeHiCut (channel);
    else
        return;

    recalculatePath();
}
