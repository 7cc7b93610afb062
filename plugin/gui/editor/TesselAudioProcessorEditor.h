#pragma once

#include "HintBar.h"
#include "KnobModifiers.h"
#include "MainView.h"
#include "MenuBar.h"
#include <gui/analyser/view/TesselChartView.h>
#include "WindowLayout.h"
#include <gui/widgets/ZR_MyResizableCornerComponent.h>

class TesselPluginInstance;
class TesselParamsManager;

// The plug-in window. It owns every part as a plain member, builds them in a
// fixed order, sizes and scales the window from SCALE FACTOR and the parts
// shown, and follows the hub: the window keeps no state of its own.
//
class TesselAudioProcessorEditor : public juce::ZrPluginEditor,
                                   public juce::ZrParamsManager::NonAutomatableParamListener,
                                   public juce::ZrParamsManager::AutomatableParamListener,
                                   public juce::Timer,
                                   public juce::ActionListener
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

    // The second panel's slide: the wait before it opens and the shrink after
    // it closes (one-shot), and the animator's start and end messages.
    void timerCallback() override;
    void actionListenerCallback (const juce::String& message) override;

    // Sizes the window for the parts shown at the scale (halves rounded to
    // even) and, when the combination changed, the grip's limits.
    void calculatePluginHeightAndResizeIt (bool doubleWindow, bool snapshotsBarShown, bool analyserOn,
                                           int analyserHeight, bool hintsVisible, float scale);

    // Arranges the window for one or two channel panels: at once, or (from
    // the double-panel button) with the second panel sliding out from under
    // the first or back.
    void openDoublePanel (bool open, bool animate);
    void updatePanelsGrayOut();
    void updatePanelsVisibility();

    // What the resize grip was last given, and for which combination.
    const TesselWindowLayout::GripLimits& getGripLimits() const noexcept { return gripLimits; }
    int getLayoutKey() const noexcept { return layoutKey; }
    KnobModifiers getKnobModifiers() const noexcept { return knobModifiers; }

    // The editor-local setting that holds the window scale.
    static constexpr int scaleEditorParam = 0;

    // Each step of the second panel's slide sequence.
    static constexpr int slideMs = 250;

    // The parts, for the host glue and for checks of the layout.
    MainView& getFirstPanel() noexcept { return firstPanel; }
    MainView& getSecondPanel() noexcept { return secondPanel; }
    MenuBar& getMenuBar() noexcept { return menuBar; }
    juce::ZrSnapshotsAnimated& getSnapshotsBar() noexcept { return snapshotsBar; }
    TesselChartView& getChartView() noexcept { return chartView; }
    HintBar& getHintBar() noexcept { return hintBar; }
    juce::ZrVBlankComponentAnimator& getAnimator() noexcept { return animator; }
    ZR_MyResizableCornerComponent& getResizeGrip() noexcept { return resizeGrip; }
    bool hasProxies() const noexcept { return menuBarProxy != nullptr || firstPanelProxy != nullptr; }

private:
    bool doublePanelShown() const;
    TesselWindowLayout::Parts partsShown() const;
    float readScale() const;
    int readAnalyserHeight() const;
    bool readBool (int settingId) const;
    int readInt (int settingId) const;

    // Runs whenever the snapshots bar opens or closes (and as a slide starts
    // opening or ends closing): the window and the panels below follow it.
    void snapshotsBarStateChanged();
    void snapshotSelected (int index);
    void toggleSnapshotsBar();
    void bringSelectedPanelToFront();
    void enterStereo();
    void enterMono();
    void deleteProxies();
    void slideSecondPanel (float alpha, int ms);

    TesselPluginInstance& pluginInstance;
    TesselParamsManager& params;

    Tessel_LAF lookAndFeel;
    MenuBar menuBar;
    juce::ZrSnapshotsAnimated snapshotsBar;
    MainView firstPanel;
    MainView secondPanel;
    TesselChartView chartView;
    HintBar hintBar;
    // Still pictures of the menu bar and the first panel while the second
    // panel slides under them; children of the editor, deleted through these.
    juce::WeakReference<juce::Component> menuBarProxy;
    juce::WeakReference<juce::Component> firstPanelProxy;
    juce::ZrVBlankComponentAnimator animator;
    ZR_MyResizableCornerComponent resizeGrip;

    // Which combination of parts the grip's limits were set for; 0 until the
    // first layout, so that it always sets them.
    int layoutKey = 0;
    TesselWindowLayout::GripLimits gripLimits {};
    // The last CONNECTED DEV CHANNEL heard in mono; -1 while no unit is.
    int connectedChannel = -1;
    KnobModifiers knobModifiers;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselAudioProcessorEditor)
};
