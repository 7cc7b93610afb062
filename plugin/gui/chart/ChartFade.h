#pragma once

#include <algorithm>

// The chart's fades: every curve and handle alpha moves to its target over a
// fixed 250 ms, stepped by the time since the previous display frame.
namespace ChartFade
{
constexpr float durationMs = 250.0f;

// The seven looks of a band curve or handle, from the mouse and ENGAGE.
enum State : int
{
    hidden = 0, // mouse not over the editor
    engagedIdle,
    engagedDragged,
    engagedHovered,
    bypassedIdle,
    bypassedDragged,
    bypassedHovered,
    numStates
};

// Dragging wins over hovering; nothing shows while the mouse is elsewhere.
constexpr State stateFor (bool mouseOverEditor, bool engaged, bool dragged, bool hovered) noexcept
{
    if (! mouseOverEditor)
        return hidden;

    if (engaged)
        return dragged ? engagedDragged : (hovered ? engagedHovered : engagedIdle);

    return dragged ? bypassedDragged : (hovered ? bypassedHovered : bypassedIdle);
}

// One alpha with its target and its speed per millisecond.
struct Alpha
{
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;

    // Restarts from the current value so the whole move takes durationMs.
    void retarget (float newTarget) noexcept
    {
        target = newTarget;
        step = (target - current) / durationMs;
    }

    // A frame longer than the rest of the fade lands exactly on the target.
    void advance (float elapsedMs) noexcept
    {
        if (step > 0.0f)
        {
            const float x = current + step * elapsedMs;
            current = x < 0.0f ? 0.0f : std::min (target, x);
        }
        else if (step < 0.0f)
        {
            const float x = current + step * elapsedMs;
            current = x < target ? target : std::min (1.0f, x);
        }
    }

    void finish() noexcept
    {
        current = std::clamp (target, 0.0f, 1.0f);
        step = 0.0f;
    }
};
} // namespace ChartFade
