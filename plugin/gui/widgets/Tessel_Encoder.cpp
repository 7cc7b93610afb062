/*
 * Implements a rotary knob whose drag, wheel and default-click handling is its own, driving the
 * slider's value directly. Each value change reaches the hub through onValueChange, inside
 * dragGesture, which opens at the press or wheel step and closes at its end. Hub changes return
 * through paramValueChanged without a write back. Hovering writes parameter and band masks, and
 * the mouseOverParam listener then shows the value box of each knob whose bits are set. A drag
 * also turns the cap's grain through the look's per-knob texture slots, and a held press can start
 * an audition after a delay.
 */
#include "Tessel_Encoder.h"

#include "BandAudition.h"
#include "ControlMasks.h"
#include "RangeSteps.h"
#include "Tessel_LAF.h"
#include "WidgetRounding.h"

#include <cmath>

namespace
{
using namespace ParamData;
using WidgetRounding::halfEven;

// Sizes in resized scale by width / 117.
constexpr float designKnobWidth = 117.0f;

// Pixels of vertical travel per unit of drag (the full range takes 500),
// and the share of it a fine drag keeps.
constexpr float dragPixelsPerHalfRange = 250.0f;
constexpr float fineDragFactor = 0.25f;
// Pixels of drag per full turn of the cap's grain is 200 (delta / 100).
constexpr float texturePixelsPerTurn = 100.0f;
// Each wheel unit aims 0.15 of the range away before step rounding.
constexpr float wheelProportionPerUnit = 0.15f;

int modifiersWithoutButtons (const juce::ModifierKeys& mods)
{
    // Raw flags without button bits, compared exactly, so command plus shift matches neither the
    // default click nor the fine drag.
    return mods.withoutMouseButtons().getRawFlags();
}

// How far the title stands to the left of the knob, in design units.
float titleOffset (int id)
{
    if (! isChannelControl (id))
        return 33.0f;

    switch (controlOf (id))
    {
        case loBoost: return 39.3f;
        case hiBoostCurve: return 39.6f;
        case hiBoost: return 36.6f;
        case hiCut: return 35.4f;
        case gain: return 31.8f;
        default: return 33.0f;
    }
}

Tessel_LAF* tesselLookOf (juce::Component& c)
{
    // Null when the look is not Tessel_LAF; every caller checks.
    return dynamic_cast<Tessel_LAF*> (&c.getLookAndFeel());
}
} // namespace

Tessel_Encoder::AuditionStruct::AuditionStruct (TesselParamsManager& hub, int id, int auditionIdIn)
    : params (hub), paramId (id), auditionId (auditionIdIn)
{
}

void Tessel_Encoder::AuditionStruct::timerCallback()
{
    // Stopped first so the timer fires only once per press.
    stopTimer();

    if (auditionId >= 0)
    {
        // paramId & 1 picks the channel from the id's low bit; a negative auditionId never
        // auditions.
        BandAudition::start (params, paramId & 1, auditionId, nullptr);
        heard = true;
    }
}

void Tessel_Encoder::AuditionStruct::end()
{
    stopTimer();
    heard = false;
    // Clears both channels even if nothing was heard.
    BandAudition::clearBothChannels (params, nullptr);
}

