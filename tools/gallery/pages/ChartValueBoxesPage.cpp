// The chart's four value boxes with typical and longest texts, at scale 1 and 2,
// over a band-coloured stripe so the see-through plate shows.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/chart/ChartBandParts.h>

#include <memory>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// Paints each band's value box in four columns: typical and longest texts, each at scale 1 and
// scale 2. Each box sits over a band-coloured stripe.
juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;

    // Typical and longest rows of each band, top to bottom.
    const juce::StringArray typical[] { { "60.0 Hz", "5.0" }, { "30.0 Hz", "3.2" }, { "8.0 kHz", "6.2", "2.0 BW" }, { "10.0 kHz", "4.4" } };
    // Each row is indexed by the box's row number. The third band has three rows; the others have
    // two.
    const juce::StringArray longest[] { { "100.0 Hz", "10.0" }, { "100.0 Hz", "10.0" }, { "28.0 kHz", "10.0", "13.0 BW" }, { "20.0 kHz", "10.0" } };

    constexpr int column = 200;
    constexpr int rowHeight = 130;
    auto image = tessel::gallery::makeCanvas (130 + 4 * column, 50 + 4 * rowHeight);
    juce::Graphics g (image);
    const char* columns[] { "typical, x1", "longest, x1", "typical, x2", "longest, x2" };

    for (int c = 0; c < 4; ++c)
        tessel::gallery::drawCaption (g, columns[c], { 130 + c * column, 5, column, 40 });

    for (int band = 0; band < ChartBands::numBands; ++band)
    {
        const auto& row = ChartBands::bands[band];
        const int top = 50 + band * rowHeight;
        tessel::gallery::drawCaption (g, row.name, { 10, top, 110, rowHeight });
        g.setColour (row.colour->withAlpha (0.5f));
        // A 6-pixel stripe centred on the row at half the band colour's alpha. It shows through
        // the box's plate.
        g.fillRect (130, top + rowHeight / 2 - 3, 4 * column, 6);

        for (int c = 0; c < 4; ++c)
        {
            const double scale = c < 2 ? 1.0 : 2.0;
            // The scale is written before makeValueBox, so each box is built under the scale of
            // its column.
            hub.setNonAutomatableParamValue (nullptr, scaleFactor, scale);
            auto box = ChartBandParts::makeValueBox ((ChartBands::Index) band, hub, 0);
            // Each value row is 18 units high times the scale. For example, the three-row band at
            // scale 2 gets 18 × 3 × 2 = 108 pixels, and the width is 85 × 2 = 170.
            const int height = juce::roundToInt (18.0 * row.numValueRows() * scale);
            box->setSize (juce::roundToInt (85.0 * scale), height);
            box->setVisible (true);

            // Even columns take the typical texts and odd columns the longest ones.
            const auto& texts = (c % 2 == 0) ? typical[band] : longest[band];
            for (int r = 0; r < box->getNumRows(); ++r)
                box->getRow (r)->setText (texts[r], juce::dontSendNotification);

            juce::Graphics::ScopedSaveState state (g);
            // Centres the box in its cell. A 170 × 108 box in a 200 × 130 cell is offset by 15 and
            // 11.
            g.setOrigin (130 + c * column + (column - box->getWidth()) / 2, top + (rowHeight - height) / 2);
            box->paintEntireComponent (g, true);
        }
    }

    return image;
}

const tessel::gallery::PageRegistration page ("chart-value-boxes", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
