#pragma once

namespace juce::ZrFftFall
{
// Time smoothing of one displayed level. y grows downwards, so a smaller target is
// louder. A louder target is always approached by half the distance per frame.

inline float rise (float target, float previous) noexcept
{
    return previous + (target - previous) * 0.5f;
}

// Freeze: the curve keeps its loudest value and never falls.
inline float hold (float target, float previous) noexcept
{
    return jmin (target, previous);
}

// A quieter target is approached by a share of the distance that grows with the
// time since the last frame. The share stops at the whole distance, so a long gap
// between frames (window hidden, message thread busy) lands the curve on its
// target instead of throwing it past the target and below the floor.
inline float proportional (float target, float previous, float elapsedMs, float coefficient) noexcept
{
    if (target < previous)
        return rise (target, previous);

    return previous + (target - previous) * jmin (1.0f, elapsedMs * coefficient);
}

// A quieter target is approached at a fixed rate in pixels per second and the
// curve stops on it (it never falls past the level the analysis measured).
inline float linear (float target, float previous, float elapsedMs, float pixelsPerSecond, float floorY) noexcept
{
    if (target < previous)
        return rise (target, previous);

    return jmin (previous + pixelsPerSecond * elapsedMs / 1000.0f, target, floorY);
}
} // namespace juce::ZrFftFall
