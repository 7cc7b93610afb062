/*
 * Renders the round power button into three images, each twice the button's height, on every
 * resize, and composites them at half scale when painting. geometryFor derives every diameter from
 * the height. Each size is even, or an even step below the disc around it, so all the discs stay
 * centred. resized paints the shadow, the three conical bezel discs and the cap into the body
 * image, the red lamp into its own image, and a dark radial overlay. paintButton adds the lamp and
 * the overlay only while the button is pressed or on.
 */
#include "Tessel_FFT_MainButton.h"

#include <gui/widgets/ConicalGradient.h>
#include <gui/widgets/WidgetRounding.h>
#include "Tessel_FFT_Drawing.h"

namespace
{
using WidgetRounding::halfEven;

constexpr float designBezel = 70.0f;
constexpr float heldOverlayOpacity = 1.0f;
constexpr float onOverlayOpacity = 0.75f;

// Each disc shrinks by an even number of pixels so that it stays centred
// on the same pixel grid as the one around it.
int evenStepDown (int outer, int wanted) noexcept
{
    // Example: outer 68 and wanted 55 differ by 13, which is odd, so 54 is returned, leaving 7
    // pixels on each side.
    return ((outer - wanted) % 2 != 0) ? wanted - 1 : wanted;
}

juce::ColourGradient radial (juce::Point<float> centre, float radius, double solidUntil, juce::uint32 inner,
                             juce::uint32 outer)
{
    juce::ColourGradient gradient { juce::Colour (inner), centre, juce::Colour (outer),
                                    centre.translated (radius, 0.0f), true };
    gradient.addColour (solidUntil, juce::Colour (inner));
    return gradient;
}
} // namespace

Tessel_FFT_MainButton::Tessel_FFT_MainButton() : juce::Button ("button")
{
    setClickingTogglesState (true);
}

Tessel_FFT_MainButton::Geometry Tessel_FFT_MainButton::geometryFor (int buttonHeight) noexcept
{
    Geometry geo {};
    geo.imageSize = 2 * buttonHeight;
    const auto s = (float) geo.imageSize;

    // The bezel is scaled from 70 in a 78-pixel image and rounded down to even. The shadow is one
    // unit wider, rounded up to even. Example: height 39 gives image 78, bezel 70, unit 1, shadow
    // 72, discs 68, 56 and 46, cap 22 and lamp 21.5.
    geo.bezel = halfEven (s * designBezel / 78.0f);
    geo.bezel -= geo.bezel % 2;
    geo.unit = (float) geo.bezel / designBezel;
    geo.shadow = halfEven ((float) geo.bezel + geo.unit);
    geo.shadow += geo.shadow % 2;

    geo.discs[0] = halfEven ((float) geo.bezel * 68.0f / designBezel);
    geo.discs[1] = evenStepDown (geo.discs[0], halfEven (0.8f * (float) geo.bezel));
    geo.discs[2] = evenStepDown (geo.discs[1], halfEven ((float) geo.bezel * 46.0f / designBezel));

    // The cap steps down from the shadow, not from the innermost disc, to keep it on the shadow's
    // pixel grid.
    geo.cap = evenStepDown (geo.shadow, halfEven ((float) geo.bezel * 22.0f / designBezel));
    geo.lamp = (float) geo.cap - 0.5f * geo.unit;
    return geo;
}

