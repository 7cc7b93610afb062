#pragma once

#include <cstddef>

namespace TesselDspChannels
{
// A channel number as an index into the per-channel arrays.
constexpr size_t at (int channel) noexcept { return (size_t) channel; }
} // namespace TesselDspChannels
