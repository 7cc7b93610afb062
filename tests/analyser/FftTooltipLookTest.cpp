/*
 * Tests the panel's tooltip look, which is built from the address of a scale factor.
 * getTooltipBounds must place the box on the side of the pointer facing the panel's centre and
 * keep it inside the panel area. The box is the laid-out text plus padding that grows with the
 * scale, and long text wraps within a width limit. drawTooltip is checked on a rendered image.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FftSettingsComponent.h>

namespace
{
using Look = Tessel_FftSettingsComponent::ToolTipWindow_LAF;

// A 720 by 200 area at the origin, the panel's size at scale 1, whose centre is 360, 100.
const juce::Rectangle<int> panelArea { 720, 200 };

TEST (FftTooltipLookTest, TipGoesOnTheSideFacingThePanelCentre)
{
    const float scale = 1.0f;
    Look look (&scale);

    struct Case
    {
        const char* name;
        juce::Point<int> pointer;
        bool leftOfPointer, abovePointer;
    };
    // A pointer left of 360 puts the tip to its right, and a pointer above 100 puts it below. For
    // example, 600, 160 yields a tip left of and above the pointer.
    const Case cases[] {
        { "upper left", { 100, 40 }, false, false },
        { "upper right", { 600, 40 }, true, false },
        { "lower left", { 100, 160 }, false, true },
        { "lower right", { 600, 160 }, true, true },
    };

    for (const auto& c : cases)
    {
        const auto tip = look.getTooltipBounds ("ZOOM SLIDER - adjusts the analyzer's gain range in dB.", c.pointer,
                                                panelArea);
        EXPECT_EQ (tip.getRight() <= c.pointer.x, c.leftOfPointer) << c.name;
        EXPECT_EQ (tip.getBottom() <= c.pointer.y, c.abovePointer) << c.name;
        EXPECT_TRUE (panelArea.contains (tip)) << c.name;
    }
}

TEST (FftTooltipLookTest, BoxIsThePaddedTextAndNeverLargerThanThePanel)
{
    for (const float scale : { 1.0f, 0.5f, 2.0f })
    {
        Look look (&scale);
        const juce::String shortTip ("Short tip.");
        const auto layout = look.layoutTooltipText (shortTip, juce::Colours::black);
        const auto tip = look.getTooltipBounds (shortTip, { 10, 10 }, panelArea);
        // The padding is 20 × scale rounded, so it is 10 at 0.5 and 40 at 2.
        EXPECT_EQ (tip.getWidth(), (int) (layout.getWidth() + (float) juce::roundToInt (20.0f * scale))) << scale;
        EXPECT_EQ (tip.getHeight(), (int) (layout.getHeight() + (float) juce::roundToInt (20.0f * scale))) << scale;

        const juce::String longTip ("RESOLUTION SWITCH - changes the resolution of analyzer frequencies. Higher "
                                    "resolution increases CPU usage but displays lower frequencies more precisely.");
        const auto wrapped = look.layoutTooltipText (longTip, juce::Colours::black);
        // Long text wraps to lines no wider than 400 × scale.
        EXPECT_LE (wrapped.getWidth(), 400.0f * scale) << scale;
        EXPECT_GT (wrapped.getNumLines(), 1) << scale;
        // A pointer near the bottom right corner at 700, 190 still yields a box inside the panel.
        EXPECT_TRUE (panelArea.contains (look.getTooltipBounds (longTip, { 700, 190 }, panelArea))) << scale;
    }
}

TEST (FftTooltipLookTest, DrawsAWhiteRoundedBoxWithABlackOutline)
{
    const float scale = 1.0f;
    Look look (&scale);
    juce::Image image (juce::Image::ARGB, 200, 60, true);
    {
        juce::Graphics g (image);
        look.drawTooltip (g, "Short tip.", 200, 60);
    }

    // This sample is inside the box, away from the text at its left. The top row must be black
    // within 40.
    EXPECT_TRUE (tessel::test::regionHasColour (image, { 150, 40, 10, 10 }, juce::Colour (0xE6FFFFFF), 4));
    EXPECT_TRUE (tessel::test::regionHasColour (image, { 80, 0, 40, 1 }, juce::Colours::black, 40));
    // The rounded corner leaves the very corner clear.
    EXPECT_LT (tessel::test::alphaAt (image, 0, 0), 40);
}
} // namespace
