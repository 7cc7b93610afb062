#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

// The value tables of the controls, each defined once: the choices of the
// frequency switches and the detents of the knobs. The hub, the ranges, the
// HID conversions and the window's knobs and switches all read them here.
namespace ParamData
{
inline constexpr const char* offOnChoices[] { "OFF", "ON" };

// The frequency switches: the value each choice stands for, in Hz, and the
// text the host shows for it. The unit's raw field is the choice's index.
inline constexpr float loHzValues[] { 20.0f, 30.0f, 60.0f, 100.0f };
inline constexpr const char* loHzChoices[] { "20", "30", "60", "100" };

inline constexpr float hiBoostKHzValues[] { 3000.0f, 4000.0f, 5000.0f, 6000.0f, 8000.0f,
                                            10000.0f, 12000.0f, 16000.0f, 20000.0f, 28000.0f };
inline constexpr const char* hiBoostKHzChoices[] { "3k", "4k", "5k", "6k", "8k", "10k", "12k", "16k", "20k", "28k" };

inline constexpr float hiCutKHzValues[] { 5000.0f, 10000.0f, 20000.0f };
inline constexpr const char* hiCutKHzChoices[] { "5k", "10k", "20k" };

static_assert (std::size (offOnChoices) == 2);
static_assert (std::size (loHzValues) == 4 && std::size (loHzChoices) == std::size (loHzValues));
static_assert (std::size (hiBoostKHzValues) == 10 && std::size (hiBoostKHzChoices) == std::size (hiBoostKHzValues));
static_assert (std::size (hiCutKHzValues) == 3 && std::size (hiCutKHzChoices) == std::size (hiCutKHzValues));

// Where a value stops snapping to one choice and starts snapping to the
// next: halfway between the two.
template <size_t N>
constexpr std::array<float, N - 1> choiceBoundaries (const float (&values)[N]) noexcept
{
    std::array<float, N - 1> boundaries {};

    for (size_t i = 0; i + 1 < N; ++i)
        boundaries[i] = (values[i] + values[i + 1]) / 2.0f;

    return boundaries;
}

inline constexpr auto loHzBoundaries = choiceBoundaries (loHzValues);
inline constexpr auto hiBoostKHzBoundaries = choiceBoundaries (hiBoostKHzValues);
inline constexpr auto hiCutKHzBoundaries = choiceBoundaries (hiCutKHzValues);

// The index of the choice a value snaps to. A boundary belongs to the upper
// choice; values past either end (and NaN) take the end choices.
template <typename Value, size_t N>
constexpr int choiceIndexOf (const std::array<float, N>& boundaries, Value value) noexcept
{
    int k = 0;

    while (k < (int) N && (Value) boundaries[(size_t) k] <= value)
        ++k;

    return k;
}

static_assert (loHzBoundaries[0] == 25.0f && choiceIndexOf (loHzBoundaries, 25.0f) == 1);

// The knobs' detents, in tenths of a knob unit (0..10), for quantised knobs.
inline constexpr int numDetents = 17;
inline constexpr std::array<int, numDetents> knobDetentTenths { 0, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 100 };
inline constexpr std::array<int, numDetents> hiCutDetentTenths { 0, 7, 14, 22, 29, 37, 44, 51, 59, 66, 74, 79, 83, 87, 90, 94, 100 };

// GAIN's detents, in tenths of a dB.
inline constexpr std::array<int, numDetents> gainDetentTenths { -80, -70, -60, -50, -40, -30, -20, -10, 0,
                                                                10, 20, 30, 40, 50, 60, 70, 80 };

// The HI CUT knob's positions on the unit, in tenths of a knob unit: the
// unit reports and takes the index of one, and a knob that is not
// quantised moves through them all.
inline constexpr int numHiCutPositions = 34;
inline constexpr std::array<int, numHiCutPositions> hiCutPositionTenths { 0, 3, 7, 11, 14, 18, 22, 25, 29, 33, 37, 40, 44, 48, 51, 55, 59,
                                                                          62, 66, 70, 74, 77, 79, 81, 83, 85, 87, 88, 90, 92, 94, 96, 98, 100 };

// A knob's travel in its own units: 0 to knobFullScale.
inline constexpr float knobFullScale = (float) knobDetentTenths.back() / 10.0f;

// The index of the entry of an ascending table nearest to x. Exactly half-way
// between two, the upper one; past either end (and NaN) the end entries.
template <typename Value, size_t N>
constexpr int nearestIndexOf (const std::array<Value, N>& table, Value x) noexcept
{
    if (! (x > table.front()))
        return 0;

    const auto upper = (int) (std::lower_bound (table.begin(), table.end(), x) - table.begin());

    if (upper >= (int) N)
        return (int) N - 1;

    const Value below = x - table[(size_t) upper - 1];
    const Value above = table[(size_t) upper] - x;
    return above <= below ? upper : upper - 1;
}

static_assert (knobDetentTenths.front() == 0 && knobDetentTenths.back() == 100);
static_assert (knobFullScale == 10.0f);
static_assert (hiCutDetentTenths.front() == 0 && hiCutDetentTenths.back() == 100);
static_assert (hiCutPositionTenths.front() == 0 && hiCutPositionTenths.back() == 100);
static_assert (gainDetentTenths.front() == -80 && gainDetentTenths.back() == 80);
} // namespace ParamData
