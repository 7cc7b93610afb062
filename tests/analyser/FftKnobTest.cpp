/*
 * Drives a Tessel_FFT_RotarySlider with synthetic mouse, wheel and modifier events and checks the
 * resulting value, hit area, value box and layout. KnobRig places a fresh knob at 100, 60, 75 by
 * 75 in its parent, so local point 37, 37 is the centre. With the default -6..6 range a plain drag
 * covers the whole span in 250 pixels, from which the expected values below are traced. Each case
 * makes its own rig so no drag or wheel state carries over.
 */
#include <gui/GuiFixture.h>

#include <gui/analyser/settings/Tessel_FFT_RotarySlider.h>

namespace
{
using tessel::test::SyntheticMouse;

constexpr auto shift = juce::ModifierKeys::shiftModifier;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

// A SLOPE-like knob (-6..6 in steps of 0.1, five value labels) alone in a
// parent, laid out at the design size.
struct KnobRig
{
    explicit KnobRig (juce::NormalisableRange<double> range = { -6.0, 6.0, 0.1 },
                      juce::StringArray labels = { "-6", "-3", "0", "3", "6" })
    {
        knob.defineSliderParams ("SLOPE", labels, range, 0.0f, 0.1f, true);
        knob.addSliderToParent (&parent);
        parent.setSize (300, 250);
        knob.setSliderBounds (100, 60, 75, 75);
    }

    // Both event times are set to timeMs, so a test can send two wheel events with the same time.
    juce::MouseEvent wheelEvent (juce::int64 timeMs, juce::ModifierKeys mods = {})
    {
        const auto time = juce::Time (timeMs);
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 { 37.0f, 37.0f },
                 mods,
                 juce::MouseInputSource::defaultPressure,
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 &knob,
                 &knob,
                 time,
                 { 37.0f, 37.0f },
                 time,
                 0,
                 false };
    }

    void wheel (juce::int64 timeMs, float deltaY, juce::ModifierKeys mods = {})
    {
        knob.mouseWheelMove (wheelEvent (timeMs, mods), { 0.0f, deltaY, false, false, false });
    }

    juce::Component parent;
    Tessel_FFT_RotarySlider knob;
    // Declared after knob, so knob is already constructed when mouse is initialised from it.
    SyntheticMouse mouse { knob };
};

TEST (FftKnobTest, DragIsAbsoluteFromThePressPoint)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        double expected;
    };
    const Case cases[] {
        { "plain: 125 pixels reach the middle", left, 0.0 },
        { "fine: 125 pixels are 5 percent", juce::ModifierKeys (left | shift), -5.4 },
    };

    for (const auto& c : cases)
    {
        KnobRig rig;
        rig.knob.setValue (-6.0, juce::dontSendNotification);
        // Press at y 70 and end at y -55, 125 pixels up: plain, that is half the 12-unit span, -6
        // + 6 = 0; fine, 5 percent of it, -6 + 0.6 = -5.4. The stop at y 20 must not change the
        // point the value is measured from.
        rig.mouse.press ({ 37.0f, 70.0f }, c.mods);
        rig.mouse.drag ({ 37.0f, 20.0f }, c.mods);
        rig.mouse.drag ({ 37.0f, -55.0f }, c.mods);
        EXPECT_NEAR (rig.knob.getValue(), c.expected, 1e-9) << c.name;
        rig.mouse.release ({ 37.0f, -55.0f });
    }
}

TEST (FftKnobTest, FineModeChangesMidDragDoNotJump)
{
    KnobRig rig;
    rig.knob.setValue (-6.0, juce::dontSendNotification);
    rig.mouse.press ({ 37.0f, 70.0f });
    // 25 pixels plain are 25 / 250 of 12 units, so -6 + 1.2 = -4.8.
    rig.mouse.drag ({ 37.0f, 45.0f });
    const auto beforeShift = rig.knob.getValue();
    EXPECT_NEAR (beforeShift, -4.8, 1e-9);

    rig.knob.modifierKeysChanged (juce::ModifierKeys (left | shift));
    rig.mouse.drag ({ 37.0f, 45.0f }, juce::ModifierKeys (left | shift));
    EXPECT_NEAR (rig.knob.getValue(), beforeShift, 1e-9);

    // 100 more pixels in fine mode add 100 / 125 of 5 percent, 0.48, and -4.32 snaps to the 0.1
    // step as -4.3.
    rig.mouse.drag ({ 37.0f, -55.0f }, juce::ModifierKeys (left | shift));
    EXPECT_NEAR (rig.knob.getValue(), -4.3, 1e-9);

    rig.knob.modifierKeysChanged (juce::ModifierKeys (left));
    rig.mouse.drag ({ 37.0f, -55.0f });
    EXPECT_NEAR (rig.knob.getValue(), -4.3, 1e-9);
}

