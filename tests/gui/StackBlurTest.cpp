#include "PixelChecks.h"

namespace
{
// Odd sizes, so the one-channel lines are padded and the blur has to
// follow the image's line stride.
juce::Image makeMask (int w, int h, std::function<int (int, int)> value)
{
    juce::Image image (juce::Image::SingleChannel, w, h, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *data.getPixelPointer (x, y) = (juce::uint8) value (x, y);

    return image;
}

int at (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return *data.getPixelPointer (x, y);
}

juce::Image randomMask (int w, int h)
{
    juce::Random random (42);
    return makeMask (w, h, [&] (int, int) { return random.nextInt (256); });
}

juce::Image blurred (juce::Image image, unsigned int radius)
{
    image = image.createCopy();
    juce::applyStackBlur (image, radius);
    return image;
}

TEST (StackBlur, ConstantImageStaysConstant)
{
    for (auto radius : { 2u, 7u, 30u, 254u })
    {
        for (auto level : { 0, 1, 173, 255 })
        {
            const auto image = blurred (makeMask (37, 23, [=] (int, int) { return level; }), radius);

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    ASSERT_EQ (at (image, x, y), level) << "radius " << radius << " at " << x << "," << y;
        }
    }
}

TEST (StackBlur, ImpulseSpreadsSymmetricallyOverTwoRadiiPlusOne)
{
    constexpr int c = 30;

    // A line is an impulse for the pass across it: it spreads over
    // exactly 2r + 1 pixels, evenly on both sides.
    // (Up to r = 14 the outermost weight, 255 / (r + 1)^2, is still above 0.)
    for (auto r : { 2, 4, 9, 14 })
    {
        const auto column = blurred (makeMask (61, 61, [] (int x, int) { return x == c ? 255 : 0; }), (unsigned int) r);
        const auto row = blurred (makeMask (61, 61, [] (int, int y) { return y == c ? 255 : 0; }), (unsigned int) r);

        for (int d = 0; d <= r; ++d)
        {
            EXPECT_GT (at (column, c + d, 7), 0) << "r " << r << " d " << d;
            EXPECT_EQ (at (column, c + d, 7), at (column, c - d, 7));
            EXPECT_EQ (at (row, 7, c + d), at (column, c + d, 7));
            EXPECT_EQ (at (row, 7, c - d), at (column, c + d, 7));
        }

        EXPECT_EQ (at (column, c + r + 1, 7), 0);
        EXPECT_EQ (at (column, c - r - 1, 7), 0);
        EXPECT_EQ (at (row, 7, c + r + 1), 0);
        EXPECT_GT (at (column, c, 7), at (column, c + r, 7));
    }

    // A point spreads the same way in both directions.
    const auto point = blurred (makeMask (61, 61, [] (int x, int y) { return x == c && y == c ? 255 : 0; }), 3);

    for (int d = 0; d <= 4; ++d)
    {
        EXPECT_EQ (at (point, c + d, c), at (point, c - d, c));
        EXPECT_EQ (at (point, c, c + d), at (point, c + d, c));
        EXPECT_EQ (at (point, c + d, c + 1), at (point, c - d, c - 1));
    }

    EXPECT_GT (at (point, c + 3, c), 0);
    EXPECT_EQ (at (point, c + 4, c), 0);
}

TEST (StackBlur, RadiusIsHeldBetweenTwoAnd254)
{
    const auto source = randomMask (301, 19);

    EXPECT_TRUE (tessel::test::sameAlphaEverywhere (blurred (source, 0), blurred (source, 2)));
    EXPECT_TRUE (tessel::test::sameAlphaEverywhere (blurred (source, 1), blurred (source, 2)));
    EXPECT_TRUE (tessel::test::sameAlphaEverywhere (blurred (source, 300), blurred (source, 254)));
    EXPECT_FALSE (tessel::test::sameAlphaEverywhere (blurred (source, 3), blurred (source, 2)));
}

TEST (StackBlur, EdgePixelsRepeatPastTheBorder)
{
    // A step at the left edge: the blur sees the edge pixel repeated, so
    // the first column keeps most of its value rather than fading to half.
    const auto image = blurred (makeMask (21, 5, [] (int x, int) { return x < 3 ? 200 : 0; }), 2);
    EXPECT_GT (at (image, 0, 2), 150);
    EXPECT_LT (at (image, 6, 2), 10);
}

TEST (StackBlur, OtherFormatsAreLeftAlone)
{
    juce::Image argb (juce::Image::ARGB, 9, 9, true);
    argb.setPixelAt (4, 4, juce::Colours::white);
    juce::applyStackBlur (argb, 3);
    EXPECT_EQ (argb.getPixelAt (4, 4), juce::Colours::white);
    EXPECT_EQ (argb.getPixelAt (3, 4).getAlpha(), 0);

    juce::Image none;
    juce::applyStackBlur (none, 3);
}
} // namespace
