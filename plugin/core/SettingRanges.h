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

// The value to store for a saved one, or nothing when it cannot stand for
// the setting at all (text where a number belongs, a unit's channel that no
// unit has), which leaves the setting as it was. A number for a choice
// counts truncated toward zero; one that names none of its choices takes
// the choice its readers have always shown for such a number. Settings with
// no range (texts, the unit's description) are kept as they come.
std::optional<juce::var> fromSaved (int id, const juce::var& saved);

// The same rule for a reader, with the setting's default for what it cannot use.
juce::var inRange (int id, const juce::var& value);
} // namespace TesselSettingRanges
