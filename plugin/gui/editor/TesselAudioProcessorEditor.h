#pragma once

#include "HintBar.h"
#include "KnobModifiers.h"
#include "MainView.h"
#include "WindowLayout.h"

class TesselPluginInstance;
class TesselParamsManager;

// The plug-in window. It owns every part as a plain member, builds them in a
// fixed order, sizes and scales the window from SCALE FACTOR and the parts
// shown, and follows the hub: the window keeps no state of its own.
//
// The menu bar, the snapshots bar and the chart view stand here as empty
// places with their final bounds and visibility rules until their own parts
// fill them; the window is not handed to hosts before then.
class TesselAudioProcessorEditor : public juce::ZrPluginEditor,
                                   public juce::ZrParamsManager::NonAutomatableParamListener,
                                   public juce::ZrParamsManager::AutomatableParamListener
{
public:
    TesselAudioProcessorEditor (TesselPluginInstance& pluginInstance, TesselParamsManager& params);
    ~TesselAudioProcessorEditor() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex (juce::Component& component) override;

    void nonAutomatableParamValueChanged (int id, juce::var value) override;
    using juce::ZrParamsManager::AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;

    // Sizes the window for the parts shown at the scale (halves rounded to
    // even) and, when the combination changed, the grip's limits.
    void calculatePluginHeightAndResizeIt (bool doubleWindow, bool snapshotsBarShown, bool analyserOn,
                                           int analyserHeight, bool hintsVisible, float scale);

    // Arranges the window for one or two channel panels.
    void openDoublePanel (bool open, bool animate);
    void updatePanelsGrayOut();
    void updatePanelsVisibility();

    // What the resize grip was last given, and for which combination.
    const TesselWindowLayout::GripLimits& getGripLimits() const noexcept { return gripLimits; }
    int getLayoutKey() const noexcept                     { return layoutKey; }
    KnobModifiers getKnobModifiers() const noexcept       { return knobModifiers; }

    // The editor-local setting that holds the window scale.
    static constexpr int scaleEditorParam = 0;

    // The parts, for the host glue and for checks of the layout.
    MainView& getFirstPanel() noexcept                    { return firstPanel; }
    MainView& getSecondPanel() noexcept                   { return secondPanel; }
    juce::Component& getMenuBar() noexcept                { return menuBar; }
    juce::Component& getSnapshotsBar() noexcept           { return snapshotsBar; }
    juce::Component& getChartView() noexcept              { return chartView; }
    HintBar& getHintBar() noexcept                        { return hintBar; }

private:
    TesselWindowLayout::Parts partsShown() const;
    float readScale() const;
    bool readBool (int settingId) const;
    int readInt (int settingId) const;

    // Runs whenever the snapshots bar opens or closes (and as a slide starts
    // opening or ends closing): the window and the panels below follow it.
    void snapshotsBarStateChanged (bool shown);
    void bringSelectedPanelToFront();
    void enterStereo();
    void enterMono();

    TesselPluginInstance& pluginInstance;
    TesselParamsManager& params;

    juce::Component menuBar;
    juce::Component snapshotsBar;
    MainView firstPanel;
    MainView secondPanel;
    juce::Component chartView;
    HintBar hintBar;

    // Which combination of parts the grip's limits were set for; 0 until the
    // first layout, so that it always sets them.
    int layoutKey = 0;
    TesselWindowLayout::GripLimits gripLimits {};
    // The last CONNECTED DEV CHANNEL heard in mono; -1 while no unit is.
    int connectedChannel = -1;
    KnobModifiers knobModifiers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselAudioProcessorEditor)
};
