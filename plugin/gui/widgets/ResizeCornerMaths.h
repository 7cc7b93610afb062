#pragma once

// The resize grip's arithmetic: the scale a horizontal drag asks for, and
// which part of the grip's square answers to the pointer.
namespace ResizeCornerMaths
{
float scaleForDrag (int pressWidth, int dx, int designWidth, float minScale, float maxScale) noexcept;

// The bottom-right triangle of a w x h square, widened by a quarter of h.
bool hits (int x, int y, int w, int h) noexcept;
} // namespace ResizeCornerMaths
