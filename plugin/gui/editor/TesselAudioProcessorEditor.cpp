#include "TesselAudioProcessorEditor.h"

#include "ChannelPanelTexture.h"
#include "DoublePanelMode.h"
#include <core/Main.h>

namespace
{
namespace Layout = TesselWindowLayout;
using namespace ParamData;

constexpr auto notify = juce::ZrParamsManager::notifyOnRegistration;

const juce::Colour chartSeparatorColour { 0x40ffffff };

// Settings the editor follows in every mode, in the order it registers.
constexpr int alwaysFollowedSettings[] { scaleFactor, analyserOnOff, analyserHeight,
                                         snapshotVisible, selectedChannel, hintsVisible };
} // namespace

TesselAudioProcessorEditor::TesselAudioProcessorEditor (TesselPluginInstance& pluginInstanceIn, TesselParamsManager& paramsIn)
    : juce::ZrPluginEditor (pluginInstanceIn),
      pluginInstance (pluginInstanceIn),
      params (paramsIn),
      menuBar (*this, pluginInstanceIn, paramsIn, lookAndFeel),
      firstPanel (paramsIn, lookAndFeel, channel1),
      secondPanel (paramsIn, lookAndFeel, channel2),
      chartView (paramsIn, pluginInstanceIn.fftProcessor),
      hintBar (paramsIn),
      resizeGrip (this, paramsIn)
{
    // Started at the stored scale, not 1: in stereo the first layout comes
    // before the SCALE FACTOR delivery, and the hint bar sizes its text from
    // this record then; a later delivery of the same size lays nothing out.
    setScaleEditorParamId (addEditorParam ((double) readScale()));
    jassert (getScaleEditorParamId() == scaleEditorParam);

    // The panels' texture and the widgets' images outlive one window, so
    // reopening the window in the same session does not draw them again.
    if (! juce::ImageCache::getFromHashCode (ChannelPanelTexture::cacheHashCode).isValid())
        juce::ImageCache::setCacheTimeout (ChannelPanelTexture::cacheTimeoutMs);

    knobModifiers = KnobModifiers::forWrapper (pluginInstance.wrapperType);

    addChildComponent (snapshotsBar);
    snapshotsBar.onStateChanged = [this] { snapshotsBarStateChanged(); };
    snapshotsBar.getSnapshots().onSnapshotSelected = [this] (int index) { snapshotSelected (index); };
    snapshotsBar.addMouseListener (this, true);
    addChildComponent (chartView);
    chartView.addMouseListener (this, true);

    menuBar.onSnapshotLabelClick = [this] { toggleSnapshotsBar(); };
    menuBar.knobResetModifiers = knobModifiers.reset;
    menuBar.knobFineModifiers = knobModifiers.fine;
    secondPanel.setKnobModifiers (knobModifiers);
    firstPanel.setKnobModifiers (knobModifiers);

    for (auto* part : std::initializer_list<juce::Component*> { &menuBar, &secondPanel, &firstPanel, &resizeGrip })
    {
        part->setAlwaysOnTop (true);
        addAndMakeVisible (*part);
        part->addMouseListener (this, true);
    }

    // The strip counts as the window's own background: it takes no mouse
    // events, so they reach the editor beneath it.
    hintBar.setAlwaysOnTop (true);
    hintBar.setInterceptsMouseClicks (false, false);
    addChildComponent (hintBar);

    menuBar.setBounds (0, 0, Layout::designWidth, Layout::menuBarHeight);
    snapshotsBar.setBounds (0, Layout::menuBarHeight, Layout::designWidth, Layout::snapshotsBarHeight);
    firstPanel.setBounds (0, Layout::menuBarHeight, Layout::designWidth, Layout::panelHeight);
    secondPanel.setBounds (0, Layout::menuBarHeight, Layout::designWidth, Layout::panelHeight);

    // The first size comes from these deliveries: DOUBLE WINDOW (inside the
    // stereo branch of the bus count) or SCALE FACTOR in mono.
    subscriptions.addNonAutomatableParamListener (this, processorBusCount, notify);
    subscriptions.addParamListener (this, snapshot, notify);

    for (auto id : alwaysFollowedSettings)
        subscriptions.addNonAutomatableParamListener (this, id, notify);

    animator.addActionListener (this);

    // The grip resizes the window; the host may not.
    setResizable (false, false);
}

