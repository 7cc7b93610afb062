// The whole plug-in window in named states, each at the scales a user picks
// most: the default stereo window, both panels linked and unlinked, a mono
// window (also after a state saved by a double-panel window was loaded into
// it), the hint bar with a hovered knob's text, the analyser area at each
// of its heights and the snapshots bar open; at scale 1 only, every part of
// the window shown at once (1332 x 944) and the analyser settings window
// opened over the window.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/analyser/settings/Tessel_FFT_SettingsWindow.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

#include <map>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

struct WindowState
{
    const char* name;
    std::map<int, juce::var> settings;
    float channelLinked = 0.0f;
    bool mono = false;
    bool hoverLoBoost = false;
    // Written once the window is open, as a loaded preset or host state does.
    std::map<int, juce::var> afterOpening {};
};

const WindowState states[] {
    { "stereo", {} },
    { "double-linked", { { doubleWindow, true } }, 1.0f },
    { "double-unlinked-ch2", { { doubleWindow, true }, { selectedChannel, 1 } } },
    { "mono", {}, 0.0f, true },
    { "mono-double-state-loaded", {}, 0.0f, true, false, { { doubleWindow, true }, { hintsVisible, true } } },
    { "hints-hovered-knob", { { hintsVisible, true } }, 0.0f, false, true },
    { "analyser-height0", { { analyserOnOff, true }, { analyserHeight, 0 } } },
    { "analyser-height1", { { analyserOnOff, true }, { analyserHeight, 1 } } },
    { "analyser-height2", { { analyserOnOff, true }, { analyserHeight, 2 } } },
    { "snapshots-open", { { snapshotVisible, true } } },
};

const float scales[] { 0.75f, 1.0f, 2.0f };

// The analyser settings window is centred over the window but kept on the
// screen, so at larger scales its place would depend on the display.
const WindowState atScaleOne[] {
    { "every-part-shown",
      { { doubleWindow, true }, { snapshotVisible, true }, { analyserOnOff, true }, { analyserHeight, 2 }, { hintsVisible, true } },
      1.0f },
    { "analyser-settings-open",
      { { analyserOnOff, true }, { analyserHeight, 0 } },
      0.0f,
      false,
      false,
      { { analyserSettingsWindowOpen, true } } },
};

// Windows the editor opened float above it, where it placed them; the
// system draws their title bars.
void drawOpenedWindows (juce::Image& image, const juce::Component& editor)
{
    juce::Graphics g (image);
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Tessel_FFT_SettingsWindow*> (desktop.getComponent (i)))
            g.drawImageAt (window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f),
                           window->getScreenX() - editor.getScreenX(), window->getScreenY() - editor.getScreenY());
}

juce::Image render (const WindowState& state, float scale)
{
    const auto fresh = tessel::gallery::freshInstance();
    auto& instance = *fresh;
    auto& hub = instance.paramsManager;

    hub.setNonAutomatableParamValue (nullptr, processorBusCount, state.mono ? 1 : 2);
    hub.setParamValue (nullptr, channelLinked, state.channelLinked);

    for (const auto& [id, value] : state.settings)
        hub.setNonAutomatableParamValue (nullptr, id, value);

    hub.setNonAutomatableParamValue (nullptr, scaleFactor, (double) scale);

    juce::Image image;
    {
        TesselAudioProcessorEditor editor (instance, hub);

        for (const auto& [id, value] : state.afterOpening)
            hub.setNonAutomatableParamValue (nullptr, id, value);

        if (state.hoverLoBoost)
        {
            auto& knob = editor.getFirstPanel().getKnob (MainView::loBoostKnob);
            const juce::Point<float> centre { 100.0f, 100.0f };
            knob.mouseEnter ({ juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false });
        }

        image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        drawOpenedWindows (image, editor);
    }

    return image;
}

struct Registrations
{
    Registrations()
    {
        for (const auto& state : states)
            for (auto scale : scales)
                add (state, scale);

        for (const auto& state : atScaleOne)
            add (state, 1.0f);
    }

    void add (const WindowState& state, float scale)
    {
        pages.emplace_back ("window-" + juce::String (state.name) + "-" + juce::String (scale),
                            [&state, scale] { return render (state, scale); });
    }

    std::vector<tessel::gallery::PageRegistration> pages;
};

const Registrations registrations;
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
