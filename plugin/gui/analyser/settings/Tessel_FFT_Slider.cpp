/*
 * Gives the analyser knobs their shared behaviour. Value labels set the knob when clicked. The
 * value box mirrors the value while hovered and parses typed text back into it. Wheel turns move
 * the knob by whole steps, and drags re-anchor when the fine or Alt state changes. valueChanged
 * keeps the box text in step with the value and raises valueChangedFlag, and labelTextChanged
 * reads that flag to tell whether a typed value moved the knob. reanchor copies the last pointer
 * position and the current value into the drag start fields, so a drag measured from them goes on
 * without a jump.
 */
#include "Tessel_FFT_Slider.h"

#include <gui/widgets/GuiTheme.h>

#include <cmath>

namespace
{
// Mouse-button bits are masked off so a held button never spoils a modifier match.
constexpr int mouseButtonFlags = juce::ModifierKeys::allMouseButtonModifiers;
// One unit of wheel travel turns the knob by this part of its travel.
constexpr float wheelStep = 0.15f;
} // namespace

void Tessel_FFT_SliderValueLabel::mouseDown (const juce::MouseEvent&)
{
    // A label with no owner, or one not made clickable by defineSliderParams, ignores the press.
    if (owner != nullptr && clickable)
        owner->setValue (value, juce::sendNotificationSync);
}

Tessel_FFT_Slider::Tessel_FFT_Slider()
{
    valueBox.setFont (GuiTheme::calibriFont().withHeight (12.0f));
    valueBox.setColour (juce::Label::backgroundColourId, juce::Colour (0xFFF5F5DC));
    valueBox.setColour (juce::Label::outlineColourId, juce::Colours::black);
    valueBox.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::black);
    valueBox.setColour (juce::Label::textColourId, valueBoxTextColour);
    valueBox.setColour (juce::Label::textWhenEditingColourId, valueBoxTextColour);
    valueBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFFF5F5DC));
    valueBox.setColour (juce::TextEditor::highlightColourId, juce::Colours::black);
    valueBox.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFFF5F5DC));
    valueBox.setJustificationType (juce::Justification::centredBottom);
    valueBox.setAlwaysOnTop (true);
    valueBox.setOpaque (true);
    valueBox.setEditable (false, false);
    // The slider listens to its own value box so typed text reaches labelTextChanged and a closed
    // editor reaches editorHidden; the destructor removes the listener again.
    valueBox.addListener (this);

    caption.setFont (GuiTheme::calibriFont().withHeight (17.0f));
    caption.setColour (juce::Label::textColourId, juce::Colour (0xFFB3B6BD));
    caption.setJustificationType (juce::Justification::centred);
}

Tessel_FFT_Slider::~Tessel_FFT_Slider()
{
    valueBox.removeListener (this);
}

bool Tessel_FFT_Slider::modifiersMatch (const juce::ModifierKeys& mods, int set) noexcept
{
    // The match is exact: with set Shift, Shift plus Ctrl does not match, and with set 0 only a
    // press with no modifier keys matches.
    return (mods.getRawFlags() & ~mouseButtonFlags) == set;
}

void Tessel_FFT_Slider::defineSliderParams (const juce::String& captionText, const juce::StringArray& valueTexts,
                                            const juce::NormalisableRange<double>& range, const float& reset,
                                            const float& fine, const bool& boxEnabled)
{
    caption.setText (captionText, juce::dontSendNotification);
    valueBoxEnabled = boxEnabled;
    fineFactor = fine;
    setNormalisableRange (range);
    resetValue = reset;

    const auto n = valueTexts.size();

    if (n == 0)
        return;

    // A lone label stands at the start of the range.
    const auto step = n > 1 ? (float) (range.end - range.start) / (float) (n - 1) : 0.0f;

    for (int i = 0; i < n; ++i)
    {
        // Labels are appended, never replaced, so each call adds n more to valueLabels.
        auto* label = valueLabels.add (new Tessel_FFT_SliderValueLabel());
        // Range -6..6 with five texts gives step 3, so the labels sit at -6, -3, 0, 3 and 6; the
        // values pass through float on the way.
        label->value = (double) ((float) range.start + (float) i * step);
        label->clickable = true;
        label->setText (valueTexts[i], juce::dontSendNotification);
    }
}