TesselAudioProcessorEditor::~TesselAudioProcessorEditor()
{
    // A slide still running ends here, without a message.
    animator.removeActionListener (this);
    animator.cancelAllAnimations();
    stopTimer();
    deleteProxies();

    params.setNonAutomatableParamValue (nullptr, mouseOverEditor, false);
}

//==============================================================================
bool TesselAudioProcessorEditor::readBool (int settingId) const
{
    return (bool) params.getNonAutomatableParamValue (settingId);
}

int TesselAudioProcessorEditor::readInt (int settingId) const
{
    return (int) params.getNonAutomatableParamValue (settingId);
}

float TesselAudioProcessorEditor::readScale() const
{
    return Layout::scaleFromSetting (params.getNonAutomatableParamValue (scaleFactor));
}

int TesselAudioProcessorEditor::readAnalyserHeight() const
{
    return Layout::analyserHeightFromSetting (params.getNonAutomatableParamValue (analyserHeight));
}

bool TesselAudioProcessorEditor::doublePanelShown() const
{
    return DoublePanelMode::shown (params);
}

Layout::Parts TesselAudioProcessorEditor::partsShown() const
{
    return { doublePanelShown(), readBool (snapshotVisible), readBool (analyserOnOff),
             readAnalyserHeight(), readBool (hintsVisible) };
}

//==============================================================================
void TesselAudioProcessorEditor::calculatePluginHeightAndResizeIt (bool doubleWindowShown, bool snapshotsBarShown,
                                                                   bool analyserOn, int analyserHeightId,
                                                                   bool hintsShown, float scale)
{
    const Layout::Parts parts { doubleWindowShown, snapshotsBarShown, analyserOn, analyserHeightId, hintsShown };
    const auto height = Layout::heightAtScale1 (parts);
    const auto key = Layout::layoutKey (parts);

    if (key != layoutKey)
    {
        layoutKey = key;
        gripLimits = Layout::gripLimits (height);
        resizeGrip.setFixedAspectRatio (gripLimits.aspectRatio);
        resizeGrip.setSizeAndLimits (gripLimits.width, gripLimits.height, gripLimits.minWidth,
                                     gripLimits.minHeight, gripLimits.maxWidth, gripLimits.maxHeight);
    }

    // Both sides are compared: a width left behind while only the height
    // matched would clip the panels or leave a black strip.
    if (const auto size = Layout::windowSize (height, scale))
        if (getWidth() != size->x || getHeight() != size->y)
            setBounds (getX(), getY(), size->x, size->y);
}

void TesselAudioProcessorEditor::resized()
{
    const auto scale = readScale();
    const juce::Point<int> window { getWidth(), getHeight() };

    resizeGrip.setBounds (Layout::gripBounds (window, scale));
    chartView.setBounds (Layout::chartViewBounds (window, scale, readAnalyserHeight(),
                                                  doublePanelShown(), readBool (snapshotVisible)));
    hintBar.setBounds (Layout::hintBarBounds (window, scale));
}

void TesselAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    if (chartView.isVisible())
    {
        g.setColour (chartSeparatorColour);
        g.fillRect (0, chartView.getY() - 1, getWidth(), 1);
    }
}

