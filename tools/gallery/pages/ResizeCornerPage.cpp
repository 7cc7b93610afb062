// The resize grip in the window's corner, at scale 1 and 2, with the pointer
// over the window (drawn) and away from it (not drawn).
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/widgets/ZR_MyResizableCornerComponent.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;
    juce::Component window;
    ZR_MyResizableCornerComponent corner (&window, hub);
    auto image = tessel::gallery::makeCanvas (300, 120);
    juce::Graphics g (image);

    struct Shown
    {
        int side;
        bool over;
        int x;
    };
    for (auto s : { Shown { 18, true, 20 }, Shown { 36, true, 100 }, Shown { 36, false, 200 } })
    {
        hub.setNonAutomatableParamValue (nullptr, ParamData::mouseOverEditor, s.over);
        corner.setSize (s.side, s.side);
        g.saveState();
        g.setOrigin (s.x, 60 - s.side);
        corner.paintEntireComponent (g, false);
        g.restoreState();
    }

    tessel::gallery::drawCaption (g, "scale 1, scale 2, pointer away", { 10, 70, 280, 30 });
    return image;
}

const tessel::gallery::PageRegistration page ("resize-corner", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
