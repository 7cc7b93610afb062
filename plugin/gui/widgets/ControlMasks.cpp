#include "ControlMasks.h"

namespace ControlMasks
{
using namespace ParamData;

int paramBits (int id, bool linked) noexcept
{
    if (id == snapshot)
        return 1 << 29;

    if (id == channelLinked)
        return 1 << 30;

    if (! isChannelControl (id))
        return 0;

    return linked ? 3 << (id & ~1) : 1 << id;
}

int bandMask (int id, bool linked) noexcept
{
    if (! isChannelControl (id))
        return noFilterHandle;

    int left = 0, right = 0;

    switch (controlOf (id))
    {
        case loBoost:
            left = leftLoBoost;
            right = rightLoBoost;
            break;
        case loCut:
            left = leftLoCut;
            right = rightLoCut;
            break;
        case loHz:
            left = leftLoBoost | leftLoCut;
            right = rightLoBoost | rightLoCut;
            break;
        case hiBoostCurve:
        case hiBoost:
        case hiBoostKHz:
            left = leftHiBoost;
            right = rightHiBoost;
            break;
        case hiCut:
        case hiCutKHz:
            left = leftHiCut;
            right = rightHiCut;
            break;
        default: return noFilterHandle;
    }

    if (linked)
        return left | right;

    return channelOf (id) == channel1 ? left : right;
}

bool isLinked (const juce::ZrParamsManager& hub)
{
    return hub.getNumAutomatableParams() > channelLinked
           && juce::roundToInt (hub.getParamValue (channelLinked)) != 0;
}
} // namespace ControlMasks
