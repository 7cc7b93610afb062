#include "HidBridgeShared.h"

namespace
{
// The HI CUT positions as knob values (raw index to value), and in tenths
// for the search from value to raw.
template <typename Scale>
constexpr auto hiCutPositionsScaled (Scale scale)
{
    std::array<float, HidBridgeShared::numHiCutPositions> positions {};

    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = scale ((float) ParamData::hiCutPositionTenths[i]);

    return positions;
}

constexpr auto hiCutPositions = hiCutPositionsScaled ([] (float tenths) { return tenths / 10.0f; });
constexpr auto hiCutPositionsTimesTen = hiCutPositionsScaled ([] (float tenths) { return tenths; });

// A value the host or a preset hands in may be anything; NaN reads as 0.
float sane (float value) noexcept
{
    return std::isnan (value) ? 0.0f : value;
}

float flag (int raw) noexcept { return raw != 0 ? 1.0f : 0.0f; }

float knobFromRaw (int raw) noexcept { return (float) raw * 0.1f; }

int knobToRaw (float value) noexcept
{
    const auto scaled = juce::jlimit (0.0f, (float) HidBridgeShared::knobRawMax, sane (value) * 10.0f);
    return (int) scaled; // truncated toward zero, as the unit counts
}

// A frequency switch's raw field holds the index of its choice, shifted
// into the field's bits; indices past the table read as its last choice.
template <size_t N>
float choiceFromIndex (const float (&values)[N], int index) noexcept
{
    return values[juce::jlimit (0, (int) N - 1, index)];
}

constexpr int hiBoostKHzShift = 4; // the upper four bits of its byte

float loHzFromRaw (int raw) noexcept
{
    return choiceFromIndex (ParamData::loHzValues, raw);
}

int loHzToRaw (float value) noexcept
{
    return ParamData::choiceIndexOf (ParamData::loHzBoundaries, sane (value));
}

float hiBoostKHzFromRaw (int raw) noexcept
{
    return choiceFromIndex (ParamData::hiBoostKHzValues, raw >> hiBoostKHzShift);
}

int hiBoostKHzToRaw (float value) noexcept
{
    return ParamData::choiceIndexOf (ParamData::hiBoostKHzBoundaries, sane (value)) << hiBoostKHzShift;
}

float hiCutFromRaw (int raw) noexcept
{
    return hiCutPositions[(size_t) juce::jlimit (0, HidBridgeShared::hiCutRawMax, raw)];
}

// Nearest position; exactly half-way between two, the higher one.
int hiCutToRaw (float value) noexcept
{
    return ParamData::nearestIndexOf (hiCutPositionsTimesTen, sane (value) * 10.0f);
}

float hiCutKHzFromRaw (int raw) noexcept
{
    return choiceFromIndex (ParamData::hiCutKHzValues, raw);
}

int hiCutKHzToRaw (float value) noexcept
{
    return ParamData::choiceIndexOf (ParamData::hiCutKHzBoundaries, sane (value));
}

float gainFromRaw (int raw) noexcept
{
    return (float) ((double) (HidBridgeShared::gainRawZeroDb - raw) * 0.1);
}

// The unit reads raw 0 as +8 dB and 160 as -8 dB; anything past either end
// would be a different gain, so it is held at the end.
int gainToRaw (float value) noexcept
{
    const auto raw = std::floor ((8.0f - sane (value)) * 10.0f + 0.5f);
    return (int) juce::jlimit (0.0f, (float) HidBridgeShared::gainRawMax, raw);
}

struct Conversion
{
    float (*toValue) (int) noexcept;
    int (*toRaw) (float) noexcept;
};

const Conversion* conversionFor (int id) noexcept
{
    static const Conversion controls[ParamData::numControls] {
        { flag, [] (float v) noexcept { return sane (v) > 0.5f ? 32 : 0; } },
        { knobFromRaw, knobToRaw },
        { knobFromRaw, knobToRaw },
        { loHzFromRaw, loHzToRaw },
        { knobFromRaw, knobToRaw },
        { knobFromRaw, knobToRaw },
        { hiBoostKHzFromRaw, hiBoostKHzToRaw },
        { hiCutFromRaw, hiCutToRaw },
        { hiCutKHzFromRaw, hiCutKHzToRaw },
        { gainFromRaw, gainToRaw },
    };
    static const Conversion link { flag, [] (float v) noexcept { return sane (v) > 0.5f ? 2 : 0; } };

    if (id == ParamData::channelLinked)
        return &link;

    if (id < 0 || id >= ParamData::snapshot)
        return nullptr;

    return &controls[id / 2];
}
} // namespace

