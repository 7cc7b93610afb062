#pragma once

#include "Tessel_FftSettingsComponent.h"

#include <functional>

// The analyser settings panel in a small window of its own that floats above
// the plug-in window. Its close button and Escape run onCloseButtonClick and
// then delete the window. Message thread only.
class Tessel_FFT_SettingsWindow : public juce::DocumentWindow
{
public:
    explicit Tessel_FFT_SettingsWindow (TesselParamsManager& params);
    ~Tessel_FFT_SettingsWindow() override;

    bool keyPressed (const juce::KeyPress&) override;
    void closeButtonPressed() override;

    // Builds a window, gives its knobs the editor's modifier sets (RESOLUTION
    // always has Shift as its fine mode), centres it over `editor` and shows
    // it. The window owns itself until it is closed or deleted.
    static Tessel_FFT_SettingsWindow* openOver (juce::Component& editor, TesselParamsManager& params,
                                                int knobResetModifiers, int knobFineModifiers,
                                                std::function<void()> onClose);

    std::function<void()> onCloseButtonClick = [] {};
    Tessel_FftSettingsComponent panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FFT_SettingsWindow)
};
