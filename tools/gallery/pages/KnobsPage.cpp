// Knobs of the window's size at 0, 5 and 10, with and without their value
// box, and a GAIN and a HI CUT knob, as a channel panel shows them.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/widgets/Tessel_Encoder.h>
#include <gui/widgets/Tessel_LAF.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// A knob with its title and value box, placed as a channel panel places them.
struct KnobCell : juce::Component
{
    // The look is set on the cell, and the children added afterwards draw with it. The value box
    // is added hidden, and render decides whether it shows.
    KnobCell (TesselParamsManager& hub, int id, const juce::String& title, juce::Colour band, Tessel_LAF& look)
        : knob (hub, id)
    {
        setLookAndFeel (&look);
        knob.setName (title);
        // The outline takes the band colour at alpha 0xD9.
        knob.valueBox.setColour (juce::Label::outlineColourId, band.withAlpha ((juce::uint8) 0xD9));
        addAndMakeVisible (knob);
        addAndMakeVisible (knob.label);
        addChildComponent (knob.valueBox);
        setSize (320, 260);
        // A 234-pixel square at (84, 10) inside the 320 × 260 cell.
        knob.setBounds (84, 10, 234, 234);
    }

    // Clears the look before the cell and its knob are destroyed, while the look passed in is
    // still alive.
    ~KnobCell() override { setLookAndFeel (nullptr); }

    Tessel_Encoder knob;
};

juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;
    // Both settings are written once, before any knob is made.
    hub.setNonAutomatableParamValue (nullptr, quantizeKnobs, false);
    hub.setParamValue (nullptr, channelLinked, 0.0f);
    Tessel_LAF look;

    // One cell: the parameter and its title, the band colour for the box outline, the value to
    // set, whether the box shows, and the caption.
    struct Shown
    {
        int id;
        const char* title;
        juce::Colour band;
        float value;
        bool box;
        const char* caption;
    };
    const Shown cells[] {
        { loBoostCh1, "LO BOOST", GuiTheme::filterLoBColour, 0.0f, false, "LO BOOST 0" },
        { loBoostCh1, "LO BOOST", GuiTheme::filterLoBColour, 5.0f, false, "LO BOOST 5" },
        { loBoostCh1, "LO BOOST", GuiTheme::filterLoBColour, 10.0f, false, "LO BOOST 10" },
        { hiBoostCurveCh1, "HI BOOST CURVE", GuiTheme::filterHiBColour, 0.0f, true, "HI BOOST CURVE 0, value box" },
        { hiCutCh1, "HI CUT", GuiTheme::filterHicColour, 5.1f, true, "HI CUT 5.1, value box" },
        { gainCh1, "OUT GAIN", GuiTheme::labelColour, 8.0f, true, "GAIN +8, value box" },
    };

    auto image = tessel::gallery::makeCanvas (3 * 320, 2 * 300);
    juce::Graphics g (image);

    for (int i = 0; i < (int) std::size (cells); ++i)
    {
        const auto& c = cells[i];
        // The value is written before the cell exists, so the new knob starts at it.
        hub.setParamValue (nullptr, c.id, c.value);
        KnobCell cell (hub, c.id, c.title, c.band, look);
        cell.knob.valueBox.setVisible (c.box);

        // Three cells per row. For example, cell 4 sits at (320, 300).
        const auto origin = juce::Point<int> ((i % 3) * 320, (i / 3) * 300);
        g.saveState();
        g.setOrigin (origin);
        cell.paintEntireComponent (g, false);
        g.restoreState();
        // The caption starts at 262, just under the 260-pixel cell and inside its 300-pixel slot.
        tessel::gallery::drawCaption (g, c.caption, { origin.x + 10, origin.y + 262, 300, 30 });
    }

    return image;
}

const tessel::gallery::PageRegistration page ("knobs", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
