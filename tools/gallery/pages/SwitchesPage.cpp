// Every diode switch of a channel panel in every position, and a held push
// button.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/widgets/SwitchPositions.h>
#include <gui/widgets/Tessel_Button.h>
#include <gui/widgets/Tessel_LAF.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// A switch with its title and diode labels, as a channel panel places them:
// the look is the switch's own, the labels (the panel's children) keep the
// panel's.
struct SwitchCell : juce::Component
{
    // Takes ownership of the switch and gives it the shared look. The title and diode labels
    // become children of the cell, so they keep the cell's look. The cell is width + 20 by 140,
    // with the switch at (10, 30), width by 75.
    SwitchCell (std::unique_ptr<Tessel_Button> s, const juce::String& title, const juce::StringArray& texts,
                int width, Tessel_LAF& look)
        : sw (std::move (s))
    {
        sw->setLookAndFeel (&look);
        sw->buttonLabel.setText (title, juce::dontSendNotification);
        sw->setDiodeLabelsText (texts);
        addAndMakeVisible (*sw);
        addAndMakeVisible (sw->buttonLabel);
        for (auto* label : sw->diodeLabels)
            addAndMakeVisible (label);
        setSize (width + 20, 140);
        sw->setBounds (10, 30, width, 75);
    }

    // The look is reset before sw is destroyed, so the switch keeps no pointer to the look that
    // render owns.
    ~SwitchCell() override { sw->setLookAndFeel (nullptr); }

    std::unique_ptr<Tessel_Button> sw;
};

juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;
    Tessel_LAF look;

    // One switch type: the parameter id, the toggles and diodes given to Tessel_Button, the title,
    // the diode texts and the cell width.
    struct Kind
    {
        int id;
        size_t toggles, diodes;
        const char* title;
        juce::StringArray texts;
        int width;
    };
    const Kind kinds[] {
        { engageCh1, 1, 1, "ENGAGE", {}, 80 },
        { loHzCh1, 2, 4, "Hz", { "20", "30", "60", "100" }, 200 },
        { hiBoostKHzCh1, 2, 10, "KHz", { "3", "4", "5", "6", "8", "10", "12", "16", "20", "28" }, 470 },
        { hiCutKHzCh1, 1, 3, "KHz", { "5", "10", "20" }, 170 },
    };

    auto image = tessel::gallery::makeCanvas (1500, 5 * 150 + 150);
    juce::Graphics g (image);
    juce::Point<int> cursor;

    for (const auto& k : kinds)
    {
        // Engage has one diode but two positions, off and on. The others get one position per
        // diode, for example 10 for the high boost, so 2 + 4 + 10 + 3 = 19 cells in all.
        const auto positions = k.id == engageCh1 ? 2 : (int) k.diodes;

        for (int p = 0; p < positions; ++p)
        {
            // The parameter is written first and a new switch is then built for it, so each cell
            // shows one position.
            hub.setParamValue (nullptr, k.id, SwitchPositions::valueAt (k.id, p));
            auto sw = k.id == engageCh1 ? std::make_unique<Tessel_Button> (hub, k.id)
                                        : std::make_unique<Tessel_Button> (hub, k.id, k.toggles, k.diodes);
            SwitchCell cell (std::move (sw), k.title, k.texts, k.width, look);

            // Cells fill rows 1500 wide and wrap 150 lower when the next one would pass the edge;
            // the 900-high canvas holds five rows plus the push buttons.
            if (cursor.x + cell.getWidth() > image.getWidth())
                cursor = { 0, cursor.y + 150 };

            g.saveState();
            g.setOrigin (cursor);
            cell.paintEntireComponent (g, false);
            g.restoreState();
            cursor.x += cell.getWidth();
        }
    }

    // A held push button, next to one at rest.
    Tessel_ToggleButton rest, held;
    for (auto* b : { &rest, &held })
    {
        b->setLookAndFeel (&look);
        b->setSize (78, 78);
    }
    // The look is told the 78-pixel button size that both buttons were just given.
    look.buttonSizeUpdated (78);
    // The down state is set directly, with no mouse involved, so the held picture needs no events.
    held.setState (juce::Button::buttonDown);
    const auto y = cursor.y + 170;
    g.saveState();
    g.setOrigin (20, y);
    rest.paintEntireComponent (g, false);
    // setOrigin is relative to the current origin, so the held button lands at x 140, 100 to the
    // right of the resting one.
    g.setOrigin (120, 0);
    held.paintEntireComponent (g, false);
    g.restoreState();
    tessel::gallery::drawCaption (g, "push button at rest and held", { 20, y + 90, 300, 30 });

    // Both buttons are detached from the look before all three go out of scope.
    for (auto* b : { &rest, &held })
        b->setLookAndFeel (nullptr);

    return image;
}

const tessel::gallery::PageRegistration page ("switches", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
