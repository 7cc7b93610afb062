#pragma once

#include <TesselModules.h>

#include <optional>

// What each setting may hold. A saved state comes from outside (a host
// project, a preset file), so every setting it brings is taken into its
// range as it enters the hub, by the one rule here: every reader then sees a
// value the window can draw, and a value already in range is kept as saved.
namespace TesselSettingRanges
{
constexpr double minScale = 0.5;
constexpr double maxScale = 2.0;

// The unit an instance binds to, its serial number and its channel, is read
// as one. A serial that is no whole number an int64 holds, or a channel that
// is no whole number an int holds, damages the whole identity: it becomes
// the identity that names no unit and no channel, so the instance binds to
// none and waits for the user to choose one. No unit has a negative serial
// number, and no instance takes a negative channel.
constexpr juce::int64 serialOfNoUnit = -1;
constexpr int channelOfNoUnit = -1;

// The saved values, or the values to store; nothing where the state holds
// no entry, which leaves the setting as it was.
struct UnitIdentity
{
    std::optional<juce::var> serial, channel;
};

UnitIdentity unitIdentityFromSaved (const UnitIdentity& saved);

// The value to store for a saved one, or nothing when it cannot stand for
// the setting at all (text or NaN where a number belongs), which leaves the
// setting as it was. A choice is the exception: a number from its lowest
// choice up to, not including, one past its highest counts truncated toward
// zero, and anything else (a number outside, a negative fraction, text or
// NaN) takes the choice its readers have always shown for such a value.
// Settings with no range (texts, the unit's description) are kept as they
// come. The unit's serial number and channel are read by
// unitIdentityFromSaved, each here as if saved alone.
std::optional<juce::var> fromSaved (int id, const juce::var& saved);

// The same rule for a reader, with the setting's default for what it cannot use.
juce::var inRange (int id, const juce::var& value);
} // namespace TesselSettingRanges
