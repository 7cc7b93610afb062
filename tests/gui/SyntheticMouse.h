/*
 * Builds juce::MouseEvent values by hand and calls the target component's handlers directly, with
 * no window, hit test or real pointer involved, so a position outside the component's bounds is
 * still delivered to it. press and doubleClick record the down position that later events report
 * and that release compares against to set the dragged flag. That state lives in the instance, so
 * a press and its release must use the same SyntheticMouse.
 */
#pragma once

#include <TesselModules.h>

namespace tessel::test
{
// Mouse events made by hand and handed straight to a component's
// handlers, so a test drives a widget without a window or a real pointer.
// Positions are in the component's own coordinates.
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target) : component (target) {}

    juce::MouseEvent event (juce::Point<float> position,
                            juce::ModifierKeys modifiers = {},
                            int clicks = 1,
                            bool dragged = false) const
    {
        const auto now = juce::Time::getCurrentTime();
        // The component is both the event's target and its originator, and the current time serves
        // as both the event time and the mouse-down time.
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 position, modifiers, juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                 &component, &component, now, downPosition, now, clicks, dragged };
    }

    void enter (juce::Point<float> at = {}) { component.mouseEnter (event (at)); }
    void exit (juce::Point<float> at = {}) { component.mouseExit (event (at)); }
    void move (juce::Point<float> at) { component.mouseMove (event (at)); }

    void press (juce::Point<float> at, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        downPosition = at;
        component.mouseDown (event (at, modifiers));
    }

    void drag (juce::Point<float> to, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        component.mouseDrag (event (to, modifiers, 1, true));
    }

    void release (juce::Point<float> at, juce::ModifierKeys modifiers = {})
    {
        // Counted as dragged only when released away from the press position; until press is
        // called, that position is (0, 0).
        component.mouseUp (event (at, modifiers, 1, at != downPosition));
    }

    void doubleClick (juce::Point<float> at)
    {
        downPosition = at;
        component.mouseDoubleClick (event (at, juce::ModifierKeys::leftButtonModifier, 2));
    }

    void wheel (juce::Point<float> at, float deltaY)
    {
        // No horizontal movement, and the wheel is not reversed, smooth or inertial.
        juce::MouseWheelDetails wheel { 0.0f, deltaY, false, false, false };
        component.mouseWheelMove (event (at), wheel);
    }

private:
    juce::Component& component;
    juce::Point<float> downPosition;
};
} // namespace tessel::test