//==============================================================================
void TesselAudioProcessorEditor::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case processorBusCount:
            if ((int) value == 2)
                enterStereo();
            else
                enterMono();
            break;

        case scaleFactor:
        {
            const auto scale = Layout::scaleFromSetting (value);
            // First, so that the hint bar's layout during the resize reads it.
            setEditorParamValue (nullptr, scaleEditorParam, (double) scale);
            const auto parts = partsShown();
            calculatePluginHeightAndResizeIt (parts.doubleWindow, parts.snapshotsBarShown, parts.analyserOn,
                                              parts.analyserHeight, parts.hintsVisible, scale);

            const auto transform = juce::AffineTransform::scale (0.5f * scale);
            for (auto* part : std::initializer_list<juce::Component*> { &menuBar, &snapshotsBar, &firstPanel, &secondPanel })
                part->setTransform (transform);
            break;
        }

        case snapshotVisible:
            // A change from anywhere but the menu bar's label opens or closes
            // the bar at once; its state callback lays the window out.
            snapshotsBar.setShouldBeOpened ((bool) value, false);
            break;

        case analyserOnOff:
        case hintsVisible:
        {
            auto parts = partsShown();
            (id == analyserOnOff ? parts.analyserOn : parts.hintsVisible) = (bool) value;
            calculatePluginHeightAndResizeIt (parts.doubleWindow, parts.snapshotsBarShown, parts.analyserOn,
                                              parts.analyserHeight, parts.hintsVisible, readScale());
            bringSelectedPanelToFront();
            (id == analyserOnOff ? static_cast<juce::Component&> (chartView) : hintBar).setVisible ((bool) value);
            break;
        }

        case analyserHeight:
        {
            const auto parts = partsShown();
            calculatePluginHeightAndResizeIt (parts.doubleWindow, parts.snapshotsBarShown, parts.analyserOn,
                                              Layout::analyserHeightFromSetting (value), parts.hintsVisible, readScale());
            break;
        }

        case selectedChannel:
            if (readInt (processorBusCount) >= 2)
            {
                if (juce::roundToInt (params.getParamValue (channelLinked)) == 0)
                {
                    updatePanelsVisibility();
                    updatePanelsGrayOut();
                }

                bringSelectedPanelToFront();
            }
            else if (readBool (isConnected))
            {
                firstPanel.overlay.setVisible ((int) value != readInt (connectedDevChannel));

                if (firstPanel.overlay.isVisible())
                    firstPanel.overlay.toFront (false);
            }
            else
            {
                firstPanel.overlay.setVisible (false);
            }
            break;

        case doubleWindow:
            openDoublePanel ((bool) value, false);
            break;

        case isConnected:
            if (! (bool) value)
            {
                connectedChannel = -1;
                firstPanel.overlay.setVisible (false);
            }
            else
            {
                firstPanel.overlay.setVisible (readInt (selectedChannel) != connectedChannel);

                if (firstPanel.overlay.isVisible())
                    firstPanel.overlay.toFront (false);
            }
            break;

        case connectedDevChannel:
            connectedChannel = (int) value;
            break;

        default:
            break;
    }
}

void TesselAudioProcessorEditor::paramValueChanged (int id, float value)
{
    if (id == snapshot)
    {
        // The grid's radio group turns the other buttons off.
        const auto index = juce::jlimit (0, juce::ZrSnapshots::numButtons - 1, (int) value);
        snapshotsBar.getSnapshots().getButton (index).setToggleState (true, juce::dontSendNotification);
        return;
    }

    if (id == channelLinked)
    {
        updatePanelsGrayOut();
        updatePanelsVisibility();
    }
}

void TesselAudioProcessorEditor::enterStereo()
{
    subscriptions.addParamListener (this, channelLinked, notify);
    subscriptions.addNonAutomatableParamListener (this, doubleWindow, notify);
    subscriptions.removeNonAutomatableParamListener (this, isConnected);
    subscriptions.removeNonAutomatableParamListener (this, connectedDevChannel);
}

void TesselAudioProcessorEditor::enterMono()
{
    params.setNonAutomatableParamValue (nullptr, doubleWindow, false);
    params.setNonAutomatableParamValue (nullptr, selectedChannel, 0);

    // The hub unlinks a mono instance when its layout changes or a state
    // loads; a link a reset, a snapshot switch, undo or paste left on is
    // released here, the same way.
    params.releaseChannelLinkInMono (readInt (processorBusCount));

    // A mono window shows the first panel. Without this a window that was
    // showing the second channel alone would keep showing it.
    updatePanelsVisibility();

    subscriptions.removeParamListener (this, channelLinked);
    subscriptions.addNonAutomatableParamListener (this, isConnected, notify);
    subscriptions.addNonAutomatableParamListener (this, connectedDevChannel, notify);
    subscriptions.removeNonAutomatableParamListener (this, doubleWindow);
}

