/*
 * Base of the band handles. It turns four hub settings and the band's ENGAGE into one of seven
 * fade states, and each state into ring, image and disc alpha targets. performAnimation and
 * onAnimationEnd move those alphas, and paintHandle2 reads them. Placement waits until both axes
 * and the size are known, and auditions go through BandAudition.
 */
#include "ChartHandle.h"

#include <gui/widgets/BandAudition.h>
#include <gui/widgets/GuiTheme.h>

ChartHandle::ChartHandle (TesselParamsManager& p, ParamData::FilterHandleId id, int ch, juce::Colour colour)
    : params (p), filterHandleId (id), channel (ch), handleColour (colour)
{
}

ChartHandle::~ChartHandle()
{
    stopTimer();
}

// Rows follow ChartFade::State order and columns are ring, image and disc. For example,
// bypassedIdle shows the image at 0.5, against engagedIdle's 0.8.
ChartHandle::AlphaTargets ChartHandle::targetsFor (int state) noexcept
{
    // The rings show only while dragged; a bypassed band's knob is dimmer.
    static constexpr AlphaTargets table[ChartFade::numStates] {
        { 0.0f, 0.0f, 0.0f },
        { 0.0f, 0.8f, 1.0f },
        { 1.0f, 1.0f, 1.0f },
        { 0.0f, 1.0f, 1.0f },
        { 0.0f, 0.5f, 1.0f },
        { 0.8f, 0.8f, 1.0f },
        { 0.0f, 0.8f, 1.0f },
    };
    // The clamp keeps any state inside the table: 9 reads the last row and -1 reads hidden.
    return table[juce::jlimit (0, (int) ChartFade::numStates - 1, state)];
}

void ChartHandle::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case ParamData::scaleFactor:
            scale = (float) value;
            // The knob is 16 units times the scale; scale 1.5 gives 24 by 24.
            setDefaultSize (16.0f * scale, 16.0f * scale);
            break;

        case ParamData::mouseOverEditor:
            mouseOverEditor = (bool) value;
            updateAlphaState();
            break;

        case ParamData::mouseOverFilter:
            // These settings hold handle ids as bits; this handle matches when its own bit is set
            // in the value.
            hovered = ((int) value & filterHandleId) != 0;
            updateAlphaState();

            // The value box follows hover only; a drag alone does not show it.
            if (valueBox != nullptr)
                valueBox->setVisible (hovered);
            break;

        case ParamData::mouseDragFilter:
            dragged = ((int) value & filterHandleId) != 0;
            updateAlphaState();
            break;

        default:
            break;
    }
}

void ChartHandle::setHandleEngaged (bool shouldBeEngaged)
{
    engaged = shouldBeEngaged;
    updateAlphaState();
}

void ChartHandle::updateAlphaState()
{
    const int state = ChartFade::stateFor (mouseOverEditor, engaged, dragged, hovered);

    // Retargeting to the same targets would recompute the step from the current value and stretch
    // a fade already under way.
    if (state == alphaState)
        return;

    alphaState = state;
    const auto targets = targetsFor (state);
    ringAlpha.retarget (targets.ring);
    imageAlpha.retarget (targets.image);
    discAlpha.retarget (targets.disc);
}

bool ChartHandle::hasChartGeometry() const noexcept
{
    // Both ranges start empty and the size starts at 0 until the owning node writes them.
    return ! chartGainRange.isEmpty() && ! chartFreqRange.isEmpty() && graphWidth > 0 && graphHeight > 0;
}

void ChartHandle::setChartGainRange (juce::Range<float> range)
{
    chartGainRange = range;

    // Axes may arrive in any order; nothing is placed until all four values are set.
    if (hasChartGeometry())
        updateHandlePosition();
}

void ChartHandle::setChartFreqRange (juce::Range<float> range)
{
    chartFreqRange = range;

    if (hasChartGeometry())
        updateHandlePosition();
}

void ChartHandle::performAnimation (double elapsedMs)
{
    const auto t = (float) elapsedMs;
    ringAlpha.advance (t);
    imageAlpha.advance (t);
    discAlpha.advance (t);
}

void ChartHandle::onAnimationEnd()
{
    ringAlpha.finish();
    imageAlpha.finish();
    discAlpha.finish();
}

void ChartHandle::paintHandle2 (juce::Graphics& g)
{
    // The disc behind the image is filled in the theme background.
    g.setColour (GuiTheme::backgroundColour.withAlpha (discAlpha.current));
    g.fillEllipse (handleBounds);

    // Opacity applies to the image only; it is reset to 1 so the rings below are not dimmed by it.
    g.setOpacity (imageAlpha.current);
    if (handleImage.isValid())
        g.drawImage (handleImage, handleBounds);
    g.setOpacity (1.0f);

    if (ringAlpha.current > 0.0f)
    {
        // Two rings, slightly wider than tall: a light one and a dark one inside it.
        g.setColour (juce::Colours::white.withAlpha (ringAlpha.current));
        // The outer ring is widened and flattened by 0.75 units; the inner one shrinks 0.25 across
        // and 1.75 down, so it sits inside.
        g.drawEllipse (handleBounds.expanded (0.75f * scale, -0.75f * scale), 1.5f * scale);
        g.setColour (juce::Colours::black.withAlpha (ringAlpha.current));
        g.drawEllipse (handleBounds.expanded (-0.25f * scale, -1.75f * scale), 0.5f * scale);
    }
}

void ChartHandle::startFilterAudition (ParamData::AuditionFilterId id)
{
    BandAudition::start (params, channel, (int) id, this);
}

void ChartHandle::stopFilterAudition()
{
    BandAudition::clearBothChannels (params, this);
}
