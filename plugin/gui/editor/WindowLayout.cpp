/*
 * Turns the parts shown and SCALE FACTOR into the window's height, size, grip limits and child
 * bounds, all as functions with no state of their own. The window's height comes from per-part
 * pixel heights at scale 1, and the panels' y values and the chart's top come from design-unit
 * heights halved by the scale. Both routes must stay in step, or the chart and the hint bar drift
 * off the panels above them. Every rounding goes through nearest, which rounds halves to even.
 */
#include "WindowLayout.h"

#include <cmath>

namespace TesselWindowLayout
{
namespace
{
// Pixels at scale 1 that each part adds to the window's height.
constexpr float menuBarAndPanel = 222.0f;
// Each part's pixels are half its design height: 222 is 0.5 x (50 + 394) and 198 is 0.5 x (394 +
// 2).
constexpr float secondPanelWithGap = 198.0f;
constexpr float snapshotsBar = 90.0f;
// The tallest is double the shortest; the middle one leaves a half pixel at scale 1.
constexpr float analyserHeights[] { 197.0f, 295.5f, 394.0f };
constexpr float hintBar = 40.0f;

constexpr float gripSize = 18.0f;
constexpr float chartViewHeight = 197.0f;
constexpr float hintBarHeight = 40.0f;

// 0, 1 or 2 for the tallest (any other value).
int analyserHeightIndex (int analyserHeight)
{
    // Any value other than 0 or 1, negative ones included, picks index 2, so the array is never
    // read out of range.
    return analyserHeight == 0 || analyserHeight == 1 ? analyserHeight : 2;
}

// 2 units between the panels in double mode, 180 for the bar.
constexpr int secondPanelGap = 2;
} // namespace

int nearest (double value)
{
    // std::nearbyint follows the current rounding mode: 266.5 gives 266 and 517.5 gives 518.
    return (int) std::nearbyint (value);
}

float scaleFromSetting (const juce::var& value)
{
    return (float) (double) TesselSettingRanges::inRange (ParamData::scaleFactor, value);
}

int analyserHeightFromSetting (const juce::var& value)
{
    return (int) TesselSettingRanges::inRange (ParamData::analyserHeight, value);
}

float heightAtScale1 (const Parts& parts)
{
    auto height = menuBarAndPanel;

    // The height is a sum of independent parts, e.g. double plus hints is 222 + 198 + 40 = 460.
    if (parts.doubleWindow)
        height += secondPanelWithGap;
    if (parts.snapshotsBarShown)
        height += snapshotsBar;
    if (parts.analyserOn)
        height += analyserHeights[analyserHeightIndex (parts.analyserHeight)];
    if (parts.hintsVisible)
        height += hintBar;

    return height;
}

int layoutKey (const Parts& parts)
{
    const auto analyser = parts.analyserOn ? 1 + analyserHeightIndex (parts.analyserHeight) : 0;

    // Bits 0 to 2 hold the three flags and bits 3 to 4 hold the analyser code 0 to 3, so the sum
    // runs 1 to 32; double with the middle analyser is 1 + (1 | 2 << 3) = 18.
    return 1 + ((parts.doubleWindow ? 1 : 0) | (parts.snapshotsBarShown ? 2 : 0) | (parts.hintsVisible ? 4 : 0) | (analyser << 3));
}

GripLimits gripLimits (float height)
{
    // For a height of 222: base 1332 x 222, least 666 x 111, most 2664 x 444, aspect 6.0.
    return { windowWidthAtScale1,
             (int) height,
             windowWidthAtScale1 / 2,
             nearest (0.5 * height),
             2 * windowWidthAtScale1,
             nearest (2.0 * height),
             (double) ((float) windowWidthAtScale1 / height) };
}

std::optional<juce::Point<int>> windowSize (float height, float scale)
{
    // Written as a negated test so that a NaN scale also gives nothing.
    if (! (scale >= minScale && scale <= maxScale))
        return std::nullopt;

    return juce::Point<int> { nearest ((float) windowWidthAtScale1 * scale), nearest (height * scale) };
}

juce::Rectangle<int> gripBounds (juce::Point<int> window, float scale)
{
    // Scale 1.25 gives 22.5, which rounds to 22, and the square sits in the window's bottom right
    // corner.
    const auto size = nearest (gripSize * scale);
    return { window.x - size, window.y - size, size, size };
}

juce::Rectangle<int> chartViewBounds (juce::Point<int> window, float scale, int analyserHeight,
                                      bool doubleWindow, bool snapshotVisible)
{
    // Any height but the first two is the tallest, as in the window's
    // height, so a stray value leaves no strip below the chart.
    constexpr float analyserFactors[] { 1.0f, 1.5f, 2.0f };
    const auto height = chartViewHeight * scale * analyserFactors[analyserHeightIndex (analyserHeight)];

    // The design bottom of the lowest panel, or of the bar above it.
    const auto designTop = (doubleWindow ? 2 * panelHeight + secondPanelGap : panelHeight)
                           + menuBarHeight + (snapshotVisible ? snapshotsBarHeight : 0);

    // With both panels and the bar shown, designTop is 2 x 394 + 2 + 50 + 180 = 1020, so the
    // chart's top is 510 at scale 1.
    return { 0, nearest (0.5f * scale * (float) designTop), window.x, nearest (height) };
}

juce::Rectangle<int> hintBarBounds (juce::Point<int> window, float scale)
{
    const auto height = nearest (scale * hintBarHeight);
    return { 0, window.y - height, window.x, height };
}

int firstPanelY (bool snapshotsBarShown)
{
    return menuBarHeight + (snapshotsBarShown ? snapshotsBarHeight : 0);
}

int secondPanelY (bool doubleWindow, bool snapshotVisible)
{
    return firstPanelY (snapshotVisible) + (doubleWindow ? panelHeight + secondPanelGap : 0);
}
} // namespace TesselWindowLayout
