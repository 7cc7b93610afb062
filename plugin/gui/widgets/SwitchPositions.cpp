/*
 * Gives each position of a diode switch the value it writes, and moves between positions for the
 * step buttons. Positions outside a switch's range land on its nearest end.
 */
#include "SwitchPositions.h"

#include <TesselModules.h>

#include <algorithm>
#include <iterator>

namespace
{
template <size_t N>
float choiceAt (const float (&values)[N], int position) noexcept
{
    // Clamps the position into 0..N-1, so with a three-entry table, position 5 reads the last
    // entry and -2 reads the first.
    return values[(size_t) std::clamp (position, 0, (int) N - 1)];
}
} // namespace

namespace SwitchPositions
{
float valueAt (int id, int position) noexcept
{
    using namespace ParamData;

    if (id == engageCh1 || id == engageCh2 || id == channelLinked)
        return (float) position;

    if (id == snapshot)
        return (float) (position - 1);

    switch (isChannelControl (id) ? controlOf (id) : -1)
    {
        case loHz: return choiceAt (loHzValues, position);
        case hiBoostKHz: return choiceAt (hiBoostKHzValues, position);
        case hiCutKHz: return choiceAt (hiCutKHzValues, position);
        default: return 0.0f;
    }
}

int stepDown (int p, int numPositions) noexcept
{
    return p < 1 ? 0 : std::min (numPositions - 1, p - 1);
}

int stepUp (int p, int numPositions) noexcept
{
    // Any p below 0 lands on 0, and p at or past the end stays on the last position: stepUp (3, 3)
    // gives 2.
    return p < -1 ? 0 : std::min (numPositions - 1, p + 1);
}

int cycle (int p, int numPositions) noexcept
{
    // A position the switch cannot show starts the cycle again.
    if (numPositions <= 0 || p < 0)
        return 0;

    return (p + 1) % numPositions;
}
} // namespace SwitchPositions
