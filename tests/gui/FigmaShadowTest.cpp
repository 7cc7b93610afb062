/*
 * Tests the inner and outer shadow drawing on 120×90 transparent images, mostly by reading alpha
 * at chosen pixels. The checks cover where the shadow may land relative to the path, how radius,
 * spread and offset change it, which Graphics state each call leaves behind, and that paths beyond
 * the clip draw nothing.
 */
#include "PixelChecks.h"

namespace
{
using tessel::test::alphaAt;
using tessel::test::sameAlphaEverywhere;

juce::Image transparent (int w = 120, int h = 90)
{
    // Passing true clears the image, so every pixel starts at alpha 0.
    return juce::Image (juce::Image::ARGB, w, h, true);
}

juce::Path roundedBox()
{
    juce::Path p;
    // The box spans x 20 to 100 and y 20 to 70, with corners rounded by 6.
    p.addRoundedRectangle (20.0f, 20.0f, 80.0f, 50.0f, 6.0f);
    return p;
}

juce::Path square()
{
    juce::Path p;
    // The square covers pixels 40 to 69 in x and 30 to 59 in y.
    p.addRectangle (40.0f, 30.0f, 30.0f, 30.0f);
    return p;
}

juce::FigmaShadow shadow (int radius, int spread, int dx = 0, int dy = 0)
{
    // Opaque black, so alpha alone measures the shadow.
    juce::FigmaShadow s;
    s.colour = juce::Colours::black;
    s.offsetX = dx;
    s.offsetY = dy;
    s.radius = radius;
    s.spread = spread;
    return s;
}

juce::Image inner (const juce::FigmaShadow& s, const juce::Path& path)
{
    auto image = transparent();
    juce::Graphics g (image);
    s.drawInnerShadowForPath (g, path);
    return image;
}

juce::Image outer (const juce::FigmaShadow& s, const juce::Path& path)
{
    auto image = transparent();
    juce::Graphics g (image);
    s.drawOuterShadowForPath (g, path, false);
    return image;
}

TEST (InnerShadow, BandFadesInsideTheOutlineOnly)
{
    const auto image = inner (shadow (5, 0), roundedBox());

    // Nothing outside the shape, however close to it.
    for (auto [x, y] : { std::pair { 18, 45 }, { 60, 18 }, { 101, 45 }, { 60, 71 }, { 5, 5 }, { 20, 20 } })
        EXPECT_EQ (alphaAt (image, x, y), 0) << x << "," << y;

    // Strong at the edge, fading over about five pixels, clear inside.
    const auto edge = alphaAt (image, 20, 45);
    EXPECT_GT (edge, 100);
    EXPECT_LT (alphaAt (image, 23, 45), edge);
    EXPECT_LT (alphaAt (image, 27, 45), 10);
    EXPECT_EQ (alphaAt (image, 60, 45), 0);
    // The top edge must be as strong as the left one.
    EXPECT_NEAR (alphaAt (image, 60, 20), edge, 2);
}

TEST (InnerShadow, LeavesClipAndColourOfTheGraphicsAsTheyWere)
{
    auto image = transparent();
    juce::Graphics g (image);
    g.reduceClipRegion (10, 10, 100, 70);
    g.setColour (juce::Colours::red);

    // The shadow gets both offset and spread, and the Graphics has a clip and a colour set
    // beforehand.
    shadow (5, 2, 3, 3).drawInnerShadowForPath (g, roundedBox());

    EXPECT_EQ (g.getClipBounds(), juce::Rectangle<int> (10, 10, 100, 70));
    g.fillAll();
    // The Graphics still has red and the original clip: the fill inside the clip is red, and
    // outside it stays clear.
    EXPECT_EQ (image.getPixelAt (12, 12), juce::Colours::red);
    EXPECT_EQ (alphaAt (image, 5, 5), 0);
}

TEST (InnerShadow, SpreadOfOneChangesNothing)
{
    // Spread 1 gives the same alpha as spread 0; only spread 2 makes a difference.
    EXPECT_TRUE (sameAlphaEverywhere (inner (shadow (3, 1, 2, 2), roundedBox()), inner (shadow (3, 0, 2, 2), roundedBox())));
    EXPECT_FALSE (sameAlphaEverywhere (inner (shadow (3, 2, 2, 2), roundedBox()), inner (shadow (3, 0, 2, 2), roundedBox())));
}

TEST (InnerShadow, WithoutRadiusTheUncoveredEdgeIsSharp)
{
    // Moved right by 3: the strip the displaced shape uncovers on the left.
    const auto image = inner (shadow (0, 0, 3, 0), square());
    EXPECT_EQ (alphaAt (image, 40, 45), 255);
    EXPECT_EQ (alphaAt (image, 42, 45), 255);
    EXPECT_EQ (alphaAt (image, 44, 45), 0);
    // On the far side the moved shape still covers the inside, so no shadow appears there.
    EXPECT_EQ (alphaAt (image, 68, 45), 0);
}

TEST (OuterShadow, SpreadOfOneCoversOnePixelMore)
{
    const auto sharp = outer (shadow (0, 0), square());
    const auto spread = outer (shadow (0, 1), square());

    // Without spread the shadow covers exactly the square's columns, 40 to 69.
    EXPECT_EQ (alphaAt (sharp, 40, 45), 255);
    EXPECT_EQ (alphaAt (sharp, 39, 45), 0);
    // Spread 1 widens it to columns 39 to 70 on both sides.
    EXPECT_EQ (alphaAt (spread, 39, 45), 255);
    EXPECT_EQ (alphaAt (spread, 38, 45), 0);
    EXPECT_EQ (alphaAt (spread, 70, 45), 255);
    EXPECT_EQ (alphaAt (spread, 71, 45), 0);
}

TEST (OuterShadow, BlursAroundAndUnderTheShapeAndKeepsItsColour)
{
    auto image = transparent();
    juce::Graphics g (image);
    auto s = shadow (6, 1, 0, 4);
    s.colour = juce::Colours::blue.withAlpha (0.5f);
    s.drawOuterShadowForPath (g, square(), true);

    // Alpha 128 inside the square shows the half-transparent shadow drawn under the shape as well.
    EXPECT_NEAR (alphaAt (image, 55, 45), 128, 1);
    EXPECT_GT (alphaAt (image, 55, 66), 0); // below, pushed down by the offset
    EXPECT_EQ (alphaAt (image, 55, 23), 0); // above, the offset takes it away
    EXPECT_TRUE (tessel::test::regionHasColour (image, { 54, 44, 3, 3 }, juce::Colours::blue.withAlpha (0.5f), 2));

    // The shadow's colour is left set on the graphics.
    g.fillAll();
    EXPECT_TRUE (tessel::test::regionHasColour (image, { 0, 0, 4, 4 }, s.colour, 2));
}

TEST (DropShadows, APathFarOutsideTheClipDrawsNothing)
{
    juce::Path far;
    far.addRectangle (200.0f, 200.0f, 30.0f, 30.0f);

    // The clip grown by radius + spread + 1 still misses it.
    EXPECT_TRUE (sameAlphaEverywhere (outer (shadow (5, 2), far), transparent()));
    // Even offset by -70, the path covers 130 to 160, still outside the image.
    EXPECT_TRUE (sameAlphaEverywhere (inner (shadow (5, 2, -70, -70), far), transparent()));
}
} // namespace
