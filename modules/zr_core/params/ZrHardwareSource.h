#pragma once

namespace juce
{
// Marks an object that hands the unit's own reports to the hub. A change whose
// source is one of these came from the hardware, so the channel linkers leave
// it alone: the hardware link keeps its two channels in step by itself.
class ZrHardwareSource
{
public:
    virtual ~ZrHardwareSource() = default;
};
} // namespace juce
