#pragma once

#include "CachedImages.h"
#include "GuiTheme.h"

#include <TesselModules.h>

#include <array>
#include <iterator>

// What a band of the EQ chart is, written once: the chart's band nodes,
// handles and value boxes are built from a row, and the knobs and switches
// light the band of the control under the pointer by it. The rows stand in
// the order the chart builds its bands.
namespace ChartBands
{
enum Index : int
{
    loBoostBand = 0,
    loCutBand,
    hiBoostBand,
    hiCutBand,
    numBands
};

// How a value box row shows its value.
enum class ValueFormat
{
    number,
    hertz,
    kiloHertz,
    bandwidth
};

// One row of a band's value box, top to bottom.
struct ValueRow
{
    int firstChannelId;
    ValueFormat format;
    int justification; // juce::Justification flags
};

// A selector's span: its first choice to its last.
template <size_t N>
constexpr juce::Range<float> spanOf (const float (&choices)[N]) noexcept
{
    return { choices[0], choices[N - 1] };
}

struct Band
{
    const char* name;
    ParamData::FilterHandleId leftBit, rightBit;

    // The first channel's ids; the second channel's are one above each.
    int amountId, freqId;
    int curveId; // -1: the band has no curve control
    int dragSettingId;

    juce::Range<float> freqLimits; // where a drag may take the frequency, Hz
    juce::Range<double> gainLimits; // where a drag may take the level, dB
    juce::Point<float> hitOffset; // added to the mouse in the hover search
    ParamData::AuditionFilterId audition;
    ValueFormat freqFormat; // of the value box's frequency row
    CachedImages::Key knobImageKey, valueBoxImageKey; // shared by both channels
    const juce::Colour* colour;
    bool writesFrequencyFirst; // in a drag's writes: the LO bands first, the HI bands last

    constexpr bool hasCurve() const noexcept { return curveId >= 0; }
    constexpr ParamData::FilterHandleId bitFor (int channel) const noexcept { return channel == 0 ? leftBit : rightBit; }
    constexpr bool owns (int handleId) const noexcept { return handleId == leftBit || handleId == rightBit; }

    // The host parameters of the band's controls, amount, frequency and curve
    // (-1 without one), on the first channel.
    constexpr std::array<int, 3> controlIds() const noexcept { return { amountId, freqId, curveId }; }

    constexpr int numValueRows() const noexcept { return hasCurve() ? 3 : 2; }

    // Frequency on top, then the amount, then the curve; the texts lean
    // towards the box's middle.
    constexpr ValueRow valueRow (int index) const noexcept
    {
        const int last = numValueRows() - 1;
        const int justification = index == 0      ? juce::Justification::centredBottom
                                  : index == last ? juce::Justification::centredTop
                                                  : juce::Justification::centred;

        if (index == 0)
            return { freqId, freqFormat, justification };

        if (index == 1)
            return { amountId, ValueFormat::number, justification };

        return { curveId, ValueFormat::bandwidth, justification };
    }
};

inline constexpr Band bands[numBands] {
    { "LO BOOST", ParamData::leftLoBoost, ParamData::rightLoBoost, ParamData::loBoostCh1, ParamData::loHzCh1, -1, ParamData::handleXYDragLoBoostLeft, spanOf (ParamData::loHzValues), { -20.0, 20.0 }, { 0.0f, 5.0f }, ParamData::auditionLowBand, ValueFormat::hertz, CachedImages::loBoostHandle, CachedImages::loBoostValueBox, &GuiTheme::filterLoBColour, true },
    { "LO CUT", ParamData::leftLoCut, ParamData::rightLoCut, ParamData::loCutCh1, ParamData::loHzCh1, -1, ParamData::handleXYDragLoCutLeft, spanOf (ParamData::loHzValues), { -20.0, 0.0 }, { 0.0f, -5.0f }, ParamData::auditionLowBand, ValueFormat::hertz, CachedImages::loCutHandle, CachedImages::loCutValueBox, &GuiTheme::filterLoCColour, true },
    { "HI BOOST", ParamData::leftHiBoost, ParamData::rightHiBoost, ParamData::hiBoostCh1, ParamData::hiBoostKHzCh1, ParamData::hiBoostCurveCh1, ParamData::handleXYQDragHiBoostLeft, spanOf (ParamData::hiBoostKHzValues), { -20.0, 20.0 }, {}, ParamData::auditionHiBoost, ValueFormat::kiloHertz, CachedImages::hiBoostHandle, CachedImages::hiBoostValueBox, &GuiTheme::filterHiBColour, false },
    { "HI CUT", ParamData::leftHiCut, ParamData::rightHiCut, ParamData::hiCutCh1, ParamData::hiCutKHzCh1, -1, ParamData::handleXYDragHiCutLeft, spanOf (ParamData::hiCutKHzValues), { -20.0, 20.0 }, {}, ParamData::auditionHiCut, ValueFormat::kiloHertz, CachedImages::hiCutHandle, CachedImages::hiCutValueBox, &GuiTheme::filterHicColour, false },
};

// The band of a handle bit of either channel; nullptr for none.
constexpr const Band* bandOf (int handleId) noexcept
{
    for (const auto& band : bands)
        if (band.owns (handleId))
            return &band;

    return nullptr;
}

// Whether host parameter id (either channel) is one of the band's controls.
constexpr bool isControlOf (const Band& band, int id) noexcept
{
    for (int first : band.controlIds())
        if (first >= 0 && ParamData::controlOf (first) == ParamData::controlOf (id))
            return true;

    return false;
}

static_assert (bands[hiBoostBand].numValueRows() == 3 && bands[loCutBand].numValueRows() == 2);
static_assert (bands[loBoostBand].rightBit == bands[loBoostBand].leftBit << 6 && bands[hiCutBand].rightBit == bands[hiCutBand].leftBit << 6);
} // namespace ChartBands
