/*
 * A rotary knob for the settings panel that also owns its caption, clickable value labels around
 * the scale and an optional value box, and adds and places them in the parent. setSliderBounds
 * needs the labels already in valueLabels. It rebuilds the look-and-feel's paths for the square
 * knob size, then lays out the caption, labels and box in units of a 75-pixel design knob. The
 * mouse handlers work as follows: a click with the reset modifiers sets resetValue, a click on a
 * hovered value dot jumps to that label's value, and any other press starts a vertical drag
 * measured from the value at the press.
 */
#include "Tessel_FFT_RotarySlider.h"

#include <gui/widgets/GuiTheme.h>
#include <gui/widgets/WidgetRounding.h>

#include <cmath>

namespace
{
// Knob sizes round halves away from zero, as its look does.
using WidgetRounding::halfAway;
using WidgetRounding::towardZero;

constexpr float designKnobSize = 75.0f;
// Proportion of the range per pixel of vertical drag: 250 pixels cover it.
constexpr double dragProportionPerPixel = 0.004;
constexpr int wideCaptionLength = 6;

// How far from the centre, in half knob widths, a value label stands, and
// how it is justified: the end labels hug the scale's ends.
struct LabelPlacement
{
    float radius;
    juce::Justification justification;
};

LabelPlacement placementOf (int i, int n)
{
    // Example: with n = 5, label 0 is right-justified at 1.3, label 4 left-justified at 1.3,
    // labels 1 and 3 centred at 1.25 and label 2 at 1.15. With n below 4, every middle label
    // stands at 1.15.
    if (i == 0)
        return { 1.3f, juce::Justification::centredRight };
    if (i == n - 1)
        return { 1.3f, juce::Justification::centredLeft };
    if (n >= 4 && (i == 1 || i == n - 2))
        return { 1.25f, juce::Justification::centred };
    return { 1.15f, juce::Justification::centred };
}
} // namespace

Tessel_FFT_RotarySlider::Tessel_FFT_RotarySlider()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The sweep runs from 1.25π to 2.75π, which is 270 degrees centred on the top, and stops at
    // its ends.
    setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    setLookAndFeel (&knobLookAndFeel);
}

Tessel_FFT_RotarySlider::~Tessel_FFT_RotarySlider()
{
    // The look-and-feel is a member, so it is detached before it is destroyed.
    setLookAndFeel (nullptr);
}

void Tessel_FFT_RotarySlider::addSliderToParent (juce::Component* parent)
{
    parent->addAndMakeVisible (caption);

    for (auto* label : valueLabels)
        parent->addAndMakeVisible (label);

    parent->addAndMakeVisible (this);

    // The value box is added hidden and is shown by showValueBox when the knob is pressed.
    if (valueBoxEnabled)
        parent->addChildComponent (valueBox);
}

void Tessel_FFT_RotarySlider::setSliderBounds (const int& x, const int& y, const int& w, const int& h)
{
    // The knob is a square of the smaller side at (x, y). The caption, labels and value box still
    // use the full w and h.
    const auto s = juce::jmin (w, h);
    setBounds (x, y, s, s);

    const auto rotary = getRotaryParameters();
    knobLookAndFeel.rebuild (s, rotary.startAngleRadians, rotary.endAngleRadians, getInterval(), valueLabels.size());

    // Example: s = 150 gives q = 2, so the caption font is 34 and the value-label font is 22.
    const auto q = (float) s / designKnobSize;
    caption.setFont (GuiTheme::calibriFont().withHeight (17.0f * q));

    // Captions of six or more characters get a box that reaches 20 design units past the knob on
    // each side.
    if (caption.getText().length() >= wideCaptionLength)
        caption.setBounds (halfAway ((float) x - 20.0f * q), halfAway ((float) y - 35.0f * q),
                           halfAway ((float) w + 40.0f * q), halfAway (20.0f * q));
    else
        caption.setBounds (x, halfAway ((float) y - 35.0f * q), w, halfAway (20.0f * q));

    const auto n = valueLabels.size();
    const auto labelW = halfAway (40.0f * q);
    const auto labelH = halfAway (18.0f * q);
    const auto halfW = 0.5f * (float) w;

    for (int i = 0; i < n; ++i)
    {
        auto* label = valueLabels[i];
        label->setFont (GuiTheme::calibriFont().withHeight (11.0f * q));
        label->setColour (juce::Label::textColourId, labelColour);
        label->owner = this;

        const auto angle = Tessel_FFT_Slider_LAF::valueAngle (i, n, rotary.startAngleRadians, rotary.endAngleRadians);
        const auto placement = placementOf (i, n);
        const auto r = placement.radius * halfW;
        // The angle runs clockwise from the top: sin gives x and minus cos gives y. Example: halfW
        // 50 at radius 1.3 puts a label's centre 65 pixels from the knob's centre.
        const auto cx = (float) x + halfW + r * std::sin (angle);
        const auto cy = (float) y + halfW - r * std::cos (angle);

        label->setJustificationType (placement.justification);
        // Each label box is centred on its point after that point is truncated toward zero.
        label->setBounds (towardZero (cx) - labelW / 2, towardZero (cy) - labelH / 2, labelW, labelH);
    }

    if (valueBoxEnabled)
    {
        valueBox.setFont (GuiTheme::calibriFont().withHeight (17.0f * q));
        // The box is 1.25 w wide, starts w / 8 left of x so it is centred, and sits just below y +
        // h.
        valueBox.setBounds (towardZero ((float) x - 0.125f * (float) w), y + h, towardZero (1.25f * (float) w),
                            halfAway (24.0f * q));
    }
}

