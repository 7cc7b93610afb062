/*
 * Maps a horizontal drag to a clamped scale and tests the grip's triangle.
 */
#include "ResizeCornerMaths.h"

#include <algorithm>

namespace ResizeCornerMaths
{
float scaleForDrag (int pressWidth, int dx, int designWidth, float minScale, float maxScale) noexcept
{
    const auto s = (float) (pressWidth + dx) / (float) designWidth;
    return s < minScale ? minScale : std::min (s, maxScale);
}

bool hits (int x, int y, int w, int h) noexcept
{
    if (w <= 0)
        return false;

    // Example: with w = h = 20, at x = 0 only y >= 15 hits.
    return y >= h - (x * h) / w - h / 4;
}
} // namespace ResizeCornerMaths