void Tessel_FFT_Slider::showValueBox()
{
    if (valueBoxEnabled && ! valueBox.isVisible())
        valueBox.setVisible (true);
}

void Tessel_FFT_Slider::reanchor()
{
    dragStartY = lastDragY;
    valueAtPress = (float) getValue();
}

void Tessel_FFT_Slider::mouseEnter (const juce::MouseEvent&)
{
    showValueBox();
}

void Tessel_FFT_Slider::mouseExit (const juce::MouseEvent&)
{
    if (valueBoxEnabled)
        valueBox.setVisible (false);

    // Leaving the knob clears the drag state, so the next press starts fresh.
    dragStarted = false;
}

void Tessel_FFT_Slider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! valueBoxEnabled)
        return;

    showValueBox();
    // showEditor opens the text editor even though setEditable (false, false) turned off
    // click-to-edit.
    valueBox.showEditor();

    if (auto* editor = valueBox.getCurrentTextEditor())
        editor->setJustification (juce::Justification::centred);
}

void Tessel_FFT_Slider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Some systems deliver one wheel event to the component twice.
    const auto time = e.eventTime.toMilliseconds();

    if (time == lastWheelTime)
        return;

    lastWheelTime = time;

    // Wheel turns during a press are ignored so they never fight a drag.
    if (e.mods.isAnyMouseButtonDown())
        return;

    const auto v = (float) getValue();
    // Whichever axis moved more decides; the horizontal delta has its sign flipped.
    auto d = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        d = -d;

    // SPEED at 0.5 with d = 1 gives proportion 0.65 and delta 0.15; with the fine modifiers and
    // factor 0.1 the delta becomes 0.015.
    const auto p = juce::jlimit (0.0, 1.0, valueToProportionOfLength (v) + (double) (wheelStep * d));
    auto delta = proportionOfLengthToValue (p) - (double) v;

    if (modifiersMatch (e.mods, fineModifiers))
        delta *= (double) fineFactor;

    if (delta == 0.0)
        return;

    // Every accepted wheel event moves at least one step.
    const auto moved = (double) v + juce::jmax (std::abs (delta), getInterval()) * (delta > 0.0 ? 1.0 : -1.0);
    // The interval is the least move, so a small fine delta on RESOLUTION's step of 1 still moves
    // one whole step and does not round back.
    setValue (snapValue (moved, juce::Slider::notDragging), juce::sendNotification);
}

void Tessel_FFT_Slider::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    // A changed fine or Alt state continues the drag from where the pointer
    // and value are now, so the value never jumps.
    if (modifiersMatch (mods, fineModifiers) != fineActive)
    {
        // reanchor runs before the flag flips; flipping keeps the flag equal to the state last
        // seen.
        reanchor();
        fineActive = ! fineActive;
    }

    if (mods.isAltDown() != altActive)
    {
        reanchor();
        altActive = ! altActive;
    }
}

void Tessel_FFT_Slider::valueChanged()
{
    // This flag tells labelTextChanged that its setValue actually moved the knob.
    valueChangedFlag = true;

    if (valueBoxEnabled)
        valueBox.setText (getTextFromValue (getValue()), juce::dontSendNotification);
}

void Tessel_FFT_Slider::labelTextChanged (juce::Label* label)
{
    const auto text = label->getText();
    // The flag is cleared first; setValue calls valueChanged at once whenever the value moves,
    // even though listeners hear of it later.
    valueChangedFlag = false;

    // Without a parser the text is read as a plain number, narrowed through float.
    const auto v = valueFromTextFunction != nullptr ? valueFromTextFunction (text)
                                                    : (double) (float) text.getDoubleValue();
    setValue (v, juce::sendNotificationAsync);

    // Nothing changed: show the formatted value again, not the typed text.
    if (! valueChangedFlag)
        valueChanged();
}

void Tessel_FFT_Slider::editorHidden (juce::Label*, juce::TextEditor&)
{
    // If the pointer is still over the knob the box stays up; otherwise it hides, just as it would
    // on exit.
    if (valueBoxEnabled && ! isMouseOver (false))
        valueBox.setVisible (false);
}
