#include "PassiveBandHandle.h"

#include "ChartGeometry.h"

#include <gui/widgets/BandAudition.h>

namespace
{
// The settings a handle follows: size, and the inputs of its alpha state.
constexpr int bandHandleSettings[] { ParamData::scaleFactor, ParamData::mouseOverEditor,
                                     ParamData::mouseOverFilter, ParamData::mouseDragFilter };
} // namespace

PassiveBandHandle::PassiveBandHandle (TesselParamsManager& p, ParamData::FilterHandleId id, int ch, juce::Colour colour,
                                      juce::Point<float>& point, const ChartBands::Band& band, std::unique_ptr<ChartTextBox> box)
    : PassiveEqHandle (p, id, ch, colour), pointOnCurve (point), auditionId (band.audition)
{
    const int offset = ch == 0 ? 0 : 1;
    valueBox = std::move (box);
    gainLimits = band.gainLimits;
    dragSettingId = band.dragSettingId + offset;
    freqParamId = band.freqId + offset;
    gainParamId = band.amountId + offset;
    curveParamId = band.curveId < 0 ? -1 : band.curveId + offset;

    const auto freqRange = params.getRangeForId (freqParamId);
    freqLimits = { freqRange.start, juce::jmax (freqRange.end, freqRange.start) };
    hitOffset = band.hitOffset;
}

void PassiveBandHandle::updateListeners (bool add)
{
    if (! add)
    {
        subscriptions.clear();
        return;
    }

    for (int id : bandHandleSettings)
        subscriptions.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

void PassiveBandHandle::setHandleFreq (const float& freq)
{
    if (freq == lastFreq)
        return;

    lastFreq = freq;

    // While dragged the handle follows the mouse, not the curve's echo.
    if (! isDragging)
    {
        handleFreq = freq;
        updateHandlePosition();
    }
}

void PassiveBandHandle::setHandleGain (const float& gain)
{
    if (gain == handleGain || isDragging)
        return;

    handleGain = gain;
    updateHandlePosition();
}

void PassiveBandHandle::setHandleCurv (const float& curve)
{
    if (! hasCurve() || curve == handleCurv)
        return;

    handleCurv = curve;
    updateHandlePosition();
}

void PassiveBandHandle::recallPositionForAllParams (const float& freq, const float& gain, const float& curve)
{
    handleFreq = lastFreq = freq;
    handleGain = gain;

    if (hasCurve())
        handleCurv = curve;

    updateHandlePosition();
}

void PassiveBandHandle::updateHandlePosition()
{
    handleBounds.setPosition (pointOnCurve - juce::Point<float> (handleBounds.getWidth(), handleBounds.getHeight()) * 0.5f);

    if (valueBox == nullptr)
        return;

    // Centred above the handle and inside the chart's width; below the handle
    // when it would touch the top edge.
    const int bw = valueBox->getWidth();
    const int bh = valueBox->getHeight();
    int x = juce::roundToInt (pointOnCurve.x - (float) bw / 2.0f);
    x = x < 0 ? 0 : juce::jmin (x, graphWidth - bw);
    const int above = juce::roundToInt (pointOnCurve.y - valueBoxGap - (float) bh);
    const int y = above > 0 ? above : juce::roundToInt (pointOnCurve.y + valueBoxGap);
    valueBox->setBounds (x, y, bw, bh);
}

void PassiveBandHandle::writeDragSetting()
{
    juce::Array<juce::var> values { (double) handleFreq, (double) handleGain };

    if (hasCurve())
        values.add ((double) handleCurv);

    params.setNonAutomatableParamValue (this, dragSettingId, values);
}

float PassiveBandHandle::snapped (int paramId, float value) const
{
    return (float) params.getRangeForId (paramId).snapToLegalValue ((double) value);
}

void PassiveBandHandle::performDragStart()
{
    // Gestures open before the first write, so touch automation sees it all.
    params.beginParamGesture (&writer, freqParamId);
    params.beginParamGesture (&writer, gainParamId);
    movedSincePress = false;

    handleFreq = params.getParamValue (freqParamId);
    handleGain = params.getParamValue (gainParamId);

    if (hasCurve())
        handleCurv = params.getParamValue (curveParamId);

    writeDragSetting();
    updateHandlePosition();

    if ((bool) params.getNonAutomatableParamValue (ParamData::auditingOption) && ! isAuditionPending())
        startAuditionDelay (BandAudition::holdMs);
}

void PassiveBandHandle::performDragging (const juce::Point<float>& centre)
{
    const float freq = ChartGeometry::columnToFrequency (chartFreqRange, (float) graphWidth, centre.x);
    handleFreq = (float) freqLimits.clipValue ((double) freq);

    const float top = chartGainRange.getEnd();
    const float db = top - (top - chartGainRange.getStart()) * (centre.y / (float) graphHeight);
    handleGain = invertGain ((float) gainLimits.clipValue ((double) db));
    movedSincePress = true;

    // The band node moves the curve inside this write, so the handle lands on it.
    writeDragSetting();
    updateHandlePosition();
}

void PassiveBandHandle::performDragEnd()
{
    // A click leaves the values as they are, even between the grid's steps.
    if (movedSincePress)
    {
        // Ranges are fetched anew: QUANTIZE KNOBS may have changed during the drag.
        handleFreq = snapped (freqParamId, handleFreq);
        handleGain = snapped (gainParamId, handleGain);

        if (hasCurve())
            handleCurv = snapped (curveParamId, handleCurv);

        // The drag holds no gesture on the curve; a snap that moves it (a
        // value between the detents, or one from the unit off the 0.1 grid)
        // gets one of its own around the write.
        const bool curveMoves = hasCurve() && params.getParamValue (curveParamId) != handleCurv;

        if (curveMoves)
            params.beginParamGesture (&writer, curveParamId);

        // The snapped values land inside the gestures.
        writeDragSetting();

        if (curveMoves)
            params.endParamGesture (&writer, curveParamId);
    }

    params.endParamGesture (&writer, freqParamId);
    params.endParamGesture (&writer, gainParamId);
    updateHandlePosition();

    cancelAuditionDelay();
    stopFilterAudition();
}

void PassiveBandHandle::timerCallback()
{
    cancelAuditionDelay();
    startFilterAudition (auditionId);
}

void PassiveBandHandle::doubleClicked (const juce::MouseEvent& e)
{
    if (valueBox == nullptr)
        return;

    const auto at = e.getPosition();

    for (int i = 0; i < valueBox->getNumRows(); ++i)
    {
        auto* row = valueBox->getRow (i);

        if (row->getBounds().translated (valueBox->getX(), valueBox->getY()).contains (at))
        {
            row->showEditor();
            return;
        }
    }
}
