#pragma once

#include <TesselModules.h>
#include <core/SettingRanges.h>

#include <optional>

// The window's sizes as pure functions of SCALE FACTOR and the parts shown.
// The menu bar, the snapshots bar and the channel panels live in a design
// space 2664 units wide drawn at 0.5 x scale; the chart view, the hint bar and
// the grip are placed in window pixels. Rounding is to the nearest integer
// with halves to the even neighbour (266.5 -> 266, 517.5 -> 518).
namespace TesselWindowLayout
{
constexpr int designWidth = 2664;
constexpr int windowWidthAtScale1 = 1332;
constexpr float minScale = (float) TesselSettingRanges::minScale;
constexpr float maxScale = (float) TesselSettingRanges::maxScale;

// Design bounds of the parts above the chart.
constexpr int menuBarHeight = 50;
constexpr int snapshotsBarHeight = 180;
constexpr int panelHeight = 394;

// Which parts the window shows; the analyser height only counts while the
// analyser is on (0, 1, anything else means the tallest).
struct Parts
{
    bool doubleWindow = false;
    bool snapshotsBarShown = false;
    bool analyserOn = false;
    int analyserHeight = 0;
    bool hintsVisible = false;
};

// Halves to even, as the rounding mode of the machine does by default.
int nearest (double value);

// SCALE FACTOR as the window uses it, by the rule that maps a restored one:
// limited to 0.5 ... 2.0; something that is not a number is 1.
float scaleFromSetting (const juce::var& value);

// ANALYSER HEIGHT as the window uses it, by the rule that maps a restored
// one: 0, 1, or 2 for any other number (one in range truncated toward zero).
int analyserHeightFromSetting (const juce::var& value);

// Window height at scale 1 (a half pixel with the middle analyser height).
float heightAtScale1 (const Parts& parts);

// One of 32 combinations, never 0 (0 stands for "not laid out yet").
int layoutKey (const Parts& parts);

// What the resize grip is given for a combination: the base size, the
// limits it derives its smallest and largest scale from and the aspect.
struct GripLimits
{
    int width, height, minWidth, minHeight, maxWidth, maxHeight;
    double aspectRatio;
};

GripLimits gripLimits (float heightAtScale1);

// The window size at a scale, or nothing for a scale outside 0.5 ... 2.0.
std::optional<juce::Point<int>> windowSize (float heightAtScale1, float scale);

// Children placed in window pixels, for a window of the given size.
juce::Rectangle<int> gripBounds (juce::Point<int> window, float scale);
juce::Rectangle<int> chartViewBounds (juce::Point<int> window, float scale, int analyserHeight,
                                      bool doubleWindow, bool snapshotVisible);
juce::Rectangle<int> hintBarBounds (juce::Point<int> window, float scale);

// Design y of the panels below the menu bar.
int firstPanelY (bool snapshotsBarShown);
int secondPanelY (bool doubleWindow, bool snapshotVisible);
} // namespace TesselWindowLayout
