/*
 * Draws the button text in one font whose height is the content height. Width queries measure with
 * a copy at the asked height, so they never change the drawn font.
 */
namespace juce
{
void MenuBarTextButton::setFont (const Font& newFont)
{
    font = newFont;
    repaint();
}

void MenuBarTextButton::setContentHeight (float height)
{
    font.setHeight (height);
    repaint();
}

int MenuBarTextButton::getContentWidthForHeight (float height)
{
    if (getButtonText().isEmpty())
        return 0;

    return (int) std::ceil (font.withHeight (height).getStringWidthFloat (getButtonText()));
}

void MenuBarTextButton::paintButton (Graphics& g, bool, bool down)
{
    auto drawn = font;

    // 0 leaves a held button's text the same size.
    if (down)
        drawn.setHeight (font.getHeight() * (1.0f - pressedShrink));

    g.setColour (getStateColour());
    g.setFont (drawn);
    g.drawFittedText (getButtonText(), getLocalBounds(), Justification::centred, 1, 0.0f);
}
} // namespace juce