Tessel_Encoder::Tessel_Encoder (TesselParamsManager& hub, int id)
    : params (hub), paramId (id)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // true stops the knob at its ends instead of wrapping.
    setRotaryParameters (Tessel_LAF::knobStartAngle, Tessel_LAF::knobEndAngle, true);
    // The range comes from the hub; a quantizeKnobs change replaces it later.
    setNormalisableRange (params.getRangeForId (paramId));

    label.addMouseListener (this, false);

    valueBox.setJustificationType (juce::Justification::centred);
    valueBox.setAlwaysOnTop (true);
    // The box lets clicks through, so presses and double-clicks reach the knob.
    valueBox.setInterceptsMouseClicks (false, false);

    setHintParamId (params, automatableParamId, paramId);

    textFromValueFunction = [this] (double v) { return textForValue (v); };
    valueFromTextFunction = [this] (const juce::String& text) { return valueForText (text); };

    // Every path (drag, wheel, typed value, default click) writes the hub and refreshes the box
    // here.
    onValueChange = [this] {
        params.setParamValue (this, paramId, (float) getValue());
        valueBox.setText (textForValue (getValue()), juce::dontSendNotification);
    };
    onDragStart = [this] { dragGesture.begin(); };
    onDragEnd = [this] { dragGesture.end(); };

    // After typing, the box stays only while the pointer is on the knob.
    valueBox.onEditorHide = [this] {
        if (! isMouseOver (false))
            valueBox.setVisible (false);
    };
    valueBox.onTextChange = [this] {
        // A typed value is one change of its own, inside a gesture of its own.
        params.beginParamGesture (this, paramId);
        // Sync notification makes onValueChange write while the gesture is still open.
        setValue (valueForText (valueBox.getText()), juce::sendNotificationSync);
        params.endParamGesture (this, paramId);
        // Replaces the typed text with the formatted value.
        valueBox.setText (textForValue (getValue()), juce::dontSendNotification);
    };

    subscriptions.addParamListener (this, paramId, juce::ZrParamsManager::notifyOnRegistration);
    // quantizeKnobs swaps the range; mouseOverParam shows or hides the box.
    subscriptions.addNonAutomatableParamListener (this, quantizeKnobs, juce::ZrParamsManager::notifyOnRegistration);
    subscriptions.addNonAutomatableParamListener (this, mouseOverParam, juce::ZrParamsManager::notifyOnRegistration);
}

Tessel_Encoder::~Tessel_Encoder()
{
    // A knob that goes while held (with its window) ends what the press began.
    dragGesture.end();

    // A held knob that goes while heard also silences its audition.
    if (audition != nullptr && audition->heard)
        audition->end();

    label.removeMouseListener (this);
}

void Tessel_Encoder::addAudition (int auditionId)
{
    // Replaces any earlier audition.
    audition = std::make_unique<AuditionStruct> (params, paramId, auditionId);
}

void Tessel_Encoder::setName (const juce::String& name)
{
    label.lines.clear();

    if (name.isNotEmpty())
        label.lines.addTokens (name, " ", {});
}

juce::String Tessel_Encoder::textForValue (double value) const
{
    // One decimal: 2.34 shows as "2.3".
    return juce::String ((float) value, 1);
}

double Tessel_Encoder::valueForText (const juce::String& text) const
{
    auto rewritten = text;

    if (! juce::isFormattedToNumber (rewritten, {}))
        return (double) (float) getValue();

    auto p = rewritten.getCharPointer();
    return (double) (float) juce::CharacterFunctions::readDoubleValue (p);
}

void Tessel_Encoder::writeHoverSettings (bool entering)
{
    const auto linked = ControlMasks::isLinked (params);
    // Entering writes this knob's parameter bits and band mask; leaving writes the empty masks.
    params.setNonAutomatableParamValue (nullptr, mouseOverParam, entering ? ControlMasks::paramBits (paramId, linked) : noParamMask);
    params.setNonAutomatableParamValue (nullptr, mouseOverFilter, entering ? ControlMasks::bandMask (paramId, linked) : (int) noFilterHandle);
}

void Tessel_Encoder::mouseEnter (const juce::MouseEvent& e)
{
    armReset (e.mods);
    // The slider's own enter, then the hint (AUTOMATABLE PARAM ID).
    Zr_ComponentWithHint<juce::Slider>::mouseEnter (e);
    writeHoverSettings (true);
}

void Tessel_Encoder::mouseExit (const juce::MouseEvent& e)
{
    resetArmed = false;
    Zr_ComponentWithHint<juce::Slider>::mouseExit (e);
    writeHoverSettings (false);
}

