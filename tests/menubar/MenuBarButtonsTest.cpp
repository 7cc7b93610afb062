/*
 * Tests the menu-bar buttons through real components and synthetic mouse events, comparing painted
 * snapshots where the look matters. For the shape button it checks state-colour precedence, an
 * unchanged look under hover and press, shape fitting and width, and empty-box handling. For the
 * text button it checks width, for all buttons the right-button flag's lifetime, and for the USB
 * button its states and blink timer. Holder puts the shape button inside a parent so the parent's
 * enabled state can vary. pumpUntil runs the message loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <gui/SyntheticMouse.h>
#include <support/MessageThread.h>

namespace
{
using tessel::test::SyntheticMouse;

// One shared colour set, and tests compare the button's colour against its members.
const juce::MainMenuColours colours;

// A rectangle at the origin; setContentHeight later scales it and centres it in the button.
juce::Path rectangleShape (float w, float h)
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, w, h);
    return p;
}

// A parent that can be disabled around the button under test.
struct Holder
{
    // The button fills its 100x50 parent, so the pixel at 50,25 lies in the middle of any centred
    // shape.
    Holder()
    {
        parent.setSize (100, 50);
        button.setBounds (0, 0, 100, 50);
        button.setColours (colours);
        parent.addAndMakeVisible (button);
    }

    juce::Component parent;
    juce::MenuBarShapeButton button;
};

struct ColourCase
{
    bool parentEnabled, enabled, toggled;
    juce::Colour expected;
};

TEST (MenuBarButtons, StateColourPrecedence)
{
    // Disabled wins over everything, whether the button or only its parent is disabled. Toggled
    // wins over normal.
    const ColourCase cases[] {
        { true, true, false, colours.normal },
        { true, true, true, colours.toggledOn },
        { true, false, true, colours.disabled },
        { false, true, true, colours.disabled },
        { false, true, false, colours.disabled },
    };

    for (const auto& c : cases)
    {
        Holder h;
        h.button.setShape (rectangleShape (10.0f, 10.0f));
        h.button.setContentHeight (20.0f);
        h.parent.setEnabled (c.parentEnabled);
        h.button.setEnabled (c.enabled);
        h.button.setToggleState (c.toggled, juce::dontSendNotification);

        EXPECT_EQ (h.button.getStateColour(), c.expected) << c.parentEnabled << c.enabled << c.toggled;

        // What it paints, too: the middle of the shape.
        const auto image = h.parent.createComponentSnapshot (h.parent.getLocalBounds(), true, 1.0f);
        // Alpha is forced to 1 on both sides so only the colour is compared, not any blending in
        // the snapshot.
        EXPECT_EQ (image.getPixelAt (50, 25).withAlpha (1.0f), c.expected.withAlpha (1.0f));
    }
}

// A 10x10 shape at content height 20 becomes 20x20 at 40,15. The samples are its centre, 41,16
// just inside a corner and 39,14 just outside. Hovered and pressed snapshots must match idle at
// all three.
TEST (MenuBarButtons, HoverAndPressKeepTheIdleLook)
{
    Holder h;
    h.button.setShape (rectangleShape (10.0f, 10.0f));
    h.button.setContentHeight (20.0f);
    const auto idle = h.parent.createComponentSnapshot (h.parent.getLocalBounds(), true, 1.0f);

    SyntheticMouse mouse (h.button);
    mouse.enter ({ 50, 25 });
    const auto over = h.parent.createComponentSnapshot (h.parent.getLocalBounds(), true, 1.0f);
    mouse.press ({ 50, 25 });
    const auto down = h.parent.createComponentSnapshot (h.parent.getLocalBounds(), true, 1.0f);
    mouse.release ({ 50, 25 });

    for (const auto* image : { &over, &down })
        for (auto [x, y] : { std::pair { 50, 25 }, std::pair { 41, 16 }, std::pair { 39, 14 } })
            EXPECT_EQ (image->getPixelAt (x, y), idle.getPixelAt (x, y)) << x << "," << y;
}

TEST (MenuBarButtons, ShapeFittingAndWidth)
{
    Holder h;
    auto& b = h.button;

    // No shape yet: nothing to size, no width.
    b.setContentHeight (20.0f);
    // The height set before any shape is kept, and sizes the replacement shape below.
    EXPECT_EQ (b.getContentWidthForHeight (20.0f), 0);

    // A first shape keeps its own coordinates until it is sized.
    juce::Path wide;
    wide.addRectangle (3.0f, 4.0f, 20.0f, 10.0f);
    b.setShape (wide);
    EXPECT_EQ (b.getShape().getBounds(), juce::Rectangle<float> (3.0f, 4.0f, 20.0f, 10.0f));

    // Width is proportional to the content height, truncated.
    EXPECT_EQ (b.getContentWidthForHeight (30.0f), 60);
    // The shape is 20x10, so width is height times 2, truncated: 30 gives 60 and 7 gives 14.
    EXPECT_EQ (b.getContentWidthForHeight (7.0f), 14);

    // Sized: scaled to the height and centred in the button.
    b.setContentHeight (20.0f);
    // Scaled to 40x20 and centred in 100x50: x=(100-40)/2=30, y=(50-20)/2=15.
    EXPECT_EQ (b.getShape().getBounds(), juce::Rectangle<float> (30.0f, 15.0f, 40.0f, 20.0f));

    // A replacement takes the old height and is centred.
    b.setShape (rectangleShape (5.0f, 5.0f));
    // 5x5 scaled to height 20 is 20x20: x=(100-20)/2=40, y=15.
    EXPECT_EQ (b.getShape().getBounds(), juce::Rectangle<float> (40.0f, 15.0f, 20.0f, 20.0f));

    // Taller than the button: negative margins, still centred, overflowing.
    b.setContentHeight (80.0f);
    // 80x80 in a 50-high button: x=(100-80)/2=10, y=(50-80)/2=-15.
    EXPECT_EQ (b.getShape().getBounds(), juce::Rectangle<float> (10.0f, -15.0f, 80.0f, 80.0f));

    // A resize moves the shape back to the centre without scaling it.
    b.setSize (200, 50);
    // Only x moves, (200-80)/2=60, and the size stays 80x80.
    EXPECT_EQ (b.getShape().getBounds(), juce::Rectangle<float> (60.0f, -15.0f, 80.0f, 80.0f));
}

// fitTransform returns the identity when the box has zero width or negative height, or when the
// shape has zero width. A path holding only a start point has no content.
TEST (MenuBarButtons, FitTransformRefusesEmptyBoxes)
{
    using B = juce::MenuBarShapeButton;
    const juce::Rectangle<float> shape { 0, 0, 10, 10 };

    for (const auto& box : { juce::Rectangle<float> (0, 0, 0, 10), juce::Rectangle<float> (0, 0, 10, -1) })
        EXPECT_TRUE (B::fitTransform (shape, box).isIdentity());

    EXPECT_TRUE (B::fitTransform ({ 0, 0, 0, 5 }, { 0, 0, 10, 10 }).isIdentity());

    juce::Path startOnly;
    startOnly.startNewSubPath (1.0f, 1.0f);
    EXPECT_FALSE (B::hasContent (startOnly));
}

// With no text the width is 0. Otherwise it is the string's width in a font of the asked height,
// rounded up.
TEST (MenuBarButtons, TextWidthIsRoundedUpAtTheFontHeight)
{
    juce::MenuBarTextButton b;
    EXPECT_EQ (b.getContentWidthForHeight (30.0f), 0);

    b.setButtonText ("Paste");
    const auto exact = juce::Font (30.0f).getStringWidthFloat ("Paste");
    EXPECT_EQ (b.getContentWidthForHeight (30.0f), (int) std::ceil (exact));

    // Asking does not change the button's own font.
    EXPECT_FLOAT_EQ (b.getFont().getHeight(), juce::Font().getHeight());
}

// rightButtonDown is true only inside the down, click and up handlers of a right-button press. It
// is false between press and release and after release, and false throughout for a left press.
TEST (MenuBarButtons, RightButtonFlagOnlyWhileHandling)
{
    struct Case
    {
        juce::ModifierKeys pressMods;
        bool seenInClick;
    };

    const Case cases[] {
        { juce::ModifierKeys::leftButtonModifier, false },
        { juce::ModifierKeys::rightButtonModifier, true },
    };

    for (const auto& c : cases)
    {
        Holder h;
        std::vector<bool> seen;
        h.button.onMouseDownFunc = [&] { seen.push_back (h.button.rightButtonDown); };
        h.button.onClick = [&] { seen.push_back (h.button.rightButtonDown); };
        h.button.onMouseUpFunc = [&] { seen.push_back (h.button.rightButtonDown); };

        SyntheticMouse mouse (h.button);
        mouse.enter ({ 10, 10 });
        mouse.press ({ 10, 10 }, c.pressMods);
        EXPECT_FALSE (h.button.rightButtonDown);
        mouse.release ({ 10, 10 }, c.pressMods);

        EXPECT_EQ (seen, (std::vector<bool> { c.seenInClick, c.seenInClick, c.seenInClick }));
        EXPECT_FALSE (h.button.rightButtonDown);
    }
}

TEST (MenuBarButtons, UsbButtonStates)
{
    // Each step sets connected and then available on the same button. Connected shows highlight
    // and never blinks. Unconnected with devices available blinks from normal, and with neither it
    // shows normal, still.
    struct Step
    {
        bool connected, available;
        juce::Colour shown;
        bool blinking;
    };

    // Each row applies both setters, in order, to the same button.
    const Step steps[] {
        { false, false, colours.normal, false },
        { false, true, colours.normal, true },
        { true, true, colours.highlight, false },
        { false, true, colours.normal, true },
        { false, false, colours.normal, false },
        { true, false, colours.highlight, false },
    };

    juce::MenuBarUsbButton usb;
    usb.setColours (colours);

    for (const auto& s : steps)
    {
        usb.setConnected (s.connected);
        usb.setDevicesAvailable (s.available);
        EXPECT_EQ (usb.getStateColour(), s.shown) << s.connected << s.available;
        EXPECT_EQ (usb.isBlinking(), s.blinking) << s.connected << s.available;
    }
}

TEST (MenuBarButtons, UsbButtonBlinksEveryHalfSecondStartingOnNormal)
{
    juce::MenuBarUsbButton usb;
    usb.setColours (colours);
    usb.setDevicesAvailable (true);
    ASSERT_EQ (usb.getStateColour(), colours.normal);
    // The blink period is 500ms. The first switch to highlight is accepted from 450ms on, allowing
    // for timer slack.
    EXPECT_EQ (usb.blinkPeriodMs, 500);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return usb.getStateColour() == colours.highlight; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 450.0);

    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return usb.getStateColour() == colours.normal; }));

    // New colours mid-blink keep the phase and show its new colour.
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return usb.getBlinkPhase(); }));
    auto other = colours;
    other.highlight = juce::Colours::green;
    usb.setColours (other);
    EXPECT_EQ (usb.getStateColour(), juce::Colours::green);
}

TEST (MenuBarButtons, UsbSameValueDoesNotRestartTheBlink)
{
    juce::MenuBarUsbButton usb;
    usb.setColours (colours);
    usb.setDevicesAvailable (true);
    // The button is now in its highlight phase, so a restart would be visible as a return to
    // normal.
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return usb.getBlinkPhase(); }));

    // A restart would go back to the normal colour at once.
    usb.setDevicesAvailable (true);
    usb.setConnected (false);
    EXPECT_TRUE (usb.getBlinkPhase());
    EXPECT_EQ (usb.getStateColour(), colours.highlight);
}
} // namespace
