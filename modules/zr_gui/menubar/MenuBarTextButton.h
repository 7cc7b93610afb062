#pragma once

namespace juce
{
// A top-bar button that draws a word, its font height being the content
// height. The text is the button's own text (setButtonText).
class MenuBarTextButton : public MenuBarButton
{
public:
    // Fonts share their typeface, so every text button of a bar made from
    // one font uses one parsed copy of it.
    MenuBarTextButton() = default;
    explicit MenuBarTextButton (const Font& textFont) : font (textFont) {}

    void setFont (const Font& newFont);
    const Font& getFont() const noexcept { return font; }

    void setContentHeight (float height) override;
    int getContentWidthForHeight (float height) override;

    void resized() override { repaint(); }
    void paintButton (Graphics& g, bool highlighted, bool down) override;

private:
    Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarTextButton)
};
} // namespace juce
