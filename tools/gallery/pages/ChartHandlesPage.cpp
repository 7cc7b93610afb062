// The chart's four band handles in their looks (idle, hovered, dragged; the
// channel engaged and bypassed) on the chart's dark background, at scale 1 and 2.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/chart/ChartBandParts.h>

#include <memory>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// Paints every band handle in five looks at two scales onto one canvas. Columns run look by look,
// scale 1 then scale 2, and rows run band by band. With 110-pixel cells the canvas is 140 + 110 ×
// 10 = 1240 wide and 60 + 110 × 4 = 500 high, so it has room for four band rows.
juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;
    struct Look
    {
        const char* name;
        bool engaged;
        bool hovered;
        bool dragged;
    };
    // The last two looks turn the channel off, one idle and one dragged. That shows the bypassed
    // colouring with and without the drag state.
    const Look looks[] { { "idle", true, false, false }, { "hovered", true, true, false }, { "dragged", true, false, true }, { "off", false, false, false }, { "off, dragged", false, false, true } };
    constexpr int cell = 110;
    auto image = tessel::gallery::makeCanvas (140 + cell * 5 * 2, 60 + cell * 4);
    juce::Graphics g (image);

    // The column index is 2 × look + scale. For example, "dragged" at x2 is column 5, whose
    // caption starts at 140 + 5 × 110 = 690.
    for (int l = 0; l < 5; ++l)
        for (int s = 0; s < 2; ++s)
            tessel::gallery::drawCaption (g, juce::String (looks[l].name) + (s == 0 ? ", x1" : ", x2"),
                                          { 140 + (2 * l + s) * cell, 10, cell, 40 });

    // Set once, before any handle is made, and shared by every cell.
    hub.setNonAutomatableParamValue (nullptr, mouseOverEditor, true);

    for (int band = 0; band < ChartBands::numBands; ++band)
    {
        const auto& row = ChartBands::bands[band];
        tessel::gallery::drawCaption (g, row.name, { 10, 60 + band * cell, 120, cell });

        for (int l = 0; l < 5; ++l)
        {
            for (int s = 0; s < 2; ++s)
            {
                const float scale = s == 0 ? 1.0f : 2.0f;
                hub.setNonAutomatableParamValue (nullptr, scaleFactor, (double) scale);
                // The handle's centre is the middle of its cell. For band 1 and column 3 that is x
                // = 140 + 330 + 55 = 525 and y = 60 + 110 + 55 = 225.
                juce::Point<float> point { 140.0f + (float) ((2 * l + s) * cell + cell / 2), 60.0f + (float) (band * cell + cell / 2) };
                auto handle = ChartBandParts::makeHandle ((ChartBands::Index) band, hub, 0, *row.colour, point);
                // Listeners are attached before the hover and drag values change, so the handle
                // hears them. They are detached again after painting, because each handle only
                // lives for one cell.
                handle->updateListeners (true);
                // A look that is not hovered or dragged writes noFilterHandle. This clears the
                // state left by the previous cell on the shared hub.
                hub.setNonAutomatableParamValue (nullptr, mouseOverFilter, looks[l].hovered ? (int) row.leftBit : (int) noFilterHandle);
                hub.setNonAutomatableParamValue (nullptr, mouseDragFilter, looks[l].dragged ? (int) row.leftBit : (int) noFilterHandle);
                handle->setHandleEngaged (looks[l].engaged);
                handle->recallPositionForAllParams (1000.0f, 5.0f, 0.0f);
                // Ends any fade at once, so the drawing shows the settled look and not a frame in
                // between.
                handle->onAnimationEnd();
                handle->paintHandle2 (g);
                handle->updateListeners (false);
            }
        }
    }

    return image;
}

const tessel::gallery::PageRegistration page ("chart-handles", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
