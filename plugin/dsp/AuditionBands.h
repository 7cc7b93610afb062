#pragma once

#include <TesselModules.h>

// Where the audition filters put the edges of the band a user listens to: the
// part of the spectrum a control acts on. The chart's audition overlay shades
// the same edges.
namespace AuditionBands
{
// Low band (LO BOOST, LO CUT, LO Hz): a low-pass this many Hz above LO Hz.
constexpr double lowBandAboveLoHz = 50.0;

// High boost: a band-pass about the boost frequency f. Its width grows
// linearly with f, hiBoostWidthPerHz * f + hiBoostWidthOffsetHz, and CURVE
// (0..knobFullScale) widens it by up to hiBoostCurveWideningTenths tenths.
using ParamData::knobFullScale;
constexpr float hiBoostWidthPerHz = 0.5345455f;
constexpr float hiBoostWidthOffsetHz = 32.727264f;
constexpr float hiBoostCurveWideningTenths = 7.5f;

// The band's high-pass edge sits width / divisor below f, its low-pass edge
// factor * width above it.
constexpr float hiBoostHighPassDivisor = 1.35f;
constexpr float hiBoostLowPassFactor = 1.75f;

// High cut: a high-pass this many Hz below HI CUT KHz.
constexpr float hiCutBelowHz = 2000.0f;
} // namespace AuditionBands
