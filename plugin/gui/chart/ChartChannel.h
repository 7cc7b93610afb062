#pragma once

#include <core/ParamsManager.h>

// The channel the chart shows: a mono instance has only its first channel
// node, whatever SELECTED CHANNEL holds (a press in the window copies the
// joined unit channel into it, so it can be 1).
namespace ChartChannel
{
inline int shown (const TesselParamsManager& params)
{
    if ((int) params.getNonAutomatableParamValue (ParamData::processorBusCount) == 1)
        return 0;

    return (int) params.getNonAutomatableParamValue (ParamData::selectedChannel);
}
} // namespace ChartChannel
