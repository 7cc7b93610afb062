#include "SettingRanges.h"

#include <cmath>

namespace TesselSettingRanges
{
namespace
{
using namespace ParamData;

enum class Kind
{
    kept,
    flag,
    number,
    choice,
    serialNumber
};

struct Range
{
    Kind kind = Kind::kept;
    double lowest = 0.0, highest = 0.0;
    // A choice's value for a number outside its choices; none leaves the setting alone.
    std::optional<int> otherwise {};
};

Range rangeOf (int id)
{
    switch (id)
    {
        case shouldBeConnected:
        case quantizeKnobs:
        case snapshotVisible:
        case analyserFreeze:
        case analyserOnOff:
        case doubleWindow:
        case auditingOption:
        case hintsVisible:
            return { Kind::flag };

        case scaleFactor: return { Kind::number, minScale, maxScale };
        case analyserSpeed: return { Kind::number, 0.0, 1.0 };
        case analyserSlope: return { Kind::number, -6.0, 6.0 };
        case analyserZoom: return { Kind::number, -120.0, -30.0 };

        // The analyser view draws 2048 points, both spectra and the tallest
        // panel for a number outside these.
        case analyserResolution: return { Kind::choice, 6.0, 10.0, 8 };
        case analyserChannel: return { Kind::choice, 0.0, 3.0, 2 };
        case analyserHeight: return { Kind::choice, 0.0, 2.0, 2 };
        case selectedChannel: return { Kind::choice, 0.0, 1.0, 0 };
        case connectedDevChannel: return { Kind::choice, 0.0, 2.0 };

        case connectedDevSn: return { Kind::serialNumber };

        default: return {};
    }
}

bool isNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble() || v.isBool();
}
} // namespace

std::optional<juce::var> fromSaved (int id, const juce::var& saved)
{
    const auto range = rangeOf (id);

    if (range.kind == Kind::kept)
        return saved;

    if (! isNumber (saved))
        return std::nullopt;

    if (range.kind == Kind::serialNumber)
    {
        if (saved.isInt() || saved.isInt64())
            return juce::var ((juce::int64) saved);

        // A double only where it holds a whole number an int64 can hold:
        // from -2^63 up to, not including, 2^63.
        const auto number = (double) saved;

        if (number == std::trunc (number) && number >= -0x1p63 && number < 0x1p63)
            return juce::var ((juce::int64) number);

        return std::nullopt;
    }

    const auto number = (double) saved;

    if (range.kind == Kind::choice)
    {
        const auto choice = std::trunc (number);

        if (choice >= range.lowest && choice <= range.highest)
            return juce::var ((int) choice);

        if (range.otherwise.has_value())
            return juce::var (*range.otherwise);

        return std::nullopt;
    }

    // A damaged number (NaN or infinite) stands for nothing.
    if (! std::isfinite (number))
        return std::nullopt;

    if (range.kind == Kind::flag)
        return juce::var (number != 0.0);

    return juce::var (juce::jlimit (range.lowest, range.highest, number));
}

juce::var inRange (int id, const juce::var& value)
{
    return fromSaved (id, value).value_or (ParamData::getNotAutomatableDefault (id));
}
} // namespace TesselSettingRanges
