#include "LevelMeterScale.h"

#include "WidgetRounding.h"

#include <algorithm>
#include <cmath>

namespace LevelMeterScale
{
int64_t litCount (double levelDb) noexcept
{
    // A level that is not a number lights nothing rather than anything.
    if (std::isnan (levelDb))
        return 0;

    const auto x = (float) levelDb - 24.0f;

    if (x < -36.0f)
        return 0;

    const auto fraction = (std::min (x, 0.0f) + 36.0f) / 36.0f;
    return (int64_t) std::ceil ((float) numLeds * fraction);
}

LedColour colourOf (int k) noexcept
{
    if (k < WidgetRounding::halfEven (0.66 * numLeds))
        return LedColour::green;

    if (k < WidgetRounding::halfEven (0.91 * numLeds))
        return LedColour::yellow;

    return LedColour::red;
}
} // namespace LevelMeterScale
