#pragma once

#include "PassiveEqHandle.h"

#include <gui/widgets/ChartBands.h>

// What the four band handles share: binding to the band's parameters and
// drag setting, keeping the handle and its value box on the band's curve,
// the press / drag / release that publish the band's values, the audition
// timer and the double-click into the value box. A band adds its row of the
// band table, its value box and its inversion from dB to its amount control.
class PassiveBandHandle : public PassiveEqHandle
{
public:
    void updateListeners (bool add) override;
    void setHandleFreq (const float& freq) override;
    void setHandleGain (const float& gain) override;
    void setHandleCurv (const float& curve) override;
    void recallPositionForAllParams (const float& freq, const float& gain, const float& curve) override;
    void updateHandlePosition() override;
    void performDragStart() override;
    void performDragging (const juce::Point<float>& centre) override;
    void performDragEnd() override;
    void doubleClicked (const juce::MouseEvent& e) override;

protected:
    PassiveBandHandle (TesselParamsManager& params, ParamData::FilterHandleId id, int channel, juce::Colour colour,
                       juce::Point<float>& pointOnCurve, const ChartBands::Band& band, std::unique_ptr<ChartTextBox> box);

    // The band's amount control (knob units) for a level read off the chart.
    virtual float invertGain (float db) const = 0;

    bool hasCurve() const noexcept { return curveParamId >= 0; }
    void writeDragSetting();
    float snapped (int paramId, float value) const;

    juce::Point<float>& pointOnCurve;
    float lastFreq = -1.0f;
    // Set by the first drag after a press: a release without one is a plain
    // click, which edits nothing.
    bool movedSincePress = false;

private:
    void timerCallback() override;

    const ParamData::AuditionFilterId auditionId;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };
};

class PassiveLoBoostFilterHandle final : public PassiveBandHandle
{
public:
    PassiveLoBoostFilterHandle (TesselParamsManager&, ParamData::FilterHandleId, int channel, juce::Colour, juce::Point<float>& pointOnCurve);
    float invertGain (float db) const override;
};

class PassiveLoCutFilterHandle final : public PassiveBandHandle
{
public:
    PassiveLoCutFilterHandle (TesselParamsManager&, ParamData::FilterHandleId, int channel, juce::Colour, juce::Point<float>& pointOnCurve);
    float invertGain (float db) const override;
};

class PassiveHiCutFilterHandle final : public PassiveBandHandle
{
public:
    PassiveHiCutFilterHandle (TesselParamsManager&, ParamData::FilterHandleId, int channel, juce::Colour, juce::Point<float>& pointOnCurve);
    float invertGain (float db) const override;
};

// The HI BOOST handle also carries HI BOOST CURVE: it keeps it through a drag
// and steps it with the mouse wheel.
class PassiveHiBoostFilterHandle final : public PassiveBandHandle
{
public:
    PassiveHiBoostFilterHandle (TesselParamsManager&, ParamData::FilterHandleId, int channel, juce::Colour, juce::Point<float>& pointOnCurve);
    float invertGain (float db) const override;
    void wheelMoved (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // How far one wheel notch moves the curve control, as a part of its range.
    static constexpr double wheelStepProportion = 0.15;
};
