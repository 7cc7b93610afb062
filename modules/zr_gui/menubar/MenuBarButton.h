#pragma once

namespace juce
{
// Every clickable item of the top bar. It shows one of three colours by
// state (disabled, toggled on, normal); hovering and pressing never change
// the colour. The owner gives the colours and asks how wide the content is
// at a given height, to lay the bar out.
class MenuBarButton : public Button
{
public:
    MenuBarButton();

    // Owners hook the press and release to open and close change gestures
    // around the click.
    std::function<void()> onMouseEnterFunc = [] {};
    std::function<void()> onMouseDownFunc = [] {};
    std::function<void()> onMouseUpFunc = [] {};
    std::function<void()> onMouseExitFunc = [] {};

    Colour normalColour { 0x00000000 };
    Colour toggledOnColour { 0x00000000 };
    Colour disabledColour { 0x00000000 };

    // Part of the content taken off each side while held down (0 keeps held
    // buttons looking like released ones).
    float pressedShrink = 0.0f;

    // True only while a right-button press or release is being handled, so
    // a click handler can tell a right click.
    bool rightButtonDown = false;

    virtual void setColours (const MainMenuColours& colours);
    virtual void setContentHeight (float height) = 0;
    virtual int getContentWidthForHeight (float height) = 0;

    // Disabled (here or in any ancestor) wins over toggled, toggled over normal.
    Colour getStateColour() const;

    void mouseEnter (const MouseEvent& e) override;
    void mouseExit (const MouseEvent& e) override;
    void mouseDown (const MouseEvent& e) override;
    void mouseUp (const MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarButton)
};
} // namespace juce
