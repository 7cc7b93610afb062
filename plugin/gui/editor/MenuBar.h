#pragma once

#include "../widgets/Tessel_LAF.h"

class TesselAudioProcessorEditor;
class TesselPluginInstance;
class TesselParamsManager;

// The strip along the top of the window: presets, undo and redo, snapshots,
// copy, paste and reset, audition, channels, analyser, double panel and the
// unit's USB button.
class MenuBar : public juce::Component
{
public:
    MenuBar (TesselAudioProcessorEditor& editor, TesselPluginInstance& pluginInstance,
             TesselParamsManager& params, Tessel_LAF& lookAndFeel);
    ~MenuBar() override;

    void paint (juce::Graphics& g) override;

    // Runs when "Snapshot:" is clicked; the editor toggles the snapshots bar.
    std::function<void()> onSnapshotLabelClick;

    // The analyser knobs' modifier sets (juce::ModifierKeys flags), stored by
    // the editor and copied into the analyser settings window's knobs.
    int knobResetModifiers = juce::ModifierKeys::altModifier;
    int knobFineModifiers = juce::ModifierKeys::shiftModifier;

private:
    Tessel_LAF& lookAndFeel;
    TesselAudioProcessorEditor& editor;
    TesselPluginInstance& pluginInstance;
    TesselParamsManager& params;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBar)
};
