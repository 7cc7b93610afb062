// The main menu with hints shown, the analyser off and the window at 100 %,
// at scale 1 and 2.
#include "MenuRecordsDrawing.h"

#include <core/Main.h>
#include <gui/editor/MainMenu.h>
#include <gui/widgets/Tessel_LAF.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    // The three values are written before the MainMenu is constructed and its items are built, so
    // the records drawn below are built from them.
    const auto fresh = tessel::gallery::freshInstance();
    auto& instance = *fresh;
    auto& hub = instance.paramsManager;
    hub.setNonAutomatableParamValue (nullptr, ParamData::hintsVisible, true);
    hub.setNonAutomatableParamValue (nullptr, ParamData::analyserOnOff, false);
    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.0);

    Tessel_LAF look;
    // 234 is the knob size the window passes to its look, and the menu fonts are sized from it.
    look.sliderSizeUpdated (234);
    MainMenu menu (hub, instance, nullptr, {});
    const auto items = menu.buildItems (false);

    return tessel::gallery::atBothScales (460, 560, [&] (juce::Graphics& g) {
        // 420 units wide inside 460 x 560 per scale; MainMenu::analyserSettings is passed as the
        // highlighted id, so only the entry with that nonzero id is drawn highlighted.
        tessel::gallery::drawMenuRecords (g, look, items, 420, MainMenu::analyserSettings);
    });
}

const tessel::gallery::PageRegistration page ("main-menu", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
