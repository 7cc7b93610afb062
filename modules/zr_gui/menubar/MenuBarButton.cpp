namespace juce
{
MenuBarButton::MenuBarButton() : Button ("MenuBarButton")
{
    // The framework shows the component's name until told otherwise; a
    // text button starts with no text.
    setButtonText ({});
}

void MenuBarButton::setColours (const MainMenuColours& colours)
{
    toggledOnColour = colours.toggledOn;
    normalColour = colours.normal;
    disabledColour = colours.disabled;
}

Colour MenuBarButton::getStateColour() const
{
    if (! isEnabled())
        return disabledColour;

    return getToggleState() ? toggledOnColour : normalColour;
}

void MenuBarButton::mouseEnter (const MouseEvent& e)
{
    Button::mouseEnter (e);
    onMouseEnterFunc();
}

void MenuBarButton::mouseExit (const MouseEvent& e)
{
    Button::mouseExit (e);
    onMouseExitFunc();
}

void MenuBarButton::mouseDown (const MouseEvent& e)
{
    rightButtonDown = e.mods.isRightButtonDown();
    onMouseDownFunc();
    Button::mouseDown (e);
    rightButtonDown = false;
}

void MenuBarButton::mouseUp (const MouseEvent& e)
{
    // The release's modifiers still hold the button that went up.
    rightButtonDown = e.mods.isRightButtonDown();
    Button::mouseUp (e);
    onMouseUpFunc();
    rightButtonDown = false;
}
} // namespace juce