void Tessel_FFT_RotarySlider::setSliderAffineTransform (const juce::AffineTransform& transform)
{
    setTransform (transform);
    caption.setTransform (transform);

    for (auto* label : valueLabels)
        label->setTransform (transform);

    if (valueBoxEnabled)
        valueBox.setTransform (transform);
}

bool Tessel_FFT_RotarySlider::hitTest (int x, int y)
{
    const auto cx = getWidth() / 2;
    const auto cy = getHeight() / 2;
    // Only points strictly inside the circle of half the width count as hits, so the square's
    // corners fall through.
    return std::hypot ((double) (x - cx), (double) (y - cy)) < (double) cx;
}

void Tessel_FFT_RotarySlider::mouseMove (const juce::MouseEvent& e)
{
    // The hovered dot is recomputed on every move: the first path that contains the pointer wins,
    // and -1 means none. mouseDown relies on this value.
    hoveredDot = -1;
    const auto& dots = knobLookAndFeel.valueDotPaths;

    for (size_t i = 0; i < dots.size(); ++i)
    {
        if (dots[i].contains (e.getPosition().toFloat()))
        {
            hoveredDot = (juce::int16) i;
            break;
        }
    }
}

void Tessel_FFT_RotarySlider::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;

    // Reset takes priority over a dot click. Both mark the press as consumed, so mouseDrag ignores
    // the gesture until mouseUp clears the flag.
    if (modifiersMatch (e.mods, resetModifiers))
    {
        pressConsumed = true;
        setValue (resetValue, juce::sendNotificationAsync);
    }
    else if (hoveredDot >= 0 && hoveredDot < valueLabels.size())
    {
        pressConsumed = true;
        setValue (valueLabels[hoveredDot]->value, juce::sendNotification);
    }
    else
    {
        // The press's y and value form the baseline, so each drag event is measured from the
        // press, not from the previous event.
        dragStartY = lastDragY = (float) e.y;
        valueAtPress = (float) getValue();
    }

    showValueBox();
    // The modifier state is recorded at the press.
    fineActive = modifiersMatch (e.mods, fineModifiers);
    altActive = e.mods.isAltDown();
}

void Tessel_FFT_RotarySlider::mouseDrag (const juce::MouseEvent& e)
{
    if (pressConsumed)
        return;

    dragStarted = true;
    lastDragY = e.position.y;

    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    // Upward movement is positive. Example: 100 pixels up adds 0.4 of the range, so a press at
    // proportion 0.3 reaches 0.7. Fine modifiers scale dy by fineFactor.
    auto dy = (double) (dragStartY - e.position.y);

    if (modifiersMatch (e.mods, fineModifiers))
        dy *= (double) fineFactor;

    // The proportion and then the value are limited to their ranges before snapping, so a long
    // drag stops at the ends.
    const auto p = juce::jlimit (0.0, 1.0, valueToProportionOfLength (valueAtPress) + dragProportionPerPixel * dy);
    const auto v = juce::jlimit (getMinimum(), getMaximum(), proportionOfLengthToValue (p));
    setValue (snapValue (v, juce::Slider::absoluteDrag), juce::sendNotificationSync);
}

void Tessel_FFT_RotarySlider::mouseUp (const juce::MouseEvent&)
{
    dragStarted = false;
    // Both flags are cleared so the next press starts fresh.
    pressConsumed = false;
}
