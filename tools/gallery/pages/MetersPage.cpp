// Level meters at -12, 0 and +30 dB, in one column (a mono instance) and in
// two (both channels in one panel).
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/widgets/Tessel_LevelMeter.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

juce::Image render()
{
    const auto instance = tessel::gallery::freshInstance();
    auto& hub = instance->paramsManager;
    const double levels[] { -12.0, 0.0, 30.0 };
    auto image = tessel::gallery::makeCanvas (6 * 110 + 20, 2 * 177 + 70);
    juce::Graphics g (image);

    // Pass 0 draws a mono instance in 60-wide meters and pass 1 a stereo one in 80-wide meters;
    // doubleWindow is off both times, so the stereo meter shows both channels in one panel.
    for (int twoColumns = 0; twoColumns < 2; ++twoColumns)
    {
        hub.setNonAutomatableParamValue (nullptr, processorBusCount, twoColumns ? 2 : 1);
        hub.setNonAutomatableParamValue (nullptr, doubleWindow, false);

        for (int i = 0; i < 3; ++i)
        {
            hub.setNonAutomatableParamValue (nullptr, hardwareInLevelL, levels[i]);
            // The right input takes the next level round the list, giving the pairs -12/0, 0/+30
            // and +30/-12.
            hub.setNonAutomatableParamValue (nullptr, hardwareInLevelR, levels[(i + 1) % 3]);
            Tessel_LevelMeter meter (hub, Tessel_LevelMeter::input, channel1);
            meter.setSize (twoColumns ? 80 : 60, 177);

            // Meters are 110 apart in one row: mono at x 20, 130 and 240, stereo at 350, 460 and
            // 570, and the last one ends at 650 inside the 680-wide canvas.
            const auto x = 20 + (twoColumns * 3 + i) * 110;
            g.saveState();
            g.setOrigin (x, 20);
            meter.paintEntireComponent (g, false);
            g.restoreState();

            // Levels are printed with no decimals, and the stereo caption adds the right level,
            // for example "-12 dB / 0".
            const auto caption = juce::String (levels[i], 0) + " dB" + (twoColumns ? " / " + juce::String (levels[(i + 1) % 3], 0) : juce::String());
            tessel::gallery::drawCaption (g, caption, { x - 10, 205, 100, 30 });
        }
    }

    return image;
}

const tessel::gallery::PageRegistration page ("meters", render);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
