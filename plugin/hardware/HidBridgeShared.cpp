#include "HidBridgeShared.h"

const float HidBridgeShared::hiCutPositions[numHiCutPositions] {
    0.0f, 0.3f, 0.7f, 1.1f, 1.4f, 1.8f, 2.2f, 2.5f, 2.9f, 3.3f, 3.7f, 4.0f,
    4.4f, 4.8f, 5.1f, 5.5f, 5.9f, 6.2f, 6.6f, 7.0f, 7.4f, 7.7f, 7.9f, 8.1f,
    8.3f, 8.5f, 8.7f, 8.8f, 9.0f, 9.2f, 9.4f, 9.6f, 9.8f, 10.0f
};

namespace
{
    // The positions times ten, for the search from value to raw.
    const float hiCutPositionsTimesTen[HidBridgeShared::numHiCutPositions] {
        0.0f, 3.0f, 7.0f, 11.0f, 14.0f, 18.0f, 22.0f, 25.0f, 29.0f, 33.0f, 37.0f, 40.0f,
        44.0f, 48.0f, 51.0f, 55.0f, 59.0f, 62.0f, 66.0f, 70.0f, 74.0f, 77.0f, 79.0f, 81.0f,
        83.0f, 85.0f, 87.0f, 88.0f, 90.0f, 92.0f, 94.0f, 96.0f, 98.0f, 100.0f
    };

    constexpr float hiBoostKHzFromIndex[] { 4000.0f, 5000.0f, 6000.0f, 8000.0f, 10000.0f, 12000.0f, 16000.0f, 20000.0f };
    constexpr float hiBoostKHzUpperBounds[] { 3500.0f, 4500.0f, 5500.0f, 7000.0f, 9000.0f, 11000.0f, 14000.0f, 18000.0f, 24000.0f };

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

    float loHzFromRaw (int raw) noexcept
    {
        return ParamData::loHzValues[juce::jlimit (0, 3, raw)];
    }

    int loHzToRaw (float value) noexcept
    {
        value = sane (value);
        return value < 25.0f ? 0 : value < 45.0f ? 1 : value < 80.0f ? 2 : 3;
    }

    float hiBoostKHzFromRaw (int raw) noexcept
    {
        if (raw < 16)
            return 3000.0f;

        const auto index = (raw >> 4) - 1;
        return index > 7 ? 28000.0f : hiBoostKHzFromIndex[index];
    }

    int hiBoostKHzToRaw (float value) noexcept
    {
        value = sane (value);
        int index = 0;

        while (index < (int) std::size (hiBoostKHzUpperBounds) && ! (value < hiBoostKHzUpperBounds[index]))
            ++index;

        return index << 4;
    }

    float hiCutFromRaw (int raw) noexcept
    {
        return HidBridgeShared::hiCutPositions[juce::jlimit (0, HidBridgeShared::hiCutRawMax, raw)];
    }

    // Nearest position; exactly half-way between two, the higher one.
    int hiCutToRaw (float value) noexcept
    {
        const auto x = sane (value) * 10.0f;
        const auto* begin = std::begin (hiCutPositionsTimesTen);
        const auto* end = std::end (hiCutPositionsTimesTen);
        const auto* above = std::lower_bound (begin, end, x);

        if (above == begin)
            return 0;

        if (above == end)
            return HidBridgeShared::hiCutRawMax;

        const auto upper = (int) (above - begin);

        if (*above == x)
            return upper;

        return (x - *(above - 1) < *above - x) ? upper - 1 : upper;
    }

    float hiCutKHzFromRaw (int raw) noexcept
    {
        return ParamData::hiCutKHzValues[juce::jlimit (0, 2, raw)];
    }

    int hiCutKHzToRaw (float value) noexcept
    {
        value = sane (value);
        return value < 7500.0f ? 0 : value < 15000.0f ? 1 : 2;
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
}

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
        case ParamData::quantizeKnobs:   return [] (int raw) { return juce::var (raw != 0); };
        case ParamData::selectedChannel: return [] (int raw) { return juce::var (raw != 0 ? 1 : 0); };
        default:                         return [] (int) { return juce::var(); };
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
