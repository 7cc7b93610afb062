// The menu bar in its states (stereo linked and unlinked, mono, a modified
// preset, the USB button idle, blinking and connected), at scale 1 and 2,
// and the snapshots bar with snapshot 1 and 32 selected.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// One row of the menu-bar picture: its caption, and the values written into a fresh instance
// before that row's editor is built.
struct BarState
{
    const char* caption;
    int busCount;
    bool linked;
    int selected;
    const char* preset;
    bool connected;
    // Handed to the USB button once the editor exists; only the row captioned as the blink phase
    // sets it.
    bool unitAvailable;
};

const BarState states[] {
    { "stereo, linked, no unit", 2, true, 0, "Default", false, false },
    { "stereo, L selected, unit available (blink phase)", 2, false, 0, "Vocal air", false, true },
    { "stereo, R selected, connected", 2, false, 1, "Vocal air", true, false },
    { "modified preset", 2, false, 0, "*Vocal air", true, false },
    { "mono, connected to channel R", 1, false, 0, "Default", true, false },
};

juce::Image renderMenuBars (float scale)
{
    // At scale 1 the bar is 1332 x 25 pixels and at scale 2 it is 2664 x 50; each row adds an
    // 18-pixel caption and an 8-pixel gap, so rows are 51 and 76 high.
    const auto barW = juce::roundToInt (1332.0f * scale), barH = juce::roundToInt (25.0f * scale);
    const auto captionH = 18, rowH = barH + captionH + 8;

    auto image = tessel::gallery::makeCanvas (barW, (int) std::size (states) * rowH);
    juce::Graphics g (image);
    int y = 0;

    for (const auto& s : states)
    {
        const auto fresh = tessel::gallery::freshInstance();
        auto& instance = *fresh;
        auto& hub = instance.paramsManager;
        hub.setNonAutomatableParamValue (nullptr, processorBusCount, s.busCount);
        hub.setParamValue (nullptr, channelLinked, s.linked ? 1.0f : 0.0f);
        hub.setNonAutomatableParamValue (nullptr, selectedChannel, s.selected);
        hub.setNonAutomatableParamValue (nullptr, selectedPreset, juce::String (s.preset));
        hub.setNonAutomatableParamValue (nullptr, isConnected, s.connected);
        // Every row writes channel 1, which the mono row's caption names channel R.
        hub.setNonAutomatableParamValue (nullptr, connectedDevChannel, 1);

        TesselAudioProcessorEditor editor (instance, hub);
        auto& bar = editor.getMenuBar();
        auto& usb = bar.getUsbButton();
        usb.setDevicesAvailable (s.unitAvailable);

        // When the button blinks, one timer tick is run by hand so the row shows a blink phase
        // without a running timer.
        if (usb.isBlinking())
            usb.timerCallback();

        tessel::gallery::drawCaption (g, s.caption, { 4, y, barW, captionH });
        // Snapped at 0.5 * scale, as in atBothScales, where the window draws its design units at
        // half its scale.
        g.drawImageAt (bar.createComponentSnapshot (bar.getLocalBounds(), true, 0.5f * scale), 0, y + captionH);
        y += rowH;
    }

    return image;
}

juce::Image renderSnapshotsBars()
{
    juce::ZrSnapshots bar;
    // A 2664 x 180 bar snapped at 0.5 gives 1332 x 90 pixels; with the 18-pixel caption and a
    // 2-pixel gap, each row takes 110.
    bar.setSize (2664, 180);
    auto image = tessel::gallery::makeCanvas (1332, 2 * 110);
    juce::Graphics g (image);
    int y = 0;

    for (auto selected : { 0, 31 })
    {
        // Index 0 and 31 are captioned as snapshots 1 and 32; the same bar object is drawn in both
        // rounds.
        bar.getButton (selected).setToggleState (true, juce::dontSendNotification);
        tessel::gallery::drawCaption (g, "snapshot " + juce::String (selected + 1) + " selected", { 4, y, 1332, 18 });
        g.drawImageAt (bar.createComponentSnapshot (bar.getLocalBounds(), true, 0.5f), 0, y + 18);
        y += 110;
    }

    return image;
}

// Three pages come from two functions: the bar rows at scale 1 and scale 2, and the snapshots bar.
const tessel::gallery::PageRegistration menuBar ("menu-bar", [] { return renderMenuBars (1.0f); });
const tessel::gallery::PageRegistration menuBarLarge ("menu-bar-x2", [] { return renderMenuBars (2.0f); });
const tessel::gallery::PageRegistration snapshotsBar ("snapshots-bar", [] { return renderSnapshotsBars(); });
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