void TesselAudioProcessorEditor::bringSelectedPanelToFront()
{
    const auto selected = readInt (selectedChannel);

    if (selected == 0)
        firstPanel.toFront (true);
    else if (selected == 1)
        secondPanel.toFront (true);

    // The grip stays reachable over whichever panel came forward.
    resizeGrip.toFront (false);
}

void TesselAudioProcessorEditor::snapshotSelected (int index)
{
    params.applyValueAsGesture (snapshot, (float) index);
}

void TesselAudioProcessorEditor::toggleSnapshotsBar()
{
    const auto open = ! readBool (snapshotVisible);
    // Named as the source, so the editor's own reaction (which would open
    // the bar at once) does not run: the bar slides instead.
    params.setNonAutomatableParamValue (static_cast<juce::ZrParamsManager::NonAutomatableParamListener*> (this),
                                        snapshotVisible, open);
    snapshotsBar.setShouldBeOpened (open, true);
}

void TesselAudioProcessorEditor::snapshotsBarStateChanged()
{
    // While it opens, closes or is open the bar takes its room.
    const auto shown = snapshotsBar.getState() != juce::ZrSnapshotsAnimated::closed;
    snapshotsBar.setVisible (shown);

    const auto parts = partsShown();
    calculatePluginHeightAndResizeIt (parts.doubleWindow, shown, parts.analyserOn,
                                      parts.analyserHeight, parts.hintsVisible, readScale());

    firstPanel.setTopLeftPosition (0, menuBar.getBottom() + (shown ? snapshotsBar.getHeight() : 0));
    secondPanel.setTopLeftPosition (0, Layout::secondPanelY (doublePanelShown(), readBool (snapshotVisible)));
}

//==============================================================================
void TesselAudioProcessorEditor::openDoublePanel (bool open, bool animate)
{
    const auto parts = partsShown();

    if (animate)
    {
        deleteProxies();
        menuBarProxy = new juce::ZrProxyComponent (menuBar);
        firstPanelProxy = new juce::ZrProxyComponent (firstPanel);

        // A press during a slide turns it round: the panel is back at once
        // where that slide began, and the new slide lasts as long as it ran.
        auto* running = animator.findTaskFor (&secondPanel);
        const auto ranMs = running != nullptr ? running->msElapsed : slideMs;

        if (running != nullptr)
            animator.cancelAllAnimations();

        if (open && running == nullptr)
        {
            calculatePluginHeightAndResizeIt (true, parts.snapshotsBarShown, parts.analyserOn,
                                              parts.analyserHeight, parts.hintsVisible, readScale());
            updatePanelsVisibility();
            updatePanelsGrayOut();
            startTimer (slideMs);
        }
        else
        {
            slideSecondPanel (1.0f, ranMs);
        }

        return;
    }

    // A restored state or a preset may change the mode while a slide runs:
    // the slide would leave the second panel outside the window.
    animator.cancelAllAnimations();
    stopTimer();
    deleteProxies();

    calculatePluginHeightAndResizeIt (open, parts.snapshotsBarShown, parts.analyserOn,
                                      parts.analyserHeight, parts.hintsVisible, readScale());

    firstPanel.setTopLeftPosition (0, menuBar.getBottom() + (parts.snapshotsBarShown ? snapshotsBar.getHeight() : 0));
    secondPanel.setTopLeftPosition (0, Layout::secondPanelY (doublePanelShown(), readBool (snapshotVisible)));

    updatePanelsVisibility();
    updatePanelsGrayOut();
}

void TesselAudioProcessorEditor::slideSecondPanel (float alpha, int ms)
{
    const juce::Rectangle<int> target { 0, Layout::secondPanelY (doublePanelShown(), readBool (snapshotVisible)),
                                        Layout::designWidth, Layout::panelHeight };
    animator.animateComponent (&secondPanel, target, alpha, juce::jmax (1, ms), true, 0.0, 0.0);
}

