#pragma once

#include <cstdint>

// How a level in dB lights the meter's column of LEDs: 3 dB per LED from
// -12 dB (none lit) to +24 dB (all lit).
namespace LevelMeterScale
{
constexpr int numLeds = 12;

int64_t litCount (double levelDb) noexcept;

enum class LedColour
{
    green,
    yellow,
    red
};

// LED k counted from the bottom.
LedColour colourOf (int k) noexcept;
} // namespace LevelMeterScale