void Tessel_Encoder::mouseDown (const juce::MouseEvent& e)
{
    // The press marks the band as being dragged before anything else.
    params.setNonAutomatableParamValue (nullptr, mouseDragFilter, ControlMasks::bandMask (paramId, ControlMasks::isLinked (params)));
    // Opens the gesture before any write of this press.
    onDragStart();

    const auto m = modifiersWithoutButtons (e.mods);

    if (m == defaultClickModifiers)
    {
        // Written at once, so the default lands inside the press's gesture
        // even when the release follows before the message loop turns.
        ignoreDrag = true;
        setValue (isValidParamId (paramId) ? paramDefault[paramId] : 0.0f, juce::sendNotificationSync);
    }
    else
    {
        // The grain's position at the press becomes the start its drag turns from.
        if (auto* look = tesselLookOf (*this); look != nullptr && juce::isPositiveAndBelow (knobSlot, look->numRegisteredKnobs))
            look->knobTextureDragStarts[(size_t) knobSlot]->store (look->knobTexturePositions[(size_t) knobSlot]);

        // The drag is measured from this point and value; lastDragY serves reAnchor.
        dragStartY = (float) e.y;
        lastDragY = (float) e.y;
        dragStartValue = (float) getValue();

        // One timer per press; a running one is not restarted.
        if (audition != nullptr && ! audition->isTimerRunning())
            audition->startTimer (BandAudition::holdMs);
    }

    if (! valueBox.isVisible())
        valueBox.setVisible (true);

    // Remembers whether the fine modifier was down at the press, so modifierKeysChanged can
    // re-anchor when it changes.
    fineAnchored = (m == fineDragModifiers);
}

void Tessel_Encoder::mouseDrag (const juce::MouseEvent& e)
{
    // After a default click, the rest of the press is ignored until the release.
    if (ignoreDrag)
        return;

    const auto y = e.position.y;
    // Recorded even before a drag counts, so a re-anchor uses the latest pointer position.
    lastDragY = y;

    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    // Half the pixel travel: 100 pixels up gives delta 50, which is 0.2 of the range, or 0.05 with
    // fine drag.
    auto delta = (dragStartY.load() - y) * 0.5f;

    if (modifiersWithoutButtons (e.mods) == fineDragModifiers)
        delta *= fineDragFactor;

    if (auto* look = tesselLookOf (*this); look != nullptr && juce::isPositiveAndBelow (knobSlot, look->numRegisteredKnobs))
    {
        const auto slot = (size_t) knobSlot;
        const auto t = look->knobTextureDragStarts[slot]->load() + delta / texturePixelsPerTurn;
        // delta 50 turns the grain half a turn from its start; the position is truncated to steps
        // of 0.01 turns and can be negative.
        const auto position = std::trunc (std::fmod (t, 1.0f) * 100.0f) / 100.0f;
        look->knobTexturePositions[slot] = position;
        look->knobTextureAngles[slot] = position * juce::MathConstants<float>::twoPi;
    }

    // Measured from the anchor, not from the last event, so the result depends only on travel
    // since the press or the last re-anchor.
    auto p = (float) valueToProportionOfLength (dragStartValue.load()) + delta / dragPixelsPerHalfRange;

    // Past an end the drag re-anchors there, so moving back moves the value
    // at once. The ends are the lowest and highest legal values: the
    // quantised GAIN range starts at 0 and maps its positions onto -8..+8.
    if (p > 1.0f)
    {
        dragStartY = y;
        dragStartValue = (float) proportionOfLengthToValue (1.0);
        p = 1.0f;
    }
    else if (p < 0.0f)
    {
        dragStartY = y;
        dragStartValue = (float) proportionOfLengthToValue (0.0);
        p = 0.0f;
    }

    // Repaints even when the value stays at an end, so the grain still redraws.
    repaint();
    setValue ((float) proportionOfLengthToValue (p), juce::sendNotificationSync);
}

void Tessel_Encoder::mouseUp (const juce::MouseEvent&)
{
    // Ends the gesture and any pending or playing audition.
    ignoreDrag = false;
    onDragEnd();

    if (audition != nullptr)
        audition->end();
}

void Tessel_Encoder::mouseDoubleClick (const juce::MouseEvent&)
{
    // A double-click cancels the pending audition.
    if (audition != nullptr)
        audition->stopTimer();

    valueBox.setVisible (true);
    valueBox.showEditor();
}

