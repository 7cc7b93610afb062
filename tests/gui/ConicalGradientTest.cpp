/*
 * Tests fillConicalGradient, which paints a colour gradient around a circle as a full disc or a
 * ring, checking pixel colours and the clip it leaves on the Graphics. It also tests
 * prepareLightDiodeImage, which renders a glowing diode into an image sized from the radius and
 * redraws it only when that size changes. Each gradient is drawn into a transparent image, and a
 * second copy is then flooded white to show the remaining clip.
 */
#include "PixelChecks.h"

#include <gui/widgets/ConicalGradient.h>
#include <gui/widgets/GuiTheme.h>
#include <gui/widgets/LitDiodeImage.h>

namespace
{
using tessel::test::regionHasColour;

// The region checks around x and y 49 to 51 straddle the centre of this 101-pixel circle.
constexpr float diameter = 101.0f;

// Red at 9 o'clock, then clockwise green at 12, blue at 3, yellow at 6.
juce::ColourGradient fourStops()
{
    // Red is both the first and last stop, so the colour wraps without a seam at 9 o'clock.
    juce::ColourGradient gradient (juce::Colours::red, diameter, 0.0f, juce::Colours::red, 0.0f, 0.0f, false);
    gradient.addColour (0.25, juce::Colours::lime);
    gradient.addColour (0.5, juce::Colours::blue);
    gradient.addColour (0.75, juce::Colours::yellow);
    return gradient;
}

struct Drawn
{
    juce::Image image;
    // The same drawing, then white filled over everything the clip lets
    // through afterwards.
    juce::Image filledAfter;
};

// Both images get the same call. Filling the second with white afterwards shows where the call
// left the clip: white inside only the circle means it was clipped to the circle. An areaSize
// above the diameter leaves a margin outside the circle.
Drawn draw (const juce::ColourGradient& gradient, float ringWidth, float areaSize = diameter)
{
    const auto size = (int) areaSize;
    Drawn drawn { juce::Image (juce::Image::ARGB, size, size, true), juce::Image (juce::Image::ARGB, size, size, true) };
    {
        juce::Graphics g (drawn.image);
        fillConicalGradient (&g, gradient, diameter, areaSize, 0.0f, 0.0f, ringWidth);
    }
    juce::Graphics g (drawn.filledAfter);
    fillConicalGradient (&g, gradient, diameter, areaSize, 0.0f, 0.0f, ringWidth);
    g.fillAll (juce::Colours::white);
    return drawn;
}

// Whether the fill after the call reached the corner, outside the circle.
bool clipLeftWhole (const Drawn& drawn)
{
    // Pixel (1, 1) lies outside the circle for every area size used here.
    return drawn.filledAfter.getPixelAt (1, 1) == juce::Colours::white;
}

TEST (ConicalGradient, StopsRunClockwiseFromNineOClock)
{
    const auto disc = draw (fourStops(), 0.0f).image;

    EXPECT_TRUE (regionHasColour (disc, { 49, 4, 3, 3 }, juce::Colours::lime, 12)); // top
    EXPECT_TRUE (regionHasColour (disc, { 95, 49, 3, 3 }, juce::Colours::blue, 12)); // right
    EXPECT_TRUE (regionHasColour (disc, { 49, 95, 3, 3 }, juce::Colours::yellow, 12)); // bottom
    EXPECT_TRUE (regionHasColour (disc, { 4, 44, 2, 2 }, juce::Colours::red, 30)); // just above the left ray
    // Outside the circle nothing is drawn.
    EXPECT_EQ (disc.getPixelAt (2, 2).getAlpha(), 0);
}

TEST (ConicalGradient, DiscLeavesTheTargetClippedToIt)
{
    const auto drawn = draw (fourStops(), 0.0f, 121.0f);
    // Drawing the disc leaves the Graphics clipped to the circle: the corner stays unfilled while
    // the centre turns white.
    EXPECT_FALSE (clipLeftWhole (drawn));
    EXPECT_EQ (drawn.filledAfter.getPixelAt (60, 60), juce::Colours::white);
}

TEST (ConicalGradient, RingLeavesTheClipAndTheCentreAlone)
{
    for (auto ringWidth : { 10.0f, 30.0f })
    {
        // A ring restores the clip and leaves the centre transparent. With the 121-pixel area the
        // ring's top, lime, is near y 13.
        const auto drawn = draw (fourStops(), ringWidth, 121.0f);
        EXPECT_TRUE (clipLeftWhole (drawn));
        EXPECT_EQ (drawn.image.getPixelAt (60, 60).getAlpha(), 0);
        EXPECT_TRUE (regionHasColour (drawn.image, { 59, 13, 3, 3 }, juce::Colours::lime, 12)) << ringWidth;
    }
}

TEST (ConicalGradient, RingWidthsThatLeaveNoHoleDrawTheDisc)
{
    // A negative width, exactly the 50.5 radius, and more than the radius would leave no hole, so
    // each falls back to the clipped disc.
    for (auto ringWidth : { -4.0f, 50.5f, 80.0f })
    {
        const auto drawn = draw (fourStops(), ringWidth, 121.0f);
        EXPECT_FALSE (clipLeftWhole (drawn)) << ringWidth;
        EXPECT_GT (drawn.image.getPixelAt (60, 60).getAlpha(), 0) << ringWidth;
    }
}

TEST (ConicalGradient, OneStopOrCoincidentPointsGiveOneColour)
{
    juce::ColourGradient single;
    single.addColour (0.0, juce::Colours::orange);

    auto coincident = fourStops();
    // Both gradients are degenerate: a single stop, or both gradient points at the same place.
    coincident.point1 = coincident.point2 = { 5.0f, 5.0f };

    for (const auto& gradient : { single, coincident })
    {
        const auto disc = draw (gradient, 0.0f).image;
        // The colour sampled near the top must be found within 1 at the right, bottom and left
        // too.
        const auto colour = disc.getPixelAt (50, 10);
        EXPECT_GT (colour.getAlpha(), 0);

        for (auto region : { juce::Rectangle<int> (90, 48, 4, 4), { 48, 90, 4, 4 }, { 10, 48, 4, 4 } })
            EXPECT_TRUE (regionHasColour (disc, region, colour, 1));
    }
}

TEST (ConicalGradient, NoStopsDrawNothing)
{
    // With no stops nothing is drawn and the clip is left whole.
    const auto drawn = draw (juce::ColourGradient(), 0.0f);
    EXPECT_EQ (drawn.image.getPixelAt (50, 50).getAlpha(), 0);
    EXPECT_TRUE (clipLeftWhole (drawn));
}

TEST (LitDiode, RadiusFifteenIsThirtyPixelsWithABrightCore)
{
    juce::Image diode;
    prepareLightDiodeImage (diode, 15.0f, GuiTheme::realDiodeLightColour);

    ASSERT_EQ (diode.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    // The core's bright colour; the renderer samples gradients half a
    // pixel off the centre, a tenth of the way towards the diode's red.
    EXPECT_TRUE (regionHasColour (diode, { 14, 14, 2, 2 }, juce::Colour (0xFFE0C096), 20));
    // The glow fades out towards the edge.
    EXPECT_LT (diode.getPixelAt (15, 1).getAlpha(), 80);
    // The corner lies outside the diode's circle and stays fully transparent.
    EXPECT_EQ (diode.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (LitDiode, IsOnlyRedrawnWhenItsSizeChanges)
{
    juce::Image diode;
    prepareLightDiodeImage (diode, 7.25f, GuiTheme::filterLoBColour); // 14.5 rounds away from zero
    ASSERT_EQ (diode.getWidth(), 15);

    const auto pixelsBefore = diode.getPixelData();
    // 7.4 × 2 = 14.8 also rounds to 15. The same pixel data object comes back, so the new colour
    // is not drawn.
    prepareLightDiodeImage (diode, 7.4f, GuiTheme::filterHiBColour);
    EXPECT_EQ (diode.getPixelData(), pixelsBefore);

    prepareLightDiodeImage (diode, 10.0f, GuiTheme::filterHiBColour);
    // A new size, 20, makes it redraw.
    EXPECT_EQ (diode.getWidth(), 20);

    juce::Image none;
    prepareLightDiodeImage (none, 0.0f, GuiTheme::filterHiBColour);
    // A zero radius gives no valid image.
    EXPECT_FALSE (none.isValid());
}
} // namespace