HidBridgeShared::IntToFloat HidBridgeShared::getLambdaHidIntToFloat (int id)
{
    if (const auto* conversion = conversionFor (id))
        return [toValue = conversion->toValue] (int raw) { return toValue (raw); };

    return [] (int) { return -1.0f; };
}

HidBridgeShared::FloatToInt HidBridgeShared::getLambdaHidFloatToInt (int id)
{
    if (const auto* conversion = conversionFor (id))
        return [toRaw = conversion->toRaw] (float value) { return toRaw (value); };

    return [] (float) { return -1; };
}

HidBridgeShared::UpdateFrame HidBridgeShared::getLambdaUpdateFrame (int id)
{
    return [field = HidFrame::fieldForParam (id)] (char* frame, int raw) { HidFrame::writeRaw (frame, field, raw); };
}

HidBridgeShared::IntToVar HidBridgeShared::getNonAutomatableLambdaHidIntToVar (int id)
{
    switch (id)
    {
        case ParamData::quantizeKnobs: return [] (int raw) { return juce::var (raw != 0); };
        case ParamData::selectedChannel: return [] (int raw) { return juce::var (raw != 0 ? 1 : 0); };
        default: return [] (int) { return juce::var(); };
    }
}

HidBridgeShared::VarToInt HidBridgeShared::getNonAutomatableLambdaHidVarToInt (int id)
{
    switch (id)
    {
        case ParamData::quantizeKnobs:
            return [] (const juce::var& value) { return (bool) value ? (int) HidFrame::quantizeKnobsBit : 0; };
        case ParamData::selectedChannel:
            return [] (const juce::var& value) { return (int) value != 0 ? (int) HidFrame::selectedChannelBit : 0; };
        default:
            return [] (const juce::var&) { return -1; };
    }
}

HidBridgeShared::UpdateFrame HidBridgeShared::getNonAutomatableLambdaUpdateFrame (int id)
{
    return [field = HidFrame::fieldForSetting (id)] (char* frame, int raw) { HidFrame::writeRaw (frame, field, raw); };
}

// A unit may report a raw value past its field's end (a knob at 210, a gain
// at 255); read as it stands it would put a host parameter outside its
// range. The values the field can carry are those of the lowest and highest
// raw the conversion to raw gives, so the unit's reading is held to them.
std::unique_ptr<juce::HidAutomatableParameter> HidBridgeShared::makeParameter (juce::ZrParamsManager& hub, int paramId, int fieldId)
{
    auto toValue = getLambdaHidIntToFloat (fieldId);
    auto toRaw = getLambdaHidFloatToInt (fieldId);
    const auto atLowest = toValue (toRaw (std::numeric_limits<float>::lowest()));
    const auto atHighest = toValue (toRaw (std::numeric_limits<float>::max()));
    const auto lowest = juce::jmin (atLowest, atHighest), highest = juce::jmax (atLowest, atHighest);

    IntToFloat withinField = [toValue, lowest, highest] (int raw) { return juce::jlimit (lowest, highest, toValue (raw)); };

    return std::make_unique<juce::HidAutomatableParameter> (hub, paramId, std::move (withinField),
                                                            std::move (toRaw), getLambdaUpdateFrame (fieldId));
}

std::unique_ptr<juce::HidNonAutomatableParameter> HidBridgeShared::makeSetting (juce::ZrParamsManager& hub, int settingId)
{
    return std::make_unique<juce::HidNonAutomatableParameter> (hub, settingId, getNonAutomatableLambdaHidIntToVar (settingId),
                                                               getNonAutomatableLambdaHidVarToInt (settingId),
                                                               getNonAutomatableLambdaUpdateFrame (settingId));
}

void HidBridgeShared::sendAnswer (const char* frame, char* reply, int& replyLength) noexcept
{
    std::copy (frame, frame + HidFrame::size, reply);
    reply[HidFrame::replyMarkerByte] = HidFrame::replyMarker;
    replyLength = HidFrame::size;
}
