/*
 * Defines four passive band handles. Each one binds the shared PassiveBandHandle to its ChartBands
 * entry and chart text box, and turns a dragged gain back into a control value through its own
 * DragInversions function. The hi-boost handle also steps its curve parameter with the mouse
 * wheel, applying each step as a gesture.
 */
#include "PassiveBandHandle.h"

#include "DragInversions.h"

#include <gui/widgets/RangeSteps.h>

namespace
{
using ParamData::FilterHandleId;
} // namespace

PassiveLoBoostFilterHandle::PassiveLoBoostFilterHandle (TesselParamsManager& p, FilterHandleId id, int ch, juce::Colour c, juce::Point<float>& point)
    : PassiveBandHandle (p, id, ch, c, point, ChartBands::bands[ChartBands::loBoostBand], std::make_unique<PassiveLobChartTextBox> (p, ch)) {}

float PassiveLoBoostFilterHandle::invertGain (float db) const { return DragInversions::loBoost (db); }

PassiveLoCutFilterHandle::PassiveLoCutFilterHandle (TesselParamsManager& p, FilterHandleId id, int ch, juce::Colour c, juce::Point<float>& point)
    : PassiveBandHandle (p, id, ch, c, point, ChartBands::bands[ChartBands::loCutBand], std::make_unique<PassiveLocChartTextBox> (p, ch)) {}

float PassiveLoCutFilterHandle::invertGain (float db) const { return DragInversions::loCut (db); }

PassiveHiCutFilterHandle::PassiveHiCutFilterHandle (TesselParamsManager& p, FilterHandleId id, int ch, juce::Colour c, juce::Point<float>& point)
    : PassiveBandHandle (p, id, ch, c, point, ChartBands::bands[ChartBands::hiCutBand], std::make_unique<PassiveHicChartTextBox> (p, ch)) {}

float PassiveHiCutFilterHandle::invertGain (float db) const { return DragInversions::hiCut (db); }

PassiveHiBoostFilterHandle::PassiveHiBoostFilterHandle (TesselParamsManager& p, FilterHandleId id, int ch, juce::Colour c, juce::Point<float>& point)
    : PassiveBandHandle (p, id, ch, c, point, ChartBands::bands[ChartBands::hiBoostBand], std::make_unique<PassiveHibChartTextBox> (p, ch))
{
    // This initial range is replaced on every wheel event.
    wheelRange = params.getRangeForId (curveParamId);
}

// The inversion depends on the handle's current curve value.
float PassiveHiBoostFilterHandle::invertGain (float db) const { return DragInversions::hiBoost (db, handleCurv); }

void PassiveHiBoostFilterHandle::wheelMoved (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel event can reach the chart twice (panel and root); act once.
    if (e.eventTime == lastMouseWheelTime)
        return;

    lastMouseWheelTime = e.eventTime;
    const auto current = (double) params.getParamValue (curveParamId);

    // The axis with the larger movement decides the amount.
    float amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;

    if (amount == 0.0f)
        return;

    // Reversed wheels are flipped so the direction stays consistent.
    if (wheel.isReversed)
        amount = -amount;

    // Fetched at every event, so a change of QUANTIZE KNOBS takes effect at once.
    wheelRange = params.getRangeForId (curveParamId);
    // The current value is normalised, moved by amount times wheelStepProportion, and clamped to
    // 0..1 before it is mapped back to a target.
    const double p = juce::jlimit (0.0, 1.0, wheelRange.convertTo0to1 (current));
    const double q = juce::jlimit (0.0, 1.0, p + (double) amount * wheelStepProportion);
    const double target = wheelRange.convertFrom0to1 (q);

    // At least one interval (one detent on the quantised range), so a step
    // at the end of the range still moves.
    const double step = juce::jmax (std::abs (target - current), wheelRange.interval);
    // The sign of the amount chooses the direction; RangeSteps turns the step into the next value.
    const double next = RangeSteps::step (wheelRange, current, step, amount > 0.0f);

    // The change is applied as a gesture, with the writer passed as its source.
    params.applyValueAsGesture (curveParamId, (float) next, &writer);
}
