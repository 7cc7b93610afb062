#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
float widthOverHeight (const juce::Path& shape)
{
    const auto bounds = shape.getBounds();
    return bounds.getHeight() > 0.0f ? bounds.getWidth() / bounds.getHeight() : 0.0f;
}

// The bar sizes every symbol to one content height, so a shape's proportions
// decide how wide its button comes out.
TEST (MenuBarShapes, Proportions)
{
    struct Case
    {
        const char* name;
        juce::Path shape;
        float low, high;
    };
    const Case cases[] {
        { "menu", juce::MenuBarShapes::menu(), 0.8f, 1.25f },
        { "undo", juce::MenuBarShapes::undoArrow(), 1.6f, 2.4f },
        { "redo", juce::MenuBarShapes::redoArrow(), 1.6f, 2.4f },
        { "usb", juce::MenuBarShapes::usb(), 2.0f, 2.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto ratio = widthOverHeight (c.shape);
        EXPECT_GE (ratio, c.low);
        EXPECT_LE (ratio, c.high);
    }
}

TEST (MenuBarShapes, UsbSymbolKeepsTipTrunkArrowAndBranchEnds)
{
    const auto usb = juce::MenuBarShapes::usb();
    const auto bounds = usb.getBounds();
    const auto midY = bounds.getCentreY();

    // Across the middle: the round tip, the trunk and the arrow.
    for (const auto fraction : { 0.05f, 0.5f, 0.85f })
        EXPECT_TRUE (usb.contains (bounds.getX() + fraction * bounds.getWidth(), midY)) << fraction;

    // Both branches reach away from the trunk, one up and one down.
    EXPECT_LT (bounds.getY(), midY - 0.4f * bounds.getHeight());
    EXPECT_GT (bounds.getBottom(), midY + 0.4f * bounds.getHeight());
}
} // namespace
