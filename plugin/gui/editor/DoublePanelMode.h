#pragma once

#include <TesselModules.h>

// Whether the window shows both channel panels. A mono window has one
// panel, whatever DOUBLE WINDOW holds: a state saved by a stereo window may
// turn it on, and it is kept for a stereo instance.
namespace DoublePanelMode
{
inline bool shown (const juce::ZrParamsManager& params)
{
    return (bool) params.getNonAutomatableParamValue (ParamData::doubleWindow)
           && (int) params.getNonAutomatableParamValue (ParamData::processorBusCount) == 2;
}
} // namespace DoublePanelMode
