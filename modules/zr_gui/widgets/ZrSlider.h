#pragma once

namespace juce
{
// A slider whose reset modifier turns any value its own drag or wheel would
// set into the double-click return value, and that publishes its hint while
// the pointer is over it. Double-click does nothing. Message thread only.
class ZrSlider : public Zr_ComponentWithHint<Slider>
{
public:
    ZrSlider();

    void mouseEnter (const MouseEvent&) override;
    void mouseExit (const MouseEvent&) override;
    void mouseDown (const MouseEvent&) override;
    void mouseDrag (const MouseEvent&) override;
    void mouseUp (const MouseEvent&) override;
    void mouseDoubleClick (const MouseEvent&) override {}
    void mouseWheelMove (const MouseEvent&, const MouseWheelDetails&) override;
    void modifierKeysChanged (const ModifierKeys&) override;

    double snapValue (double attemptedValue, DragMode) override;

protected:
    // Arms the reset when any reset modifier is held (an armed reset stays
    // armed until the pointer leaves or the button is released).
    void armReset (const ModifierKeys& mods) noexcept;

    int resetModifiers;
    bool resetArmed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrSlider)
};
} // namespace juce
