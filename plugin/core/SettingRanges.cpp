#include "SettingRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TesselSettingRanges
{
namespace
{
using namespace ParamData;
namespace Limits = juce::ZrAnalyserLimits;

enum class Kind
{
    kept,
    flag,
    number,
    choice,
    serialNumber,
    channel
};

struct Range
{
    Kind kind = Kind::kept;
    double lowest = 0.0, highest = 0.0;
    // A choice's value for a number outside its choices.
    int otherwise = 0;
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
        // The ranges the analyser's settings panel offers.
        case analyserSpeed: return { Kind::number, Limits::lowestSpeed, Limits::highestSpeed };
        case analyserSlope: return { Kind::number, -Limits::steepestTiltDbPerOctave, Limits::steepestTiltDbPerOctave };
        case analyserZoom: return { Kind::number, Limits::lowestLevelDb, Limits::highestFloorLevelDb };

        // The analysis engine takes every resolution from 0 to 13 (the panel's
        // knob offers 6 to 10), and 2048 points, resolution 8, for any other
        // number. The view draws both spectra and the tallest panel for a
        // number outside theirs.
        case analyserResolution: return { Kind::choice, 0.0, 13.0, 8 };
        case analyserChannel: return { Kind::choice, 0.0, 3.0, 2 };
        case analyserHeight: return { Kind::choice, 0.0, 2.0, 2 };
        case selectedChannel: return { Kind::choice, 0.0, 1.0, 0 };

        case connectedDevSn: return { Kind::serialNumber };
        case connectedDevChannel: return { Kind::channel };

        default: return {};
    }
}

bool isNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble() || v.isBool();
}

// A damaged number (NaN or infinite), also inside an array, stands for nothing.
bool isFinite (const juce::var& v)
{
    if (v.isDouble())
        return std::isfinite ((double) v);

    if (const auto* elements = v.getArray())
        return std::all_of (elements->begin(), elements->end(), [] (const auto& e) { return isFinite (e); });

    return true;
}

// A whole number that Integer holds: an int or an int64 as saved, or a
// double that holds one exactly.
template <typename Integer>
std::optional<Integer> wholeNumber (const juce::var& v)
{
    using Limits = std::numeric_limits<Integer>;

    if (v.isInt() || v.isInt64())
    {
        const auto number = (juce::int64) v;

        if (number >= Limits::min() && number <= Limits::max())
            return (Integer) number;

        return std::nullopt;
    }

    if (! v.isDouble())
        return std::nullopt;

    // From the lowest up to, not including, minus the lowest: both powers
    // of two, so exact as doubles.
    const auto number = (double) v;
    const auto lowest = (double) Limits::min();

    if (number == std::trunc (number) && number >= lowest && number < -lowest)
        return (Integer) number;

    return std::nullopt;
}
} // namespace

UnitIdentity unitIdentityFromSaved (const UnitIdentity& saved)
{
    const auto serial = saved.serial.has_value() ? wholeNumber<juce::int64> (*saved.serial) : std::nullopt;
    const auto channel = saved.channel.has_value() ? wholeNumber<int> (*saved.channel) : std::nullopt;

    if (serial.has_value() != saved.serial.has_value() || channel.has_value() != saved.channel.has_value())
        return { juce::var (serialOfNoUnit), juce::var (channelOfNoUnit) };

    UnitIdentity identity;

    if (serial.has_value())
        identity.serial = juce::var (*serial);

    if (channel.has_value())
        identity.channel = juce::var (*channel);

    return identity;
}

std::optional<juce::var> fromSaved (int id, const juce::var& saved)
{
    const auto range = rangeOf (id);

    if (range.kind == Kind::serialNumber)
        return unitIdentityFromSaved ({ saved, std::nullopt }).serial;

    if (range.kind == Kind::channel)
        return unitIdentityFromSaved ({ std::nullopt, saved }).channel;

    // Whatever names none of a choice's values (text and NaN too) is read
    // as its readers read any such value. The range is tested before the
    // truncation, so a fraction below the lowest choice (-0.5) names none.
    if (range.kind == Kind::choice)
    {
        if (isNumber (saved))
            if (const auto number = (double) saved; number >= range.lowest && number < range.highest + 1.0)
                return juce::var ((int) number);

        return juce::var (range.otherwise);
    }

    if (! isFinite (saved))
        return std::nullopt;

    if (range.kind == Kind::kept)
        return saved;

    if (! isNumber (saved))
        return std::nullopt;

    const auto number = (double) saved;

    if (range.kind == Kind::flag)
        return juce::var (number != 0.0);

    return juce::var (juce::jlimit (range.lowest, range.highest, number));
}

juce::var inRange (int id, const juce::var& value)
{
    return fromSaved (id, value).value_or (ParamData::getNotAutomatableDefault (id));
}
} // namespace TesselSettingRanges
