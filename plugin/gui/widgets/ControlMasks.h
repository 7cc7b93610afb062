#pragma once

#include <TesselModules.h>

// What the knobs and switches write into the hover and press settings, so the
// chart can light the band of the control under the pointer.
namespace ControlMasks
{
// Bits of MOUSE OVER PARAM for host parameter id: its own bit, both
// channels' bits while linked; SNAPSHOT and CHANNEL LINKED have a bit each.
int paramBits (int id, bool linked) noexcept;

// FilterHandleId bits of the chart band tied to host parameter id (the
// band of both channels while linked); noFilterHandle for a control
// without a band.
int bandMask (int id, bool linked) noexcept;

// CHANNEL LINKED as the hub holds it now.
bool isLinked (const juce::ZrParamsManager& hub);
} // namespace ControlMasks
