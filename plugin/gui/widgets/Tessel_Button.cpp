/*
 * Builds a diode switch: one dark diode per position, a lit diode moved onto the current position,
 * and push buttons under them. In the choice form, clicking a diode or its label selects that
 * position. One push button cycles through the positions; two step down and up, repeating while
 * held. In the bool form, one diode and one button flip the value. A click writes one whole
 * gesture of its own. Held-button writes fall inside pressGesture, which opens at the press and
 * closes at the release. Hub changes return through paramValueChanged, which only moves the lit
 * diode.
 */
#include "Tessel_Button.h"

#include "ControlMasks.h"
#include "SwitchPositions.h"
#include "Tessel_LAF.h"
#include "WidgetRounding.h"

namespace
{
using namespace ParamData;
using namespace WidgetRounding;

// Every size in resized scales by height / 37.5, so a switch 75 pixels high doubles each design
// measure.
constexpr float designHeight = 37.5f;
constexpr int repeatFirstMs = 1;
// Held step buttons repeat after 1 ms and then every 350 ms, so a step lands almost at the press.
constexpr int repeatIntervalMs = 350;

juce::Point<int> centreOf (const juce::Component& c)
{
    const auto b = c.getBounds();
    // The centre is in the parent's coordinates, which for the diodes are this switch's own, since
    // they are its children.
    return { towardZero ((float) b.getX() + (float) b.getWidth() * 0.5f), towardZero ((float) b.getY() + (float) b.getHeight() * 0.5f) };
}
} // namespace

// The public choice form: any number of buttons and diodes, with repeat on the buttons.
Tessel_Button::Tessel_Button (TesselParamsManager& hub, int id, const size_t& numToggleButtons, const size_t& numDiodes)
    : Tessel_Button (hub, id, numToggleButtons, numDiodes, false)
{
}

// The bool form: one button, one diode, no repeat.
Tessel_Button::Tessel_Button (TesselParamsManager& hub, int id)
    : Tessel_Button (hub, id, 1, 1, true)
{
}

Tessel_Button::Tessel_Button (TesselParamsManager& hub, int id, size_t numToggleButtons, size_t numDiodes, bool boolForm)
    : params (hub), paramId (id), labelFont (GuiTheme::calibriFontBold())
{
    // Every action places the lit diode on one of the unlit ones.
    numDiodes = std::max<size_t> (1, numDiodes);

    // A negative id gets no hint.
    if (paramId >= 0)
        setHintParamId (params, automatableParamId, paramId);

    buttonLabel.setColour (juce::Label::textColourId, GuiTheme::labelColour);
    buttonLabel.setJustificationType (juce::Justification::centred);

    lightDiode.setDiodeColour (GuiTheme::realDiodeLightColour);
    // Listening to the children lets a hover or press on any part reach this switch's mouseEnter,
    // mouseExit and mouseDown, which light the band.
    lightDiode.addMouseListener (this, false);
    // Kept on top so it draws over the dark diode it covers.
    lightDiode.setAlwaysOnTop (true);
    addAndMakeVisible (lightDiode);

    for (size_t i = 0; i < numDiodes; ++i)
    {
        auto* diode = darkDiodes.add (new ButtonDarkDiode());
        diode->addMouseListener (this, false);
        addAndMakeVisible (diode);
    }

    for (size_t i = 0; i < numToggleButtons; ++i)
    {
        auto* toggle = toggleButtons.add (new Tessel_ToggleButton());
        toggle->addMouseListener (this, false);

        if (! boolForm)
            toggle->setRepeatSpeed (repeatFirstMs, repeatIntervalMs);

        addAndMakeVisible (toggle);
        // The gesture spans the whole hold, so every repeat step writes inside one gesture.
        toggle->onMouseDownFunc = [this] { pressGesture.begin(); };
        toggle->onMouseUpFunc = [this] { pressGesture.end(); };
    }

    if (boolForm)
    {
        // Clicking the single diode flips the value as one complete gesture, not inside
        // pressGesture.
        darkDiodes[0]->onClick = [this] {
            const auto v = flippedValue();
            placeLightDiode ((int) v);
            params.applyValueAsGesture (paramId, v, this);
        };

        // Flips at the press, and again each time the held pointer leaves or
        // comes back; the release itself changes nothing. The button changes
        // state as the press gives it the focus, before its press hook runs,
        // so the first flip opens the press's gesture itself.
        auto* toggle = toggleButtons[0];
        toggle->onStateChange = [this, toggle] {
            // State changes while no button is held, such as hover, write nothing.
            if (! toggle->isMouseButtonDown())
                return;

            pressGesture.begin();
            const auto v = flippedValue();
            placeLightDiode ((int) v);
            params.setParamValue (this, paramId, v);
        };
    }
    else
    {
        for (int i = 0; i < darkDiodes.size(); ++i)
            darkDiodes[i]->onClick = [this, i] { select (i); };

        if (toggleButtons.size() == 1)
        {
            auto* toggle = toggleButtons[0];
            // A lone button cycles, so from the last position it wraps to 0.
            toggle->onClick = [this, toggle] { step (SwitchPositions::cycle, *toggle); };
        }
        else if (toggleButtons.size() == 2)
        {
            auto* down = toggleButtons[0];
            auto* up = toggleButtons[1];
            // Each lambda is given its own button so step can check that this very button is held.
            down->onClick = [this, down] { step (SwitchPositions::stepDown, *down); };
            up->onClick = [this, up] { step (SwitchPositions::stepUp, *up); };
        }
    }

    subscriptions.addParamListener (this, paramId, juce::ZrParamsManager::notifyOnRegistration);
}

