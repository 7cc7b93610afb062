/*
 * Tests the analyser's knob and button looks in two ways. One way reads the geometry that their
 * static helpers or rebuild calls compute. The other renders a component with renderOffscreen and
 * samples small pixel regions, using regionHasColour with a tolerance or meanColour for brightness
 * and alpha. Each case builds a fresh look or button, so no state carries from one case to the
 * next.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FFT_Button.h>
#include <gui/analyser/settings/Tessel_FFT_MainButton.h>
#include <gui/analyser/settings/Tessel_FFT_RotarySlider.h>

#include <cmath>

namespace
{
using tessel::test::regionHasColour;
using tessel::test::renderOffscreen;

TEST (FftKnobLookTest, GeometryFollowsTheKnobSize)
{
    struct Case
    {
        int size;
        float scale, margin, rim, diameter;
    };
    // In every case the margin is the size scaled from 75 and rounded, and the diameter is the
    // size minus both margins. For 112 the scale is about 1.493, the margin rounds 14.93 to 15,
    // and the diameter is 112 - 30 = 82. At size 10 the rim stays at 1 rather than rounding 0.27
    // down to 0.
    const Case cases[] { { 75, 1.0f, 10.0f, 2.0f, 55.0f }, { 150, 2.0f, 20.0f, 4.0f, 110.0f }, { 112, 112.0f / 75.0f, 15.0f, 3.0f, 82.0f }, { 10, 10.0f / 75.0f, 1.0f, 1.0f, 8.0f } };

    for (const auto& c : cases)
    {
        Tessel_FFT_Slider_LAF look;
        // The start angle 1.25π and end angle 2.75π span three quarters of a turn, and the last
        // argument matches the five value dots checked below.
        look.rebuild (c.size, 1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, 0.1, 5);
        EXPECT_FLOAT_EQ (look.scale, c.scale) << c.size;
        EXPECT_EQ (look.margin, c.margin) << c.size;
        EXPECT_EQ (look.rimWidth, c.rim) << c.size;
        EXPECT_EQ (look.bodyDiameter, c.diameter) << c.size;
        EXPECT_EQ (look.bodyRadius, 0.5f * c.diameter) << c.size;
        ASSERT_EQ (look.valueDotPaths.size(), 5u);
        // Value dots sit on the circle 6 units outside the body.
        const auto dot = look.valueDotPaths[2].getBounds();
        EXPECT_NEAR (dot.getWidth(), 5.0f * c.scale, 0.01f);
        EXPECT_NEAR (look.centre - dot.getCentreY(), 0.5f * c.diameter + 6.0f * c.scale, 0.01f);
    }
}

TEST (FftKnobLookTest, PointerFollowsThePosition)
{
    struct Case
    {
        double value;
        float angle; // clockwise from twelve o'clock
    };
    // Angles are clockwise from twelve o'clock, so 0.5 lands on 2π, straight up, and the two ends
    // lie 0.75π either side of it.
    const Case cases[] { { 0.0, 1.25f * juce::MathConstants<float>::pi },
                         { 0.5, 2.0f * juce::MathConstants<float>::pi },
                         { 1.0, 2.75f * juce::MathConstants<float>::pi } };

    for (const auto& c : cases)
    {
        Tessel_FFT_RotarySlider knob;
        knob.defineSliderParams ("SPEED", { "slow", "fast" }, { 0.0, 1.0, 0.01 }, 0.75f, 0.1f, false);
        knob.setSliderBounds (0, 0, 75, 75);
        knob.setValue (c.value, juce::dontSendNotification);
        // The knob is 75 pixels square, so its centre is 37.5, 37.5, which the lambda below uses.
        const auto image = renderOffscreen (knob);

        // Half way along the bar, and the same distance the other way.
        const auto along = [&] (float r) {
            // Clockwise from twelve, x grows with sin and screen y falls with cos. The shift by
            // -1, -1 centres the 2 by 2 sample on the point.
            return juce::Point<float> (37.5f + r * std::sin (c.angle), 37.5f - r * std::cos (c.angle))
                .toInt()
                .translated (-1, -1);
        };
        // 16 pixels along the pointer must be black within a tolerance of 40. The same distance
        // behind the centre must stay brighter than 0.5, which shows the pointer runs one way
        // only.
        EXPECT_TRUE (regionHasColour (image, { along (16.0f), along (16.0f).translated (2, 2) }, juce::Colours::black,
                                      40))
            << c.value;
        EXPECT_GT (tessel::test::meanColour (image, { along (-16.0f), along (-16.0f).translated (2, 2) })
                       .getBrightness(),
                   0.5f)
            << c.value;
    }
}

TEST (FftButtonsTest, TextButtonSizesFollowItsHeight)
{
    // At a height of 30 the corner is 0.15 of the height, the border 1/40 of it and the font 0.6
    // of it.
    EXPECT_FLOAT_EQ (Tessel_FFT_TextButton::cornerSizeFor (30.0f), 4.5f);
    EXPECT_FLOAT_EQ (Tessel_FFT_TextButton::borderWidthFor (30.0f), 0.75f);
    EXPECT_FLOAT_EQ (Tessel_FFT_TextButton::fontHeightFor (30.0f), 18.0f);
}

TEST (FftButtonsTest, TextButtonIsFilledOnlyWhileOn)
{
    for (const bool on : { false, true })
    {
        Tessel_FFT_TextButton button;
        button.setSize (80, 30);
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = renderOffscreen (button);

        // Inside, away from the text: the faint white fill or nothing.
        const juce::Rectangle<int> inside { 3, 3, 4, 4 };
        EXPECT_TRUE (regionHasColour (image, inside, on ? juce::Colour (0x26FFFFFF) : juce::Colours::transparentBlack, 6))
            << on;
        // The border is there either way.
        EXPECT_GT (tessel::test::meanColour (image, { 10, 0, 60, 1 }).getAlpha(), 0) << on;
    }
}

TEST (FftButtonsTest, ShapeButtonDrawsItsIconFaintWhileOff)
{
    for (const bool on : { false, true })
    {
        Tessel_FFT_ShapeButton button;
        // The stub paints the whole image with the colour the button passes in, so the sampled
        // pixels show that colour and alpha directly.
        button.renderImage = [] (juce::Image& image, const int& w, const int& h, const juce::Colour& colour) {
            image = juce::Image (juce::Image::ARGB, 2 * w, 2 * h, true);
            juce::Graphics (image).fillAll (colour);
        };
        button.setSize (40, 20);
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = renderOffscreen (button);
        EXPECT_TRUE (regionHasColour (image, { 10, 5, 20, 10 }, juce::Colour (0xFFB3B6BD).withAlpha (on ? 1.0f : 0.4f)))
            << on;
    }
}

TEST (FftButtonsTest, PowerButtonGeometryFollowsItsHeight)
{
    // Values are for a height of 39: the image is twice the height at 78, and the other fields are
    // in that doubled space.
    const auto geo = Tessel_FFT_MainButton::geometryFor (39);
    EXPECT_EQ (geo.imageSize, 78);
    EXPECT_EQ (geo.bezel, 70);
    EXPECT_FLOAT_EQ (geo.unit, 1.0f);
    EXPECT_EQ (geo.shadow, 72);
    EXPECT_EQ (geo.discs[0], 68);
    EXPECT_EQ (geo.discs[1], 56);
    EXPECT_EQ (geo.discs[2], 46);
    EXPECT_EQ (geo.cap, 22);
    EXPECT_FLOAT_EQ (geo.lamp, 21.5f);

    // Every size keeps the discs on one pixel grid.
    for (int h = 10; h < 120; ++h)
    {
        const auto g = Tessel_FFT_MainButton::geometryFor (h);
        EXPECT_EQ (g.bezel % 2, 0) << h;
        EXPECT_EQ ((g.discs[0] - g.discs[1]) % 2, 0) << h;
        EXPECT_EQ ((g.discs[1] - g.discs[2]) % 2, 0) << h;
        EXPECT_EQ ((g.shadow - g.cap) % 2, 0) << h;
    }
}

TEST (FftButtonsTest, PowerLampLightsWhileOnOrHeld)
{
    struct Case
    {
        const char* name;
        bool on;
        bool held;
        bool lit;
    };
    const Case cases[] { { "off", false, false, false },
                         { "on", true, false, true },
                         { "held while off", false, true, true } };
    std::vector<float> bezelBrightness;

    for (const auto& c : cases)
    {
        Tessel_FFT_MainButton button;
        button.setSize (39, 39);
        button.setToggleState (c.on, juce::dontSendNotification);
        // Setting buttonDown without a mouse stands in for holding the button while its toggle
        // state stays off.
        if (c.held)
            button.setState (juce::Button::buttonDown);

        const auto image = renderOffscreen (button);
        // A 5 by 5 square around 19.5, 19.5, the middle of the 39 pixel button, where the lamp
        // sits.
        const juce::Rectangle<int> cap { 17, 17, 5, 5 };
        const auto seen = tessel::test::meanColour (image, cap);

        if (c.lit)
            EXPECT_TRUE (regionHasColour (image, cap, juce::Colour (0xFFFC3230), 24)) << c.name;
        else
            EXPECT_LT (seen.getBrightness(), 0.3f) << c.name;

        // A 2 by 2 sample near the top of the bezel. Cases run off, on, held, so the checks below
        // read the brightness in that order.
        bezelBrightness.push_back (tessel::test::meanColour (image, { 19, 5, 2, 2 }).getBrightness());
    }

    // The overlay darkens the bezel's edge: three quarters while on, fully while held.
    EXPECT_GT (bezelBrightness[0], 0.4f);
    EXPECT_LT (bezelBrightness[1], bezelBrightness[0]);
    EXPECT_LT (bezelBrightness[2], bezelBrightness[1]);
}
} // namespace
