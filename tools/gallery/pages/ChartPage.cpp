// The whole EQ chart in named states, at 1332 x 394 (scale 1), 1998 x 591
// (scale 1.5) and 2664 x 788 (scale 2), over the window's background where
// the analyser would be.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/chart/ChartGeometry.h>
#include <gui/chart/ChartPanel.h>

#include <functional>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// One captioned chart state. apply runs on a fresh hub and a panel that is already sized, before
// the snapshot is taken.
struct State
{
    const char* name;
    std::function<void (TesselParamsManager&, ChartPanel&)> apply;
};

// Writes a non-automatable value with no writer attached.
void setting (TesselParamsManager& hub, int id, const juce::var& v) { hub.setNonAutomatableParamValue (nullptr, id, v); }

// Hovers a handle through the panel's own mouse handling. It walks from the graph root to the
// channel's part node, takes the centre of the handle's bounds, and sends a synthetic mouseMove
// there. The panel must already have its size, or those bounds would not match the drawn chart.
void hoverHandle (ChartPanel& panel, int channel, int handleId)
{
    auto* node = panel.getGraphRoot().getChannelSwitch()->getChannelNode (channel)->getPartNode (handleId);
    const auto at = node->getHandle()->getHandleBounds().getCentre();
    panel.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       &panel, &panel, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false));
}

// With the default writer of nullptr, channel 1 changes are not copied to channel 2 (see
// linkedBoosts). Passing a writer makes them copy.
void boosts (TesselParamsManager& hub, int channel, juce::ZrParamsManager::AutomatableParamListener* writer = nullptr)
{
    hub.setParamValue (writer, idFor (loHz, channel), 60.0f);
    hub.setParamValue (writer, idFor (loBoost, channel), 10.0f);
    hub.setParamValue (writer, idFor (hiBoostKHz, channel), 10000.0f);
    hub.setParamValue (writer, idFor (hiBoost, channel), 10.0f);
}

// Channel 1 turned as the window's knobs turn it: the channel linker follows
// only changes that come from a writer of their own, and copies them to
// channel 2 through messages.
void linkedBoosts (TesselParamsManager& hub)
{
    // Acts only as the writer identity. It stays alive until the posted copies have been
    // delivered.
    juce::ZrParamsManager::AutomatableParamListener windowKnobs;
    boosts (hub, 0, &windowKnobs);
    // Without this, channel 2 would still show its old values in the snapshot.
    tessel::gallery::deliverPostedMessages();
}

// Nine states, each drawn as one captioned row. They are applied in order, but each on its own
// fresh instance.
const State states[] {
    { "defaults", [] (auto&, auto&) {} },
    { "LO BOOST 10 at 60 Hz, HI BOOST 10 at 10 kHz", [] (auto& hub, auto&) { boosts (hub, 0); } },
    { "HI BOOST hovered", [] (auto& hub, auto& panel) { boosts (hub, 0); hoverHandle (panel, 0, leftHiBoost); } },
    { "LO BOOST dragged", [] (auto& hub, auto& panel) { boosts (hub, 0); hoverHandle (panel, 0, leftLoBoost); setting (hub, mouseDragFilter, (int) leftLoBoost); } },
    { "HI BOOST auditioned", [] (auto& hub, auto&) { boosts (hub, 0); setting (hub, auditingOption, true); setting (hub, filterAuditionLeft, (int) auditionHiBoost); } },
    { "channel 2, linked", [] (auto& hub, auto&) { linkedBoosts (hub); setting (hub, selectedChannel, 1); } },
    { "channel 2, HI BOOST hovered", [] (auto& hub, auto& panel) { boosts (hub, 1); setting (hub, selectedChannel, 1); hoverHandle (panel, 1, rightHiBoost); } },
    { "channel 2, unlinked", [] (auto& hub, auto&) { hub.setParamValue (nullptr, channelLinked, 0.0f); hub.setParamValue (nullptr, hiCutCh2, 8.0f); setting (hub, selectedChannel, 1); } },
    { "mono, joined to the unit's second channel", [] (auto& hub, auto&) { setting (hub, processorBusCount, 1); boosts (hub, 0); setting (hub, selectedChannel, 1); } },
};

juce::Image render (double scale)
{
    // At scale 1.5 the chart is 1998 × 591 with a 45-pixel caption. The canvas height is then 9 ×
    // (591 + 45) = 5724.
    const int w = juce::roundToInt (1332 * scale), h = juce::roundToInt (394 * scale), caption = juce::roundToInt (30 * scale);
    auto image = tessel::gallery::makeCanvas (w, (int) std::size (states) * (h + caption));
    juce::Graphics g (image);

    for (size_t i = 0; i < std::size (states); ++i)
    {
        // A fresh instance for each state keeps hover, drag, link and bus settings from carrying
        // over into the next row.
        const auto instance = tessel::gallery::freshInstance();
        auto& hub = instance->paramsManager;
        setting (hub, scaleFactor, scale);
        setting (hub, mouseOverEditor, true);

        // Scale and mouse-over are set on the hub before the panel is constructed.
        ChartPanel panel (hub);
        const ChartGeometry geometry;
        panel.setChartFrequencyRange (geometry.frequencyRange);
        panel.setChartGainRange (geometry.gainRange);
        panel.setSize (w, h);
        // apply runs after setSize, so hoverHandle can find the handle positions.
        states[i].apply (hub, panel);

        // Every fade at its end.
        panel.getGraphRoot().onAnimationEnd();
        // Both channels' audition nodes are settled too, not only the graph.
        for (int c = 0; c < 2; ++c)
            panel.getAuditionNode (c)->onAnimationEnd();

        const int top = (int) i * (h + caption);
        tessel::gallery::drawCaption (g, states[i].name, { 0, top, w, caption });
        // A faint guide across the chart's vertical middle. It is drawn before the snapshot, so it
        // shows only where the snapshot leaves the canvas visible.
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (top + caption + h / 2, 0.0f, (float) w);
        // Resets the alpha that the guide colour left, so the snapshot is drawn at full opacity.
        g.setOpacity (1.0f);
        g.drawImageAt (panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f), 0, top + caption);
    }

    return image;
}

// Registers three pages, one per scale, all built by the same render.
const tessel::gallery::PageRegistration scale1 ("chart-x1", [] { return render (1.0); });
const tessel::gallery::PageRegistration scale15 ("chart-x1.5", [] { return render (1.5); });
const tessel::gallery::PageRegistration scale2 ("chart-x2", [] { return render (2.0); });
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