Tessel_Button::~Tessel_Button()
{
    // A switch destroyed mid-press still closes the press's gesture.
    pressGesture.end();

    // Drops the look that lookAndFeelChanged gave each button.
    for (auto* toggle : toggleButtons)
        toggle->setLookAndFeel (nullptr);
}

int Tessel_Button::currentPosition() const
{
    // The position comes from the hub's value, not from where the lit diode sits.
    return TesselParamsManager::getIdFromChoiceValue (paramId, params.getParamValue (paramId));
}

void Tessel_Button::placeLightDiode (int position)
{
    // With one diode, the lit diode shows only for a nonzero position, that is, while the bool is
    // on.
    if (darkDiodes.size() == 1)
        lightDiode.setVisible (position != 0);

    // Out-of-range positions put the lit diode on the nearest end diode.
    const auto k = juce::jlimit (0, darkDiodes.size() - 1, position);
    lightDiode.setCentrePosition (centreOf (*darkDiodes[k]));
}

void Tessel_Button::select (int position)
{
    placeLightDiode (position);
    const auto v = SwitchPositions::valueAt (paramId, position);
    params.applyValueAsGesture (paramId, v, this);
}

void Tessel_Button::step (int (*move) (int, int), Tessel_ToggleButton& toggle)
{
    // Steps come from the held button's repeat; the click its release sends
    // changes nothing. The press's own gesture holds every step.
    if (! toggle.isMouseButtonDown())
        return;

    // The move starts from the hub's position. With two buttons and 3 diodes at position 2, up
    // gives 2 again and rewrites the same value.
    const auto p = move (currentPosition(), darkDiodes.size());
    placeLightDiode (p);
    params.setParamValue (this, paramId, SwitchPositions::valueAt (paramId, p));
}

float Tessel_Button::flippedValue() const
{
    // Rounds before flipping: 0.4 flips to 1, and 0.6 flips to 0.
    return juce::roundToInt (params.getParamValue (paramId)) != 0 ? 0.0f : 1.0f;
}

int Tessel_Button::bandMask() const
{
    // The band mask depends on whether the channels are linked.
    return ControlMasks::bandMask (paramId, ControlMasks::isLinked (params));
}

void Tessel_Button::setDiodeLabelsText (const juce::StringArray& texts)
{
    for (int i = 0; i < texts.size(); ++i)
    {
        auto* label = diodeLabels.add (new DiodeLabel());
        label->setColour (juce::Label::textColourId, GuiTheme::labelColour);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setText (texts[i], juce::dontSendNotification);
        label->addMouseListener (this, false);
        // Label i selects position i, just like its diode.
        label->onClick = [this, i] { select (i); };
    }
}

void Tessel_Button::mouseEnter (const juce::MouseEvent& e)
{
    Zr_ComponentWithHint<juce::Component>::mouseEnter (e);
    // Hover writes this switch's band mask to mouseOverFilter so the band shows as hovered.
    params.setNonAutomatableParamValue (nullptr, mouseOverFilter, bandMask());
}