TEST (FftKnobTest, ResetPressSetsTheResetValueAndIgnoresTheDrag)
{
    KnobRig rig;
    rig.knob.setValue (4.0, juce::dontSendNotification);
    const auto reset = juce::ModifierKeys (left | juce::ModifierKeys::commandModifier);
    // With command held the press sets the reset value, 0 here, and the drag after it changes
    // nothing.
    rig.mouse.press ({ 37.0f, 60.0f }, reset);
    EXPECT_EQ (rig.knob.getValue(), 0.0);
    rig.mouse.drag ({ 37.0f, 0.0f }, reset);
    EXPECT_EQ (rig.knob.getValue(), 0.0);
    rig.mouse.release ({ 37.0f, 0.0f });

    // Reset set plus another modifier is a plain press that drags.
    rig.mouse.press ({ 37.0f, 60.0f },
                     juce::ModifierKeys (left | juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier));
    rig.mouse.drag ({ 37.0f, 35.0f }, juce::ModifierKeys (left | juce::ModifierKeys::commandModifier
                                                          | juce::ModifierKeys::altModifier));
    // 25 pixels from 0 give 1.2, showing the drag ran as a plain one.
    EXPECT_NEAR (rig.knob.getValue(), 1.2, 1e-9);
}

TEST (FftKnobTest, WheelMovesOnceAtLeastAStepAndStopsAtTheEnds)
{
    struct Case
    {
        const char* name;
        bool resolutionKnob;
        double start;
        float delta;
        bool duplicateTime;
        bool buttonHeld;
        double expected;
    };
    // One wheel unit moves 15 percent of the 12-unit span, 1.8, and a held button blocks the
    // wheel; on the 6..10 stepped knob, 0.01 of a unit is far below one step, yet the value still
    // moves a whole step from 8 to 9.
    const Case cases[] {
        { "one unit is 15 percent", false, 0.0, 1.0f, false, false, 1.8 },
        { "same event time twice moves once", false, 0.0, 1.0f, true, false, 1.8 },
        { "a held button ignores the wheel", false, 0.0, 1.0f, false, true, 0.0 },
        { "the range end stops it", false, 6.0, 1.0f, false, false, 6.0 },
        { "down moves down", false, 0.0, -1.0f, false, false, -1.8 },
        { "a tiny move on a stepped knob is one step", true, 8.0, 0.01f, false, false, 9.0 },
    };

    for (const auto& c : cases)
    {
        auto rigPtr = c.resolutionKnob
                          ? std::make_unique<KnobRig> (juce::NormalisableRange<double> { 6.0, 10.0, 1.0 },
                                                       juce::StringArray { "min", "low", "med", "high", "max" })
                          : std::make_unique<KnobRig>();
        auto& rig = *rigPtr;
        rig.knob.setValue (c.start, juce::dontSendNotification);
        const auto mods = c.buttonHeld ? juce::ModifierKeys (left) : juce::ModifierKeys();
        rig.wheel (1000, c.delta, mods);
        // In the duplicate case the second and third calls reuse time 1000, so an expected 1.8
        // shows the repeated unit was dropped.
        rig.wheel (c.duplicateTime ? 1000 : 2000, 0.0f, mods);

        if (c.duplicateTime)
            rig.wheel (1000, c.delta, mods);

        EXPECT_NEAR (rig.knob.getValue(), c.expected, 1e-9) << c.name;
    }
}

TEST (FftKnobTest, ValueDotsAndLabelsSetTheirExactValue)
{
    KnobRig rig;
    const auto& dots = rig.knob.getKnobLook().valueDotPaths;
    ASSERT_EQ (dots.size(), 5u);

    for (int i = 0; i < 5; ++i)
    {
        // 2.2 lies between the labels, so an exact match can only come from what was pressed; the
        // 40-pixel drag after a dot press must not move the value off it.
        rig.knob.setValue (2.2, juce::dontSendNotification);
        const auto centre = dots[(size_t) i].getBounds().getCentre().roundToInt().toFloat();
        rig.mouse.move (centre);
        rig.mouse.press (centre);
        rig.mouse.drag (centre.translated (0.0f, -40.0f));
        EXPECT_EQ (rig.knob.getValue(), rig.knob.valueLabels[i]->value) << i;
        rig.mouse.release (centre);

        rig.knob.setValue (2.2, juce::dontSendNotification);
        SyntheticMouse (*rig.knob.valueLabels[i]).press ({ 2.0f, 2.0f });
        EXPECT_EQ (rig.knob.getValue(), rig.knob.valueLabels[i]->value) << i;
    }

    // The five labels split -6..6 evenly, so the second is -3.
    EXPECT_EQ (rig.knob.valueLabels[1]->value, -3.0);
}

