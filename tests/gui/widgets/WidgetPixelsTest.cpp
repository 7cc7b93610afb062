// The widgets as they are drawn, rendered offscreen and sampled by region and
// colour: the knob's lamp, the switch's lit diode, the meter's LEDs, and the
// look's cached layers.
#include <gui/GuiFixture.h>

#include <gui/widgets/Tessel_Button.h>
#include <gui/widgets/Tessel_Encoder.h>
#include <gui/widgets/Tessel_LAF.h>
#include <gui/widgets/Tessel_LevelMeter.h>

#include <cmath>

namespace
{
using namespace ParamData;
using Widgets = tessel::test::GuiFixture;
using tessel::test::meanColour;
using tessel::test::renderOffscreen;

// The reddest pixel (red over green) in a square around a point.
int redness (const juce::Image& image, juce::Point<int> centre, int halfSide)
{
    // Starts at -255, the lowest red-minus-green an 8-bit pixel can give, so any sampled pixel
    // raises it.
    int best = -255;
    for (int y = centre.y - halfSide; y <= centre.y + halfSide; ++y)
        for (int x = centre.x - halfSide; x <= centre.x + halfSide; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Red minus green scores a red lamp high, while white, grey or black pixels stay near
            // zero, so the score follows colour rather than brightness.
            best = std::max (best, (int) c.getRed() - (int) c.getGreen());
        }
    return best;
}

juce::Colour averageAround (const juce::Image& image, juce::Point<int> centre, int halfSide)
{
    // A half side of 2 averages the 5x5 block centred on the point.
    return meanColour (image, juce::Rectangle<int> (2 * halfSide + 1, 2 * halfSide + 1).withCentre (centre));
}

TEST_F (Widgets, KnobLampLightsSevenTwelveAndFiveOClock)
{
    // Set before the knob is built, so the knob is drawn with quantizing off from the start.
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, false);
    Tessel_LAF look;
    Tessel_Encoder knob (hub(), loBoostCh1);
    knob.setLookAndFeel (&look);
    // At 234 px the knob's centre is (117, 117), which the lamp positions below assume.
    knob.setBounds (0, 0, 234, 234);

    // The lamp sits 81.7 px from the centre (cap radius 63 + 9.36 x 2).
    const auto lampAt = [] (float turns) {
        // Turns run clockwise from twelve o'clock: x uses the sine and y subtracts the cosine
        // because screen y grows downward, so 0.6 turns gives (117 - 48.0, 117 + 66.1), rounded to
        // (69, 183).
        const auto a = turns * juce::MathConstants<float>::twoPi;
        return juce::Point<int> ((int) std::lround (117.0f + 81.7f * std::sin (a)), (int) std::lround (117.0f - 81.7f * std::cos (a)));
    };
    // 0.6 and 1.4 turns lie 0.4 turn either side of twelve, at (69, 183) and (165, 183), while
    // twelve o'clock is (117, 35).
    const juce::Point<int> sevenOClock = lampAt (0.6f), twelve = lampAt (1.0f), fiveOClock = lampAt (1.4f);

    struct Case
    {
        float value;
        juce::Point<int> lit;
    };
    // The values 0, 5 and 10 are expected to light the start, the middle and the end of the sweep.
    for (auto c : { Case { 0.0f, sevenOClock }, Case { 5.0f, twelve }, Case { 10.0f, fiveOClock } })
    {
        hub().setParamValue (nullptr, loBoostCh1, c.value);
        const auto image = renderOffscreen (knob);

        for (auto spot : { sevenOClock, twelve, fiveOClock })
        {
            // Each render checks all three spots: the expected one must be clearly red and the
            // other two must show almost no red, so a lamp drawn in two places also fails.
            if (spot == c.lit)
                EXPECT_GT (redness (image, spot, 8), 120) << c.value;
            else
                EXPECT_LT (redness (image, spot, 8), 40) << c.value;
        }
    }

    // Detaches the look, so the knob holds no pointer to it when the test's locals are destroyed.
    knob.setLookAndFeel (nullptr);
}

TEST_F (Widgets, LitDiodeSitsOnTheSelectedPosition)
{
    Tessel_LAF look;
    // In SwitchPositions' table, loHzCh1 position 2 writes 60, so diode 2 is the one expected lit.
    hub().setParamValue (nullptr, loHzCh1, 60.0f);
    Tessel_Button loHz (hub(), loHzCh1, 2, 4);
    loHz.setLookAndFeel (&look);
    loHz.setBounds (0, 0, 200, 75);

    const auto image = renderOffscreen (loHz);
    for (int k = 0; k < 4; ++k)
    {
        // Diode centres come from the button's own children, so the check follows the button's
        // layout instead of fixed coordinates.
        const auto centre = loHz.darkDiodes[k]->getBounds().getCentre();
        if (k == 2)
            EXPECT_GT (redness (image, centre, 6), 120) << k;
        else
            EXPECT_LT (redness (image, centre, 6), 60) << k;
    }

    loHz.setLookAndFeel (nullptr);
}