void Tessel_Button::mouseExit (const juce::MouseEvent& e)
{
    Zr_ComponentWithHint<juce::Component>::mouseExit (e);

    // Moving onto one of the switch's own parts keeps the band lit.
    const auto p = e.getEventRelativeTo (this).getPosition();

    // The exit point is in this switch's coordinates; only a point outside its bounds clears the
    // hover mask.
    if (! getLocalBounds().contains (p))
        params.setNonAutomatableParamValue (nullptr, mouseOverFilter, (int) noFilterHandle);
}

void Tessel_Button::mouseDown (const juce::MouseEvent&)
{
    // A press on any part marks the band as being dragged.
    params.setNonAutomatableParamValue (nullptr, mouseDragFilter, bandMask());
}

void Tessel_Button::lookAndFeelChanged()
{
    // Passes the look on so the push buttons draw with it.
    for (auto* toggle : toggleButtons)
        toggle->setLookAndFeel (&getLookAndFeel());
}

void Tessel_Button::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto s = (float) height / designHeight;

    // b, the push-button size, is 19.5 design units; the look renders its button images for it.
    const auto b = halfEven (19.5f * s);

    if (auto* look = dynamic_cast<Tessel_LAF*> (&getLookAndFeel()))
        look->buttonSizeUpdated (b);

    if (toggleButtons.size() == 2)
    {
        // Two buttons sit g apart, centred about the middle and resting on the bottom edge.
        const auto g = halfEven (33.0f * s);
        toggleButtons[0]->setSize (b, b);
        toggleButtons[0]->setCentrePosition ((width - g) / 2, height - b / 2);
        toggleButtons[1]->setSize (b, b);
        toggleButtons[1]->setCentrePosition ((width + g) / 2, height - b / 2);
    }
    else if (toggleButtons.size() == 1)
    {
        toggleButtons[0]->setBounds ((width - b) / 2, height - b, b, b);
    }

    const auto d = halfEven (15.0f * s);
    // Diode centres sit half a diode below the top, so the diodes touch the top edge.
    const auto centreY = up (d * 0.5f);
    lightDiode.setSize (d, d);

    const auto n = darkDiodes.size();
    // The first diode's inset depends on the count: 6.6 design units for 3 diodes, 8.5 for 4, 14
    // otherwise, plus 3.75. Each next diode is 20.4 units further right.
    const auto f = n == 3 ? 6.6f : n == 4 ? 8.5f
                                          : 14.0f;
    const auto stepX = up (20.4f * s);
    const auto x0 = up (f * s) + up (3.75f * s);
    const auto diodeCentreX = [&] (int k) { return n == 1 ? width / 2 : x0 + k * stepX; };

    for (int k = 0; k < n; ++k)
    {
        darkDiodes[k]->setSize (d, d);
        darkDiodes[k]->setCentrePosition (diodeCentreX (k), centreY);
    }

    if (n == 1)
    {
        lightDiode.setCentrePosition (width / 2, centreY);
    }
    else if (const auto p = currentPosition(); juce::isPositiveAndBelow (p, n))
    {
        lightDiode.setCentrePosition (centreOf (*darkDiodes[p]));
    }

    const auto font = labelFont.withHeight (10.38f * s);

    for (int k = 0; k < std::min (n, diodeLabels.size()); ++k)
    {
        auto* label = diodeLabels[k];
        label->setSize (towardZero (30.0f * s), halfAway (12.75f * s));
        // Labels are placed in the parent's coordinates, one label height above the diode centre,
        // since the owner adds them beside the switch.
        label->setCentrePosition (getX() + diodeCentreX (k), getY() + centreY - label->getHeight());
        label->setFont (font);
    }

    buttonLabel.setSize (halfEven (43.25f * s), halfEven (10.75f * s));
    // The button's title sits below the switch, 1.5 design units under its bottom edge.
    buttonLabel.setCentrePosition (getX() + width / 2, getY() + height + halfEven (1.5f * s) + buttonLabel.getHeight() / 2);
    buttonLabel.setFont (font);
}

void Tessel_Button::paramValueChanged (int id, float value)
{
    // A hub change only moves the lit diode; nothing is written back.
    if (id == paramId)
        placeLightDiode (TesselParamsManager::getIdFromChoiceValue (id, value));
}
