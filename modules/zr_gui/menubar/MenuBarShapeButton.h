#pragma once

namespace juce
{
// A top-bar button that fills a vector shape, scaled to a content height
// and centred in the button.
class MenuBarShapeButton : public MenuBarButton
{
public:
    MenuBarShapeButton();

    // Takes over the height of the shape it replaces, if there was one;
    // otherwise the path keeps its own coordinates until the next
    // setContentHeight.
    void setShape (const Path& newShape);
    const Path& getShape() const noexcept { return shape; }

    void setContentHeight (float height) override;
    int getContentWidthForHeight (float height) override;

    void resized() override;
    void paintButton (Graphics& g, bool highlighted, bool down) override;

    // Whether a path draws anything: start points alone do not.
    static bool hasContent (const Path& path);

    // Scales the bounds to fit the box, keeping proportions, centred; the
    // identity when either has no area.
    static AffineTransform fitTransform (Rectangle<float> bounds, Rectangle<float> box);

private:
    void fitInto (Rectangle<float> box);

    Path shape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarShapeButton)
};
} // namespace juce
