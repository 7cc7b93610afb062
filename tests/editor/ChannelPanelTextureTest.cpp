#include <gtest/gtest.h>

#include <gui/editor/ChannelPanelTexture.h>

#include <vector>

namespace
{
struct Range
{
    int low, high;
};

// Every pixel of the area has each channel within its range.
::testing::AssertionResult channelsWithin (const juce::Image& image, juce::Rectangle<int> area,
                                           Range red, Range green, Range blue)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            const auto in = [] (int v, Range r) { return v >= r.low && v <= r.high; };
            if (! (in (c.getRed(), red) && in (c.getGreen(), green) && in (c.getBlue(), blue) && c.getAlpha() == 255))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << c.toDisplayString (true);
        }
    return ::testing::AssertionSuccess();
}

// Up to 5 above the noise near the edges, where the white shade is strongest.
constexpr Range noiseRed { 35, 59 + 5 }, noiseGreen { 51, 75 + 5 }, noiseBlue { 72, 96 + 5 };
constexpr Range stripeRed { 0xe5, 0xf4 }, stripeGreen { 0x1e, 0x2c }, stripeBlue { 0x19, 0x27 };

TEST (ChannelPanelTexture, SlateNoiseWithTwoRedStripes)
{
    const auto image = ChannelPanelTexture::make (5328, 788);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 5328, 788));

    const auto bottom = 787, top = 0;
    // The stripes lean right by height / tan(65 degrees), about 367 pixels.
    struct Area
    {
        juce::Rectangle<int> area;
        bool stripe;
    };
    const Area areas[] {
        { { 380, bottom - 2, 140, 2 }, true },
        { { 630, bottom - 2, 140, 2 }, true },
        { { 560, bottom - 2, 30, 2 }, false },
        { { 0, bottom - 2, 340, 2 }, false },
        { { 380, top, 300, 2 }, false },
        { { 740, top, 140, 2 }, true },
        { { 2000, 300, 3000, 200 }, false },
    };

    for (const auto& a : areas)
        EXPECT_TRUE (a.stripe ? channelsWithin (image, a.area, stripeRed, stripeGreen, stripeBlue)
                              : channelsWithin (image, a.area, noiseRed, noiseGreen, noiseBlue));

    // Noise, not a flat colour: the middle row spans most of each range.
    int lowest = 255, highest = 0;
    for (int x = 2000; x < 3000; ++x)
    {
        const auto red = image.getPixelAt (x, 394).getRed();
        lowest = std::min (lowest, (int) red);
        highest = std::max (highest, (int) red);
    }
    EXPECT_LE (lowest, 37);
    EXPECT_GE (highest, 57);
}

TEST (ChannelPanelTexture, NoiseFollowsTheUnseededSystemGenerator)
{
    constexpr int width = 8, height = 4, row = 2; // the shade is all but clear at row 2
    const auto image = ChannelPanelTexture::make (width, height);

    std::srand (1); // the state rand() starts in
    for (int skip = 0; skip < row * width * 3; ++skip)
        std::rand();

    for (int x = 0; x < width; ++x)
    {
        const auto red = 59 - std::rand() % 25, green = 75 - std::rand() % 25, blue = 96 - std::rand() % 25;
        const auto pixel = image.getPixelAt (x, row);
        EXPECT_NEAR (pixel.getRed(), red, 1) << x;
        EXPECT_NEAR (pixel.getGreen(), green, 1) << x;
        EXPECT_NEAR (pixel.getBlue(), blue, 1) << x;
    }
}

// FNV-1a over every pixel's colour, row by row: any changed pixel changes it.
juce::uint64 colourChecksum (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    juce::uint64 hash = 14695981039346656037ull;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto argb = pixels.getPixelColour (x, y).getARGB();
            for (int shift = 24; shift >= 0; shift -= 8)
                hash = (hash ^ ((argb >> shift) & 0xff)) * 1099511628211ull;
        }
    return hash;
}

// The look is kept exactly as drawn so far: the same noise numbers, stripes
// and shade give the same pixels. A change that is meant to alter the look
// must update these values on purpose.
TEST (ChannelPanelTexture, PixelsStayAsDrawnBefore)
{
    struct Pixel
    {
        int x, y;
        juce::uint32 argb;
    };
    struct Case
    {
        int width, height;
        juce::uint64 checksum;
        std::vector<Pixel> pixels;
    };
    const Case cases[] {
        // The panel at the design size, drawn at twice its resolution.
        { 5328, 788, 0x2f7707612c5ee650ull, { { 0, 0, 0xff374461u }, { 5327, 787, 0xff2e3759u }, { 2664, 394, 0xff39375bu }, { 717, 0, 0xffc52e30u }, { 366, 787, 0xffee2722u } } },
        // An odd size: the stripes' edges fall elsewhere, the shade is steeper.
        { 977, 213, 0x658786a27912a45full, { { 0, 0, 0xff374361u }, { 976, 212, 0xff283c53u }, { 488, 106, 0xffee231eu }, { 449, 0, 0xffda2827u }, { 361, 212, 0xffee2722u } } },
    };

    for (const auto& c : cases)
    {
        const auto image = ChannelPanelTexture::make (c.width, c.height);
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_EQ (colourChecksum (image), c.checksum) << c.width << " x " << c.height;

        for (const auto& p : c.pixels)
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), p.argb)
                << c.width << " x " << c.height << " at " << p.x << "," << p.y;
    }
}

TEST (ChannelPanelTexture, MadeOnceAndSharedThroughTheCache)
{
    juce::ImageCache::releaseUnusedImages();
    ASSERT_FALSE (juce::ImageCache::getFromHashCode (ChannelPanelTexture::cacheHashCode).isValid());

    const auto first = ChannelPanelTexture::getOrMake (2664, 394);
    const auto second = ChannelPanelTexture::getOrMake (2664, 394);
    // A later panel of another size still takes what the cache holds.
    const auto third = ChannelPanelTexture::getOrMake (100, 50);

    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 5328, 788));
    EXPECT_TRUE (first == second);
    EXPECT_TRUE (first == third);
}

TEST (ChannelPanelTexture, APanelWithoutASizeCachesNothing)
{
    juce::ImageCache::releaseUnusedImages();
    EXPECT_FALSE (ChannelPanelTexture::getOrMake (0, 394).isValid());
    EXPECT_FALSE (juce::ImageCache::getFromHashCode (ChannelPanelTexture::cacheHashCode).isValid());

    auto laidOut = ChannelPanelTexture::getOrMake (20, 10);
    EXPECT_EQ (laidOut.getWidth(), 40);

    // Later windows of this process must not find a texture this small.
    laidOut = {};
    juce::ImageCache::releaseUnusedImages();
}
} // namespace
