#pragma once

#include <core/ParamsManager.h>

#include "HeldGesture.h"
#include "SliderValueTextBox.h"
#include "Tessel_EncoderLabel.h"

#include <atomic>
#include <memory>

// The rotary knob of one host parameter (LO BOOST, LO CUT, HI BOOST CURVE,
// HI BOOST, HI CUT or GAIN of one channel). A vertical drag moves the whole
// range in 500 pixels (2000 with shift), command-click sets the default, the
// wheel steps, a held press auditions the knob's band, and a value box under
// it shows the value while the knob or its band is hovered and takes typed
// values on double-click. Every write goes to the hub inside a change
// gesture; the knob follows the hub silently. Message thread only.
class Tessel_Encoder : public juce::ZrSlider,
                       public juce::ZrParamsManager::AutomatableParamListener,
                       public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    // Holds a press for 200 ms, then has the knob's band heard on its channel
    // (both while linked) when AUDITING OPTION is on.
    struct AuditionStruct : public juce::Timer
    {
        AuditionStruct (TesselParamsManager& hub, int paramId, int auditionId);
        void timerCallback() override;
        // The release: no band is heard on either channel.
        void end();

        TesselParamsManager& params;
        const int paramId;
        const int auditionId;
        bool heard = false;
    };

    Tessel_Encoder (TesselParamsManager& params, int paramId);
    ~Tessel_Encoder() override;

    // Gives the knob a band to audition while held (AuditionFilterId).
    void addAudition (int auditionId);

    // The title, one word per row of the label; the component keeps no name.
    void setName (const juce::String& name) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void lookAndFeelChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    AuditionStruct* getAudition() const noexcept { return audition.get(); }

    juce::Time lastWheelTime;
    Tessel_EncoderLabel label;
    SliderValueTextBox valueBox;
    TesselParamsManager& params;
    const int paramId;
    int knobSlot = -1;
    int defaultClickModifiers = juce::ModifierKeys::commandModifier;
    int fineDragModifiers = juce::ModifierKeys::shiftModifier;

private:
    void reAnchor();
    void writeHoverSettings (bool entering);
    juce::String textForValue (double value) const;
    double valueForText (const juce::String& text) const;

    bool ignoreDrag = false;
    // Open from the press (or a wheel step) to its end.
    HeldGesture dragGesture { params, this, paramId };
    bool fineAnchored = false;
    std::atomic<float> dragStartValue { 0.0f };
    std::atomic<float> dragStartY { 0.0f };
    std::atomic<float> lastDragY { 0.0f };
    std::unique_ptr<AuditionStruct> audition;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_Encoder)
};
