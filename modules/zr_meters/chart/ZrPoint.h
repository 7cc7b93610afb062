#pragma once

namespace juce
{
// A point whose coordinates may have different types, e.g. an integer pixel column
// with a float level.
template <typename XType, typename YType>
struct zr_Point
{
    XType x {};
    YType y {};
};
} // namespace juce
