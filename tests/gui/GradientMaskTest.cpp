/*
 * Tests the gradient mask, which paints edge strips in a solid colour. Each enabled edge gets a
 * solid strip as deep as its offset, then a fade to transparent inwards. updateGradients rebuilds
 * each edge's gradient points from the offsets and fade sizes, and drawMask paints the enabled
 * edges.
 */
#include "PixelChecks.h"

namespace
{
using tessel::test::regionHasColour;

const auto solid = juce::Colour (0xFF181419);

juce::ZrGradientMask mask (int w, int h)
{
    // Gradients are rebuilt after the size and colour are set, since drawing uses their stored
    // points.
    juce::ZrGradientMask m;
    m.width = w;
    m.height = h;
    m.colour = solid;
    m.updateGradients();
    return m;
}

juce::Image drawn (const juce::ZrGradientMask& m)
{
    juce::Image image (juce::Image::ARGB, m.width, m.height, true);
    juce::Graphics g (image);
    m.drawMask (g);
    return image;
}

TEST (GradientMask, WithEveryEdgeOffDrawsNothing)
{
    // With no edge enabled, the mask draws nothing anywhere.
    const auto image = drawn (mask (200, 120));

    for (auto [x, y] : { std::pair { 0, 0 }, { 5, 60 }, { 100, 115 }, { 199, 119 } })
        EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (GradientMask, LeftEdgeHasASolidStripThenAFade)
{
    auto m = mask (200, 120);
    m.leftEnabled = true;
    m.leftOffset = 30;
    m.updateGradients();
    const auto image = drawn (m);

    // The 30-pixel solid strip is followed by an 80-pixel fade from x 30 to 110, half-transparent
    // at x 70.
    EXPECT_TRUE (regionHasColour (image, { 0, 0, 30, 120 }, solid, 0));
    EXPECT_GT (image.getPixelAt (30, 60).getAlpha(), 245);
    EXPECT_NEAR (image.getPixelAt (70, 60).getAlpha(), 128, 8);
    EXPECT_LT (image.getPixelAt (109, 60).getAlpha(), 8);
    EXPECT_EQ (image.getPixelAt (111, 60).getAlpha(), 0);
}

TEST (GradientMask, EachEdgeFadesInwardsFromItsBorder)
{
    struct EdgeCase
    {
        bool juce::ZrGradientMask::*flag;
        juce::Point<int> border, middle, inside;
    };

    // With offset 0 each fade starts at its border and is half-transparent 40 pixels in, as on the
    // right at x 159 of 200.
    for (auto edge : { EdgeCase { &juce::ZrGradientMask::leftEnabled, { 0, 60 }, { 40, 60 }, { 100, 60 } },
                       EdgeCase { &juce::ZrGradientMask::topEnabled, { 100, 0 }, { 100, 40 }, { 100, 90 } },
                       EdgeCase { &juce::ZrGradientMask::rightEnabled, { 199, 60 }, { 159, 60 }, { 100, 60 } },
                       EdgeCase { &juce::ZrGradientMask::bottomEnabled, { 100, 119 }, { 100, 79 }, { 100, 30 } } })
    {
        auto m = mask (200, 120);
        // The pointer to member turns on just this case's edge.
        m.*(edge.flag) = true;
        const auto image = drawn (m);

        EXPECT_GT (image.getPixelAt (edge.border.x, edge.border.y).getAlpha(), 245);
        EXPECT_NEAR (image.getPixelAt (edge.middle.x, edge.middle.y).getAlpha(), 128, 10);
        EXPECT_EQ (image.getPixelAt (edge.inside.x, edge.inside.y).getAlpha(), 0);
    }
}

TEST (GradientMask, GradientsAreRebuiltAcrossTheirStrips)
{
    auto m = mask (200, 120);
    m.leftGradient = juce::ColourGradient (juce::Colours::red, 0, 0, juce::Colours::blue, 9, 9, false);
    m.leftOffset = 30;
    m.bottomOffset = 5;
    m.rightFadeSize = 40;
    m.updateGradients();

    // The left gradient's own colours are kept; only its points move.
    EXPECT_EQ (m.leftGradient.getNumColours(), 2);
    EXPECT_EQ (m.leftGradient.getColour (0), juce::Colours::red);
    EXPECT_EQ (m.leftGradient.getColour (1), juce::Colours::blue);
    EXPECT_EQ (m.leftGradient.point1, juce::Point<float> (30, 0));
    // The fade runs from the offset to offset + 80: 30 to 110.
    EXPECT_EQ (m.leftGradient.point2, juce::Point<float> (110, 0));
    EXPECT_EQ (m.bottomGradient.point1, juce::Point<float> (0, 35));
    // At the bottom it is mirrored: 120 − 5 = 115, minus 80 gives 35.
    EXPECT_EQ (m.bottomGradient.point2, juce::Point<float> (0, 115));
    EXPECT_EQ (m.topGradient.point2, juce::Point<float> (0, 80));
    EXPECT_EQ (m.rightGradient.point1, juce::Point<float> (160, 0));
    // rightFadeSize 40 shortens only the right fade, to 160 to 200.
    EXPECT_EQ (m.rightGradient.point2, juce::Point<float> (200, 0));

    // Gradients that never had colours get two transparent-black stops.
    EXPECT_EQ (m.topGradient.getNumColours(), 2);
    EXPECT_EQ (m.topGradient.getColour (1), juce::Colours::transparentBlack);
}
} // namespace
