// The device selector's rows: a stereo unit free, one held here (blue, with
// DISCONNECT) and one held elsewhere (no button); a mono instance's two rows
// with L held here and R free; then the information item. Scale 1 and 2.
#include "GalleryPage.h"
#include "MenuRecordsDrawing.h"

#include <gui/editor/DeviceSelector.h>
#include <gui/editor/DeviceSelectorLook.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
// The selector's own look: the framework's dark scheme with its two colours.
struct SelectorLook : juce::LookAndFeel_V4
{
    SelectorLook()
    {
        setColour (juce::PopupMenu::backgroundColourId, DeviceSelectorLook::popupBackground);
        setColour (juce::TextButton::buttonColourId, DeviceSelectorLook::buttonColour);
    }
};

void drawEntry (juce::Graphics& g, juce::PopupMenu::CustomComponent& entry, SelectorLook& look, int& y)
{
    int w = 0, h = 0;
    entry.getIdealSize (w, h);
    entry.setLookAndFeel (&look);
    entry.setBounds (0, 0, w, h);

    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (0, y);
    entry.paintEntireComponent (g, false);
    entry.setLookAndFeel (nullptr);
    y += h;
}

juce::Image renderSelector()
{
    SelectorLook look;
    const std::vector<DeviceRow> stereo { { 1001, DeviceRow::wholeUnit, false, true, false },
                                          { 1002, DeviceRow::wholeUnit, true, true, true },
                                          { 1003, DeviceRow::wholeUnit, true, false, false } };
    const std::vector<DeviceRow> mono { { 1002, 0, true, true, true }, { 1002, 1, false, true, false } };

    return tessel::gallery::atBothScales (680, 290, [&] (juce::Graphics& g) {
        g.setColour (DeviceSelectorLook::popupBackground);
        g.fillRect (0, 0, 650, 270);
        int y = 0;
        bool first = true;

        for (const auto& row : stereo)
        {
            DeviceRowComponent entry (row, nullptr);
            entry.setHighlighted (std::exchange (first, false));
            drawEntry (g, entry, look, y);
        }

        y += 20;

        for (const auto& row : mono)
        {
            DeviceRowComponent entry (row, nullptr);
            drawEntry (g, entry, look, y);
        }
    });
}

juce::Image renderInformation()
{
    SelectorLook look;
    DeviceInformationItem item ("Unit ID: 4242\nPower Counter: 17\nUpTime: 250h\nFirmware Version: 1.3\nHardware Revision: 2\n",
                                {});

    return tessel::gallery::atBothScales (620, 220, [&] (juce::Graphics& g) {
        g.setColour (DeviceSelectorLook::popupBackground);
        g.fillRect (0, 0, 600, 200);
        int y = 0;
        drawEntry (g, item, look, y);
    });
}

const tessel::gallery::PageRegistration selector ("device-selector", renderSelector);
const tessel::gallery::PageRegistration information ("device-information", renderInformation);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
