/*
 * Hosts the analyser settings panel in a floating window that owns itself. openOver creates the
 * window with new, copies the editor's reset and fine modifier sets onto the four knobs, sizes the
 * window from the stored scale factor and shows it. The window then lives until closeButtonPressed
 * runs the close callback and deletes it. That call comes from the close button or from a bare
 * Escape. The panel is a member shown as non-owned content, so the destructor detaches it before
 * the base class tears down.
 */
#include "Tessel_FFT_SettingsWindow.h"

#include <gui/widgets/WidgetRounding.h>

namespace
{
const juce::Colour windowBackground { 0xFF36383D };
} // namespace

Tessel_FFT_SettingsWindow::Tessel_FFT_SettingsWindow (TesselParamsManager& params)
    : juce::DocumentWindow ("ZR Tessel Analyser Settings", windowBackground, juce::DocumentWindow::closeButton,
                            true),
      panel (params)
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    // Non-owned because the panel is a member and the window must not delete it; true sizes the
    // window to fit the panel.
    setContentNonOwned (&panel, true);
    setAlwaysOnTop (true);
}

Tessel_FFT_SettingsWindow::~Tessel_FFT_SettingsWindow()
{
    // The panel is a member and goes before the window base: let go of it
    // first so the base never lays out or repaints a destroyed panel.
    clearContentComponent();
}

bool Tessel_FFT_SettingsWindow::keyPressed (const juce::KeyPress& key)
{
    constexpr int anyModifier = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                                | juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier;

    // Only a bare Escape closes the window; Escape with Shift, Ctrl, Alt or Command returns false
    // so other handlers still see the key.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && (key.getModifiers().getRawFlags() & anyModifier) == 0)
    {
        closeButtonPressed();
        return true;
    }

    return false;
}

void Tessel_FFT_SettingsWindow::closeButtonPressed()
{
    if (onCloseButtonClick)
        onCloseButtonClick();

    // After this no member may be touched, so every caller must return at once, as keyPressed
    // does.
    delete this;
}

Tessel_FFT_SettingsWindow* Tessel_FFT_SettingsWindow::openOver (juce::Component& editor, TesselParamsManager& params,
                                                                int knobResetModifiers, int knobFineModifiers,
                                                                std::function<void()> onClose)
{
    const auto scale = (float) (double) params.getNonAutomatableParamValue (ParamData::scaleFactor);
    auto* window = new Tessel_FFT_SettingsWindow (params);
    window->onCloseButtonClick = std::move (onClose);

    auto& panel = window->panel;

    for (auto* knob : { &panel.resolutionSlider, &panel.speedSlider, &panel.slopeSlider, &panel.zoomSlider })
    {
        knob->resetModifiers = knobResetModifiers;
        knob->fineModifiers = knobFineModifiers;
    }

    // Set after the loop so RESOLUTION's fine mode stays Shift whatever the editor passed.
    panel.resolutionSlider.fineModifiers = juce::ModifierKeys::shiftModifier;

    // The 720 by 200 design size is multiplied by the scale and rounded half to even, so at scale
    // 1.5 the window is centred as 1080 by 300.
    window->centreAroundComponent (&editor, WidgetRounding::halfEven (720.0f * scale),
                                   WidgetRounding::halfEven (200.0f * scale));
    window->setVisible (true);
    window->setAlwaysOnTop (true);
    return window;
}
