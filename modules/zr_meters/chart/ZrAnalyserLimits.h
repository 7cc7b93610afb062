#pragma once

namespace juce::ZrAnalyserLimits
{
// The ranges the analyser settings panel offers. The chart builder and the ruler
// take any number from whoever drives them and clamp it to these before
// deriving any scale from it.
inline constexpr float lowestSpeed = 0.0f;
inline constexpr float highestSpeed = 1.0f;
inline constexpr float steepestTiltDbPerOctave = 6.0f;
inline constexpr float lowestLevelDb = -120.0f;
inline constexpr float highestFloorLevelDb = -30.0f;
inline constexpr float narrowestLevelSpanDb = 30.0f;

// The frequency axis is fixed by the window (10 Hz to 35 kHz); these only keep a
// broken value from collapsing the logarithmic axis.
inline constexpr float lowestFrequencyHz = 1.0f;
inline constexpr float highestFrequencyHz = 192000.0f;
inline constexpr float narrowestFrequencyRatio = 2.0f;

struct Range
{
    float low, high;
};

inline float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

inline float speed (float s) noexcept
{
    return jlimit (lowestSpeed, highestSpeed, finiteOr (s, highestSpeed));
}

inline float tilt (float dbPerOctave) noexcept
{
    return jlimit (-steepestTiltDbPerOctave, steepestTiltDbPerOctave, finiteOr (dbPerOctave, 0.0f));
}

// The low end as the zoom offers it; the high end at least the narrowest span above.
inline Range levelRange (float minDb, float maxDb) noexcept
{
    const auto low = jlimit (lowestLevelDb, highestFloorLevelDb, finiteOr (minDb, -90.0f));
    const auto high = jlimit (low + narrowestLevelSpanDb, -lowestLevelDb, finiteOr (maxDb, 0.0f));
    return { low, high };
}

inline Range frequencyRange (float minHz, float maxHz) noexcept
{
    const auto low = jlimit (lowestFrequencyHz, highestFrequencyHz / narrowestFrequencyRatio, finiteOr (minHz, 10.0f));
    const auto high = jlimit (low * narrowestFrequencyRatio, highestFrequencyHz, finiteOr (maxHz, 30000.0f));
    return { low, high };
}
} // namespace juce::ZrAnalyserLimits
