#pragma once

namespace juce
{
// The outlines of one slanted 16-segment digit cell with its decimal
// point, and which segments light up for each digit.
namespace SnapshotSegments
{
constexpr int numSegments = 17;

// Segment k as a closed outline in the cell's units (y grows downwards).
Path segment (int k);

// The lit segments of a digit 0..9.
const std::vector<int>& litSegmentsOf (int digit);
} // namespace SnapshotSegments
} // namespace juce