void Tessel_FFT_MainButton::resized()
{
    const auto geo = geometryFor (getHeight());
    const auto s = (float) geo.imageSize;
    const auto d0 = (float) geo.bezel;
    const auto d1 = (float) geo.shadow;
    const auto u = geo.unit;
    const auto c = 0.5f * s;

    bodyImage = Tessel_FFT_Drawing::clearImage (geo.imageSize, geo.imageSize);
    lampImage = Tessel_FFT_Drawing::clearImage (geo.imageSize, geo.imageSize);
    overlayImage = Tessel_FFT_Drawing::clearImage (geo.imageSize, geo.imageSize);

    {
        juce::Graphics g (bodyImage);
        // The shadow sits one unit right and three units down. It is solid black to 70% of its
        // radius, then fades to transparent.
        const juce::Point<float> shadowCentre { c + u, c + 3.0f * u };
        g.setGradientFill (radial (shadowCentre, 0.5f * d1, 0.7, 0xFF000000, 0x00000000));
        g.fillEllipse (juce::Rectangle<float> (d1, d1).withCentre (shadowCentre));
    }

    const juce::ColourGradient discStops[] {
        Tessel_FFT_Drawing::conicalStops (d0, { { 0.0, 0xFF6E6464 }, { 0.18, 0xFFD8D2CD }, { 0.32, 0xFFD7CECC }, { 0.5, 0xFF64645F }, { 0.68, 0xFF8F8C87 }, { 0.82, 0xFF928B85 }, { 1.0, 0xFF6E6464 } }),
        Tessel_FFT_Drawing::conicalStops (d0, { { 0.0, 0xFF6E6464 }, { 0.13, 0xFFBBB4B0 }, { 0.37, 0xFFB4B4B4 }, { 0.5, 0xFF6A6464 }, { 0.63, 0xFFBBB4B0 }, { 0.87, 0xFFB4B4B4 }, { 1.0, 0xFF6E6464 } }),
        Tessel_FFT_Drawing::conicalStops (d0, { { 0.0, 0xFF6D6364 }, { 0.15, 0xFFBAB4B0 }, { 0.35, 0xFFB4B4B4 }, { 0.5, 0xFF696364 }, { 0.65, 0xFFBBB4AF }, { 0.85, 0xFFB3B4B4 }, { 1.0, 0xFF6E6464 } }),
    };

    for (int i = 0; i < 3; ++i)
    {
        // Each disc clips the context it draws into, so each gets its own.
        juce::Graphics g (bodyImage);
        fillConicalGradient (&g, discStops[i], (float) geo.discs[i], s, 0.0f, 0.0f, 0.0f);
    }

    {
        juce::Graphics g (overlayImage);
        // The overlay is clear at the centre and black at the edge, centred three units low, and
        // clipped to a circle of the shadow's diameter centred in the image.
        g.setGradientFill (radial ({ c, c + 3.0f * u }, 0.5f * d0, 0.5, 0x00000000, 0xFF000000));
        const auto e = 0.5f * (s - d1);
        g.fillEllipse (e, e, d1, d1);
    }

    const auto d2 = (float) geo.cap;
    const auto o2 = 0.5f * (s - d2);
    {
        juce::Graphics g (bodyImage);
        g.setGradientFill ({ juce::Colour (0xFF3C3C3C), 0.0f, o2, juce::Colour (0xFF2D2D2D), 0.0f, o2 + d2, false });
        g.fillEllipse (o2, o2, d2, d2);
        g.setColour (juce::Colour (0x99505050));
        // The outline width is about d0 / 350, which is 0.2 pixels at a 70-pixel bezel.
        g.drawEllipse (o2, o2, d2, d2, d0 * 0.0028571f);
    }

    {
        juce::Graphics g (lampImage);
        // Offsetting by a quarter unit while shrinking the diameter by half a unit keeps the lamp
        // centred inside the cap.
        const auto o3 = o2 + 0.25f * u;
        const auto d3 = geo.lamp;
        g.setGradientFill ({ juce::Colour (0xFFFC463C), 0.0f, o3, juce::Colour (0xFFFC1E20), 0.0f, o3 + d3, false });
        g.fillEllipse (o3, o3, d3, d3);
    }
}

void Tessel_FFT_MainButton::paintButton (juce::Graphics& g, bool, bool down)
{
    // The body is always drawn, so the button shows even while off.
    Tessel_FFT_Drawing::drawScaled (g, bodyImage, 0.5f);

    // A press lights the lamp at once; the release then flips the state.
    if (down || getToggleState())
    {
        Tessel_FFT_Drawing::drawScaled (g, lampImage, 0.5f);
        // The overlay is at full opacity while held and at 0.75 while only on, so a press darkens
        // the edge further.
        Tessel_FFT_Drawing::drawScaled (g, overlayImage, 0.5f, down ? heldOverlayOpacity : onOverlayOpacity);
    }
}
