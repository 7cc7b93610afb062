#pragma once

// From a level in dB read off the chart back to a band's control position
// (knob units 0..10), fitted to the unit's measured responses. Values beyond
// 0..10 come out at the extremes; the release snaps them into the range.
namespace DragInversions
{
float loBoost (float db) noexcept;
float loCut (float db) noexcept;
float hiCut (float db) noexcept;
float hiBoost (float db, float curve) noexcept;
} // namespace DragInversions