TEST (FftKnobTest, OnlyTheInscribedCircleTakesThePointer)
{
    KnobRig rig;
    // The centre and a point just inside the top edge hit; the corners of the 75-pixel square lie
    // outside the circle and miss.
    EXPECT_TRUE (rig.knob.hitTest (37, 37));
    EXPECT_TRUE (rig.knob.hitTest (37, 1));
    EXPECT_FALSE (rig.knob.hitTest (2, 2));
    EXPECT_FALSE (rig.knob.hitTest (73, 73));
}

TEST (FftKnobTest, ValueBoxShowsWhileHoveredOnlyWhenTheKnobHasOne)
{
    for (const bool box : { true, false })
    {
        juce::Component parent;
        Tessel_FFT_RotarySlider knob;
        // The last argument decides whether the knob has a value box; without one, hovering and
        // double-clicking show nothing and the box is never given a parent.
        knob.defineSliderParams ("RESOLUTION", { "min", "max" }, { 6.0, 10.0, 1.0 }, 8.0f, 0.1f, box);
        knob.addSliderToParent (&parent);
        knob.setSliderBounds (100, 60, 75, 75);
        SyntheticMouse mouse (knob);

        mouse.enter ({ 37.0f, 37.0f });
        EXPECT_EQ (knob.valueBox.isVisible(), box);
        mouse.doubleClick ({ 37.0f, 37.0f });
        EXPECT_EQ (knob.valueBox.isBeingEdited(), box);
        mouse.exit ({ 37.0f, 37.0f });
        EXPECT_FALSE (knob.valueBox.isVisible());
        EXPECT_EQ (knob.valueBox.getParentComponent(), box ? &parent : nullptr);
    }
}

TEST (FftKnobTest, CaptionAndLabelsHugTheKnob)
{
    struct Case
    {
        const char* caption;
        juce::Rectangle<int> expected;
    };
    // SPEED's caption keeps the knob's 75-pixel width at x 100, while the longer RESOLUTION widens
    // to 115 at x 80; both stay centred on the knob.
    const Case cases[] { { "SPEED", { 100, 25, 75, 20 } }, { "RESOLUTION", { 80, 25, 115, 20 } } };

    for (const auto& c : cases)
    {
        juce::Component parent;
        Tessel_FFT_RotarySlider knob;
        knob.defineSliderParams (c.caption, { "slow", "fast" }, { 0.0, 1.0, 0.01 }, 0.75f, 0.1f, true);
        knob.addSliderToParent (&parent);
        knob.setSliderBounds (100, 60, 75, 75);
        EXPECT_EQ (knob.caption.getBounds(), c.expected) << c.caption;
        EXPECT_EQ (knob.valueBox.getBounds(), juce::Rectangle<int> (90, 135, 93, 24));
        // The two end labels sit left and right of the scale's ends.
        EXPECT_LT (knob.valueLabels[0]->getBounds().getCentreX(), 100 + 37);
        EXPECT_GT (knob.valueLabels[1]->getBounds().getCentreX(), 100 + 37);
        EXPECT_GT (knob.valueLabels[0]->getBounds().getCentreY(), 60 + 37);
    }
}

TEST (FftKnobTest, ALoneValueLabelStandsAtTheStart)
{
    juce::Component parent;
    Tessel_FFT_RotarySlider knob;
    knob.defineSliderParams ("ZOOM", { "only" }, { -120.0, -30.0, 0.1 }, -80.0f, 0.1f, true);
    knob.addSliderToParent (&parent);
    knob.setSliderBounds (0, 0, 75, 75);

    // With one label, that label takes the range start, -120, and its dot still gets a finite
    // centre.
    ASSERT_EQ (knob.valueLabels.size(), 1);
    EXPECT_EQ (knob.valueLabels[0]->value, -120.0);
    ASSERT_EQ (knob.getKnobLook().valueDotPaths.size(), 1u);
    EXPECT_TRUE (knob.getKnobLook().valueDotPaths[0].getBounds().getCentre().isFinite());
}
} // namespace
