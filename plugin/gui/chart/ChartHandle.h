#pragma once

#include "ChartFade.h"
#include "ChartTextBox.h"

#include <core/ParamsManager.h>

#include <memory>

// The round handle of one band of one channel on the chart. Not a component:
// its band node owns it, places it and paints it; the chart panel finds it
// under the mouse and drives its press, drag, release, double-click and wheel.
// It owns the band's value box (a real component) and shows it while hovered.
class ChartHandle : public juce::ZrParamsManager::NonAutomatableParamListener,
                    private juce::Timer
{
public:
    ChartHandle (TesselParamsManager& params, ParamData::FilterHandleId filterHandleId, int channel, juce::Colour colour);
    ~ChartHandle() override;

    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    virtual void setChartGainRange (juce::Range<float> range);
    virtual void setChartFreqRange (juce::Range<float> range);
    virtual void updateListeners (bool /*add*/) {}
    virtual void performAnimation (double elapsedMs);
    virtual void onAnimationEnd();

    virtual void setHandleFreq (const float& freq) = 0;
    virtual void setHandleGain (const float& gain) = 0;
    virtual void setHandleCurv (const float& curve) = 0;
    virtual void recallPositionForAllParams (const float& freq, const float& gain, const float& curve) = 0;
    virtual void setDefaultSize (float width, float height) = 0;
    virtual void performDragging (const juce::Point<float>& centre) = 0;
    virtual void updateHandlePosition() = 0;
    virtual void performDragStart() {}
    virtual void performDragEnd() {}
    virtual void doubleClicked (const juce::MouseEvent&) {}
    virtual void wheelMoved (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
    virtual void paintHandle2 (juce::Graphics& g);

    // Writes the band's audition id to its side (both sides while linked),
    // only while AUDITING OPTION is on.
    void startFilterAudition (ParamData::AuditionFilterId id);
    // Always clears both sides.
    void stopFilterAudition();
    void setHandleEngaged (bool shouldBeEngaged);

    juce::Rectangle<float> getHandleBounds() const noexcept { return handleBounds; }
    float getValueBoxGap() const noexcept { return valueBoxGap; }
    ParamData::FilterHandleId getFilterHandleId() const noexcept { return filterHandleId; }
    int getChannel() const noexcept { return channel; }
    int getDragSettingId() const noexcept { return dragSettingId; }
    float getHandleFreq() const noexcept { return handleFreq; }
    float getHandleGain() const noexcept { return handleGain; }
    float getHandleCurv() const noexcept { return handleCurv; }
    juce::Point<float> getHitOffset() const noexcept { return hitOffset; }
    int getAlphaState() const noexcept { return alphaState; }
    const ChartFade::Alpha& getRingAlpha() const noexcept { return ringAlpha; }
    const ChartFade::Alpha& getImageAlpha() const noexcept { return imageAlpha; }
    const ChartFade::Alpha& getDiscAlpha() const noexcept { return discAlpha; }
    const juce::Image& getHandleImage() const noexcept { return handleImage; }
    ChartTextBox* getValueBox() const noexcept { return valueBox.get(); }
    bool isAuditionPending() const { return isTimerRunning(); }

    struct AlphaTargets
    {
        float ring, image, disc;
    };
    static AlphaTargets targetsFor (int state) noexcept;

    // Written by the owning node (size) and by the chart panel (the drag).
    int graphWidth = 0, graphHeight = 0;
    juce::Point<float> mouseDownPosition;
    juce::Rectangle<float> boundsAtMouseDown;
    bool isDragging = false;
    bool skipNextDrag = false;

    float getScale() const noexcept { return scale; }

    // Both axes set and a size: the handle can be placed.
    bool hasChartGeometry() const noexcept;

protected:
    void updateAlphaState();
    // The band's audition starts this long after a press (Timer is a private base).
    void startAuditionDelay (int ms) { startTimer (ms); }
    void cancelAuditionDelay() { stopTimer(); }

    juce::Rectangle<float> handleBounds;
    float valueBoxGap = 0.0f;
    TesselParamsManager& params;
    const ParamData::FilterHandleId filterHandleId;
    const int channel;
    juce::Image handleImage;
    int dragSettingId = -1;
    int freqParamId = -1, gainParamId = -1, curveParamId = -1;
    float handleFreq = -1.0f, handleGain = -1.0f, handleCurv = -1.0f;
    // Empty until the band node hands the chart's axes on.
    juce::Range<float> chartGainRange, chartFreqRange;
    // The band's, set by its handle class.
    juce::Range<double> gainLimits, freqLimits;
    juce::NormalisableRange<double> wheelRange;
    juce::Point<float> hitOffset;
    const juce::Colour handleColour;
    ChartFade::Alpha ringAlpha, imageAlpha, discAlpha;
    juce::Time lastMouseWheelTime;
    float scale = 1.0f;
    int alphaState = ChartFade::hidden;
    bool dragged = false, engaged = false, hovered = false, mouseOverEditor = false;
    std::unique_ptr<ChartTextBox> valueBox;

    // The writer named in the handle's own hub writes (its gestures and the
    // wheel). The channel link follows only changes that name a writer, as
    // the knobs do; this one is registered nowhere and hears nothing.
    juce::ZrParamsManager::AutomatableParamListener writer;

private:
    void timerCallback() override = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartHandle)
};
