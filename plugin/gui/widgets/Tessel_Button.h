#pragma once

#include <core/ParamsManager.h>
#include "GuiTheme.h"

#include "ButtonDiode.h"
#include "DiodeLabel.h"
#include "HeldGesture.h"
#include "Tessel_ToggleButton.h"

// The diode switch of a host parameter with a few positions: one unlit diode
// per position, a lit diode on the current one, and one or two push buttons
// under them that step (held: 1 ms, then every 350 ms) or flip the value.
// The choice form serves LO Hz, HI BOOST KHz and HI CUT KHz; the bool form,
// with one diode, serves ENGAGE. Writes go to the hub inside gestures; the
// switch follows the hub. Message thread only.
class Tessel_Button : public juce::Zr_ComponentWithHint<juce::Component>,
                      public juce::ZrParamsManager::AutomatableParamListener
{
public:
    Tessel_Button (TesselParamsManager& params, int paramId, const size_t& numToggleButtons, const size_t& numDiodes);
    Tessel_Button (TesselParamsManager& params, int paramId);
    ~Tessel_Button() override;

    // One label over each diode, in position order; the owner adds them.
    void setDiodeLabelsText (const juce::StringArray& texts);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void resized() override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;

    TesselParamsManager& params;
    const int paramId;
    juce::Label buttonLabel;
    juce::OwnedArray<Tessel_ToggleButton> toggleButtons;
    juce::OwnedArray<DiodeLabel> diodeLabels;
    juce::OwnedArray<ButtonDarkDiode> darkDiodes;
    ButtonLightDiode lightDiode;

private:
    Tessel_Button (TesselParamsManager& params, int paramId, size_t numToggleButtons, size_t numDiodes, bool boolForm);

    void placeLightDiode (int position);
    int currentPosition() const;
    void select (int position);
    void step (int (*move) (int, int), Tessel_ToggleButton& toggle);
    float flippedValue() const;
    int bandMask() const;

    juce::Font labelFont;
    // Open while a push button is held.
    HeldGesture pressGesture { params, this, paramId };
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_Button)
};