TEST_F (Widgets, MeterAtZeroDecibelsLightsFourYellowGreenLeds)
{
    // With one bus and an input level of 0 dB, LevelMeterScale lights 4 LEDs, since (0 + 12) / 3 =
    // 4.
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, 1);
    hub().setNonAutomatableParamValue (nullptr, hardwareInLevelL, 0.0);
    Tessel_LevelMeter meter (hub(), Tessel_LevelMeter::input, channel1);
    meter.setBounds (0, 0, 60, 177);

    const auto image = renderOffscreen (meter);
    // LEDs are 117/11 px apart, from y 152 at k = 0 up to y 35 at k = 11, on x = 30, the middle of
    // the 60 px width; k = 3 gives 152 - 31.9, rounded to 120.
    const auto ledCentre = [] (int k) { return juce::Point<int> (30, (int) std::lround (177.0 - 31.25 - k * 117.0 / 11.0 + 6.25)); };

    // The four lit LEDs must read green-dominated: green above 150 and at least 30 over blue.
    for (int k = 0; k < 4; ++k)
    {
        const auto c = averageAround (image, ledCentre (k), 2);
        EXPECT_GT (c.getGreen(), 150) << k;
        EXPECT_GT (c.getGreen(), c.getBlue() + 30) << k;
    }

    // The eight unlit LEDs must stay dark, below 0.35 brightness.
    for (int k = 4; k < 12; ++k)
        EXPECT_LT (averageAround (image, ledCentre (k), 2).getBrightness(), 0.35f) << k;
}

// At 234 px the ring width of 54 is half of 234 - 126, the gap between the ruler's width and the
// cap's.
TEST (TesselLook, KnobLayersFollowTheKnobWidthAndComeFromTheCache)
{
    Tessel_LAF look;
    look.sliderSizeUpdated (234);
    const auto& images = look.getKnobImages();

    EXPECT_EQ (images.ruler.getBounds(), juce::Rectangle<int> (234, 234));
    EXPECT_EQ (images.shadow.getBounds(), juce::Rectangle<int> (234, 234));
    for (auto* image : { &images.cap, &images.texture, &images.conicalGrad })
        EXPECT_EQ (image->getBounds(), juce::Rectangle<int> (126, 126));
    EXPECT_EQ (images.pointer.getBounds(), juce::Rectangle<int> (47, 47));
    EXPECT_FLOAT_EQ (look.getKnobRingWidth(), 54.0f);
    EXPECT_FLOAT_EQ (look.getKnobRadius(), 63.0f);
    EXPECT_FLOAT_EQ (look.getKnobBevelWidth(), 3.0f); // the cap's half-away bevel of 2.5

    // Asking again for the same width leaves the ruler's pixel buffer in place, so the layers are
    // not rebuilt.
    const auto* ruler = images.ruler.getPixelData();
    look.sliderSizeUpdated (234);
    EXPECT_EQ (images.ruler.getPixelData(), ruler);

    Tessel_LAF secondWindow;
    secondWindow.sliderSizeUpdated (234);
    // A second look at the same width gets the very same buffer, so the layer cache is shared
    // between looks rather than held by each instance.
    EXPECT_EQ (secondWindow.getKnobImages().ruler.getPixelData(), ruler);

    // Another width gets layers of its own size.
    secondWindow.sliderSizeUpdated (117);
    // At 117 px the ruler follows the width, while the cap comes out 63 wide.
    EXPECT_EQ (secondWindow.getKnobImages().ruler.getBounds(), juce::Rectangle<int> (117, 117));
    EXPECT_EQ (secondWindow.getKnobImages().cap.getWidth(), 63);
}

TEST (TesselLook, AKnobWithoutSizeOrSlotDrawsWithoutFault)
{
    Tessel_LAF look;
    // Width 0 leaves the ruler unrendered, and drawing must still work with no layers and with a
    // slider the look never registered.
    look.sliderSizeUpdated (0);
    EXPECT_FALSE (look.getKnobImages().ruler.isValid());

    juce::Slider plain; // never registered: no slot
    plain.setBounds (0, 0, 50, 50);
    juce::Image target (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (target);
    look.drawRotarySlider (g, 0, 0, 50, 50, 0.5f, Tessel_LAF::knobStartAngle, Tessel_LAF::knobEndAngle, plain);

    look.sliderSizeUpdated (1); // a cap with no diameter
    look.drawRotarySlider (g, 0, 0, 50, 50, 0.5f, Tessel_LAF::knobStartAngle, Tessel_LAF::knobEndAngle, plain);
    // Width 1 leaves the cap invalid even after a draw.
    EXPECT_FALSE (look.getKnobImages().cap.isValid());
}

TEST (TesselLook, PushButtonLayersAndOffsets)
{
    Tessel_LAF look;
    look.buttonSizeUpdated (2); // the size it starts with: nothing to render
    EXPECT_FALSE (look.getButtonImages().body.isValid());

    // At 20 px the body is 14 wide and the shadow 16, with offsets of 3.0 and 3.6.
    look.buttonSizeUpdated (20);
    EXPECT_EQ (look.getButtonImages().body.getWidth(), 14);
    EXPECT_EQ (look.getButtonImages().shadow.getWidth(), 16);
    EXPECT_FLOAT_EQ (look.getButtonBodyOffset(), 3.0f);
    EXPECT_FLOAT_EQ (look.getButtonShadowOffset(), 3.6f);
}

TEST (TesselLook, PopupItemsHighlightOnlyWhenActive)
{
    Tessel_LAF look;
    // Each render starts from a cleared transparent image, so alpha 0 at a pixel means nothing was
    // drawn there.
    const auto render = [&look] (bool active, bool highlighted) {
        juce::Image image (juce::Image::ARGB, 200, 30, true);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, active, highlighted, false, false, "Item", {}, nullptr, nullptr);
        return image;
    };

    // The pixel at (190, 15) lies near the item's right edge, away from the text, and only active
    // and highlighted together paint it opaque.
    EXPECT_EQ (render (true, true).getPixelAt (190, 15).getAlpha(), 255);
    EXPECT_EQ (render (false, true).getPixelAt (190, 15).getAlpha(), 0);
    EXPECT_EQ (render (true, false).getPixelAt (190, 15).getAlpha(), 0);
}
} // namespace
