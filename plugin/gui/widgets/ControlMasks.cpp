/*
 * Computes what a control writes into the hover and press settings: its parameter bits and the
 * chart handle bits of its band. Both are widened to the other channel while the channels are
 * linked.
 */
#include "ControlMasks.h"

#include "ChartBands.h"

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

    // While linked, the id's low bit is cleared and 3 sets both channels' bits. Example: id 5
    // gives 3 << 4, bits 4 and 5.
    return linked ? 3 << (id & ~1) : 1 << id;
}

int bandMask (int id, bool linked) noexcept
{
    if (! isChannelControl (id))
        return noFilterHandle;

    int left = 0, right = 0;

    for (const auto& band : ChartBands::bands)
    {
        if (ChartBands::isControlOf (band, id))
        {
            left |= band.leftBit;
            right |= band.rightBit;
        }
    }

    if (left == 0)
        return noFilterHandle;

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