void Tessel_Encoder::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel event with the same time as the last is dropped.
    if (e.eventTime == lastWheelTime)
        return;

    lastWheelTime = e.eventTime;

    // The wheel is ignored while a mouse button is down, such as mid-drag.
    if (e.mods.isAnyMouseButtonDown())
        return;

    // The larger axis wins, so horizontal scrolling works too.
    auto d = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;

    if (d == 0.0f)
        return;

    if (wheel.isReversed)
        d = -d;

    const auto v = (float) getValue();
    const auto p = (float) valueToProportionOfLength (v);
    const auto unquantised = TesselParamsManager::getQuantizedRangeForId (paramId, false);
    const auto q = juce::jlimit (0.0f, 1.0f, p + d * wheelProportionPerUnit);
    // The target is taken on the unquantised range: at p 0.5 and d 1, q is 0.65.
    const auto target = unquantised.convertFrom0to1 (q);

    // At least one step of the knob's current range per wheel event: the
    // next detent when the range has no interval.
    const auto distance = std::max (std::abs (target - (double) v) * 0.75, getInterval());
    // Moves from v by distance on the knob's current range, up for positive d, down otherwise.
    const auto next = RangeSteps::step (params.getRangeForId (paramId), v, distance, d > 0.0f);

    // Each wheel event is a gesture of its own.
    onDragStart();
    setValue ((float) next, juce::sendNotificationSync);
    onDragEnd();
}

bool Tessel_Encoder::hitTest (int x, int y)
{
    const auto w2 = getWidth() / 2;
    const auto h2 = getHeight() / 2;
    // Only points inside the inscribed circle hit: on a 100 by 100 knob, corner (0, 0) is 70.7
    // from the centre and misses.
    return std::hypot ((float) (x - w2), (float) (y - h2)) < (float) w2;
}

void Tessel_Encoder::lookAndFeelChanged()
{
    auto* look = tesselLookOf (*this);

    // The box sits in the knob's parent, so it is given the knob's look.
    valueBox.setLookAndFeel (look);

    // Registers once; the slot is kept for the knob's life.
    if (look != nullptr && knobSlot == -1)
        knobSlot = look->registerKnob();
}

void Tessel_Encoder::reAnchor()
{
    // The anchor moves to the last pointer position and the current value, so travel from here on
    // uses the new speed.
    dragStartY = lastDragY.load();
    dragStartValue = (float) getValue();
}

void Tessel_Encoder::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    const auto fine = modifiersWithoutButtons (mods) == fineDragModifiers;

    // Shift pressed or released mid-drag changes the speed from here on,
    // without a jump of the value.
    if (fine != fineAnchored)
    {
        reAnchor();
        fineAnchored = fine;
    }
}

void Tessel_Encoder::resized()
{
    juce::Slider::resized();

    const auto W = getWidth();
    const auto s = (float) W / designKnobWidth;

    if (auto* look = tesselLookOf (*this))
        look->sliderSizeUpdated (W);

    const auto lineHeight = halfEven (9.9f * s);
    // Two or three words get that many rows; any other count gets one row's height.
    const auto rows = (label.lines.size() == 2 || label.lines.size() == 3) ? label.lines.size() : 1;
    const auto h = rows * lineHeight;
    // In the parent's coordinates: the title is centred on the square knob's height, then moved
    // 2.5 design units down.
    const auto labelY = (int) ((float) getY() + (float) (W - h) / 2.0f + (float) halfEven (2.5f * s));
    label.setBounds (getX() - halfEven (titleOffset (paramId) * s), labelY, halfEven (47.4f * s), h);
    label.font = GuiTheme::calibriFontBold().withHeight (12.096f * s);

    const auto B = halfEven ((float) W * 0.5f);
    // The box is half the knob's width, centred, its top 15 design units above the knob's bottom,
    // 20 units high.
    valueBox.setBounds (getX() + halfEven ((float) (W - B) * 0.5f), getBottom() - halfEven (15.0f * s), B, halfEven (20.0f * s));
}

void Tessel_Encoder::paramValueChanged (int id, float value)
{
    if (id != paramId)
        return;

    // Silent, so the hub's value is not written back to the hub.
    setValue (value, juce::dontSendNotification);
    valueBox.setText (textForValue (value), juce::dontSendNotification);
}

void Tessel_Encoder::nonAutomatableParamValueChanged (int id, juce::var value)
{
    if (id == mouseOverParam)
    {
        // Shown only while the hover mask holds this knob's own bits, whether the pointer is on it
        // or on its band.
        valueBox.setVisible (((int) value & ControlMasks::paramBits (paramId, false)) != 0);
    }
    else if (id == quantizeKnobs)
    {
        // The range is reloaded on each toggle; the box text is refreshed only when quantising
        // turns on.
        setNormalisableRange (params.getRangeForId (paramId));

        if ((bool) value)
            valueBox.setText (textForValue (getValue()), juce::dontSendNotification);
    }
}
