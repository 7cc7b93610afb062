#pragma once

#include <TesselModules.h>

#include <array>

// The 32 snapshot rows of host parameter values and the clipboard, kept by
// the hub. Values are in the controls' own units.
struct TesselSnapshotStore
{
    static constexpr int numIds = ParamData::numParams;
    static constexpr int numRows = ParamData::numSnapshots;

    float& at (int row, int id) noexcept { return snapshots[(size_t) (row * numIds + id)]; }
    float at (int row, int id) const noexcept { return snapshots[(size_t) (row * numIds + id)]; }

    std::array<float, numIds> clipboard {};
    std::array<float, (size_t) (numRows* numIds)> snapshots {};
    bool clipboardValid = false;
    int currentSnapshot = 0;
};
