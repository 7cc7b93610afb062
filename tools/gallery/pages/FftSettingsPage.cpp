// The analyser settings panel at scale 1 and 1.5, with power off and on,
// each panel height selected, and the tooltip of the SLOPE knob.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/analyser/settings/Tessel_FftSettingsComponent.h>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

// One panel to show, with the scale, the power, the height index, whether to add the SLOPE
// tooltip, and the caption.
struct Shown
{
    float scale;
    bool power;
    int height;
    bool slopeTip;
    const char* caption;
};

// The tip as the panel's tooltip window places and draws it for a pointer
// resting on the middle of the SLOPE knob.
void drawSlopeTip (juce::Graphics& g, Tessel_FftSettingsComponent& panel)
{
    // The look uses the panel's tooltip scale, so the tip follows the panel's scale.
    Tessel_FftSettingsComponent::ToolTipWindow_LAF look (&panel.getTooltipScale());
    const auto tip = panel.slopeSlider.getTooltip();
    const auto pointer = panel.slopeSlider.getBounds().getCentre();
    // The panel's own bounds are passed as the area the tip is placed within.
    const auto area = look.getTooltipBounds (tip, pointer, panel.getLocalBounds());

    g.saveState();
    g.setOrigin (area.getPosition());
    look.drawTooltip (g, tip, area.getWidth(), area.getHeight());
    g.restoreState();
}

// Two passes. The first sizes the canvas from panelBoundsFor each scale, taking the widest width
// and the sum of heights plus captions. The second builds and paints each panel, then its caption,
// from the top down.
juce::Image renderCells (std::initializer_list<Shown> cells)
{
    constexpr int captionHeight = 30;

    int width = 0, height = 0;
    for (const auto& c : cells)
    {
        const auto size = Tessel_FftSettingsComponent::panelBoundsFor (c.scale);
        width = juce::jmax (width, size.getWidth());
        height += size.getHeight() + captionHeight;
    }

    auto image = tessel::gallery::makeCanvas (width, height);
    juce::Graphics g (image);
    int y = 0;

    for (const auto& c : cells)
    {
        // Each cell gets a fresh instance, and its settings are written before the panel is
        // constructed.
        const auto instance = tessel::gallery::freshInstance();
        auto& hub = instance->paramsManager;
        hub.setNonAutomatableParamValue (nullptr, scaleFactor, (double) c.scale);
        hub.setNonAutomatableParamValue (nullptr, analyserOnOff, c.power);
        hub.setNonAutomatableParamValue (nullptr, analyserHeight, c.height);
        Tessel_FftSettingsComponent panel (hub);

        g.saveState();
        g.setOrigin ({ 0, y });
        // Clipping to the panel also cuts any part of the tooltip that reaches past it, keeping it
        // out of the caption below.
        g.reduceClipRegion (panel.getLocalBounds());
        panel.paintEntireComponent (g, false);
        if (c.slopeTip)
            drawSlopeTip (g, panel);
        g.restoreState();

        // Advances by the panel's actual height, while the canvas was sized from panelBoundsFor.
        y += panel.getHeight();
        tessel::gallery::drawCaption (g, c.caption, { 0, y, width, captionHeight });
        y += captionHeight;
    }

    return image;
}

// Scale 1 shows power off, power on, and the tooltip at the tallest height.
const tessel::gallery::PageRegistration normal ("fft-settings",
                                                [] {
                                                    return renderCells ({
                                                        { 1.0f, false, 0, false, "scale 1, power off, height x1" },
                                                        { 1.0f, true, 1, false, "scale 1, power on, height x2" },
                                                        { 1.0f, true, 2, true, "scale 1, height x3, SLOPE tooltip" },
                                                    });
                                                });

// The large page shows the tooltip with power off.
const tessel::gallery::PageRegistration large ("fft-settings-large",
                                               [] {
                                                   return renderCells ({
                                                       { 1.5f, true, 1, false, "scale 1.5, power on, height x2" },
                                                       { 1.5f, false, 2, true, "scale 1.5, power off, SLOPE tooltip" },
                                                   });
                                               });
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