void TesselAudioProcessorEditor::deleteProxies()
{
    for (auto* proxy : { &menuBarProxy, &firstPanelProxy })
    {
        delete proxy->get();
        *proxy = nullptr;
    }
}

void TesselAudioProcessorEditor::timerCallback()
{
    stopTimer();

    if (doublePanelShown())
    {
        slideSecondPanel (secondPanel.getAlpha(), slideMs);
        return;
    }

    const auto parts = partsShown();
    calculatePluginHeightAndResizeIt (false, parts.snapshotsBarShown, parts.analyserOn,
                                      parts.analyserHeight, parts.hintsVisible, readScale());
    deleteProxies();
    updatePanelsVisibility();
    updatePanelsGrayOut();
}

void TesselAudioProcessorEditor::actionListenerCallback (const juce::String& message)
{
    using Animator = juce::ZrVBlankComponentAnimator;

    if (message.startsWith (Animator::animationStartMessage))
        return;

    const auto ended = message.startsWith (Animator::animationEndMessage)
                       || message.startsWith (Animator::animationCancelledMessage)
                       || message.startsWith (Animator::animationAllCancelledMessage);

    if (! ended)
        return;

    if (doublePanelShown())
        deleteProxies();
    else
        startTimer (slideMs);
}

void TesselAudioProcessorEditor::updatePanelsGrayOut()
{
    if (! doublePanelShown())
    {
        firstPanel.overlay.setVisible (false);
        secondPanel.overlay.setVisible (false);
        return;
    }

    const auto selected = readInt (selectedChannel);
    const auto linked = juce::roundToInt (params.getParamValue (channelLinked)) != 0;

    for (auto* panel : { &firstPanel, &secondPanel })
    {
        const auto greyed = selected != (int) panel->getChannel() && ! linked;
        panel->overlay.setVisible (greyed);

        if (greyed)
            panel->overlay.toFront (false);
    }
}

void TesselAudioProcessorEditor::updatePanelsVisibility()
{
    // While its picture stands in its place the first panel stays hidden;
    // deleting the picture shows it.
    const auto firstPanelCovered = firstPanelProxy != nullptr && firstPanelProxy->isVisible();

    if (doublePanelShown())
    {
        if (! firstPanelCovered)
            firstPanel.setVisible (true);

        secondPanel.setVisible (true);
        return;
    }

    const auto selected = readInt (selectedChannel);

    if (! firstPanelCovered)
        firstPanel.setVisible (selected == 0);

    secondPanel.setVisible (selected == 1);
}

//==============================================================================
void TesselAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    if (! readBool (mouseOverEditor))
        params.setNonAutomatableParamValue (nullptr, mouseOverEditor, true);
}

void TesselAudioProcessorEditor::mouseExit (const juce::MouseEvent& event)
{
    // Moving between parts of the window exits one part inside the window.
    const auto position = event.getEventRelativeTo (this).getPosition();

    if (getLocalBounds().contains (position))
        return;

    if (readBool (mouseOverEditor))
        params.setNonAutomatableParamValue (nullptr, mouseOverEditor, false);
}

void TesselAudioProcessorEditor::mouseDown (const juce::MouseEvent&)
{
    // A mono window edits the hardware channel that is connected.
    if (readInt (processorBusCount) == 1 && readBool (isConnected))
        params.setNonAutomatableParamValue (nullptr, selectedChannel, readInt (connectedDevChannel));
}

int TesselAudioProcessorEditor::getControlParameterIndex (juce::Component& component)
{
    if (&component == &snapshotsBar || snapshotsBar.isParentOf (&component))
        return snapshot;

    // Only the first panel's controls stand for a host parameter: its
    // switches with their diodes and step buttons, its knobs themselves
    // (not their titles or value boxes).
    for (int i = 0; i < MainView::numSwitches; ++i)
    {
        auto& sw = firstPanel.getSwitch ((MainView::Switch) i);

        if (&component == &sw || sw.isParentOf (&component))
            return sw.paramId;
    }

    for (int i = 0; i < MainView::numKnobs; ++i)
        if (auto& knob = firstPanel.getKnob ((MainView::Knob) i); &component == &knob)
            return knob.paramId;

    return -1;
}
