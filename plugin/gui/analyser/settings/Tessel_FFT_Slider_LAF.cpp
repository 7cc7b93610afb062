/*
 * Renders and paints the analyser knob. rebuild derives every size from the side of the knob
 * square, scaled from a 75-unit design. It then renders four cached images (scale dots, shadow,
 * body and shading overlay) and the pointer path. Until rebuild runs the images are invalid and
 * the path is empty, so painting draws nothing. drawRotarySlider stacks the images back to front
 * and rotates only the pointer by the slider position. renderScale fills valueDotPaths, which stay
 * public for hit testing.
 */
#include "Tessel_FFT_Slider_LAF.h"

#include <gui/widgets/ConicalGradient.h>
#include <gui/widgets/WidgetRounding.h>
#include "Tessel_FFT_Drawing.h"

namespace
{
// The knob's sizes are rounded with halves away from zero; the panel
// around it rounds halves to even (see Tessel_FftSettingsComponent).
using WidgetRounding::halfAway;

constexpr float designKnobSize = 75.0f;
const juce::Colour scaleDotColour { 0xFFB3B6BD };

// The dot is built centred at `radius` above the origin, then rotated by `angle` (clockwise, with
// y pointing down) and moved to the knob centre.
juce::Path dotAt (float angle, float radius, float diameter, float centre)
{
    juce::Path dot;
    dot.addEllipse (-0.5f * diameter, -radius - 0.5f * diameter, diameter, diameter);
    dot.applyTransform (juce::AffineTransform::rotation (angle).translated (centre, centre));
    return dot;
}
} // namespace

float Tessel_FFT_Slider_LAF::valueAngle (int index, int count, float startAngle, float endAngle) noexcept
{
    // For 5 values over -2.4..2.4 rad, index 1 lies at -1.2.
    if (count < 2)
        return startAngle;

    return startAngle + ((float) index / (float) (count - 1)) * (endAngle - startAngle);
}

void Tessel_FFT_Slider_LAF::rebuild (int size, float startAngle, float endAngle, double interval,
                                     int valueLabelCount)
{
    // A size of 90 gives scale 1.2, margin 12, rim 2, body diameter 66 and radius 33.
    scale = (float) size / designKnobSize;
    knobSize = size;
    centre = 0.5f * (float) size;
    // The margin and rim never fall below one pixel, however small the knob.
    margin = (float) juce::jmax (1, halfAway (10.0f * scale));
    rimWidth = (float) juce::jmax (1, halfAway (2.0f * scale));
    bodyDiameter = (float) halfAway ((float) size - 2.0f * margin);
    bodyRadius = 0.5f * bodyDiameter;

    // The render steps read bodyDiameter, bodyRadius, rimWidth and centre, so the geometry above
    // must be set before them.
    renderOverlay();

    pointerPath.clear();
    const auto halfWidth = 0.059f * bodyRadius;
    // The bar starts 1.3 rim widths inside the body's top edge and runs 1/1.7 of the radius toward
    // the centre; it is drawn pointing up and rotated at paint time.
    const auto top = 1.3f * rimWidth - bodyRadius;
    pointerPath.addRectangle (-halfWidth, top, 2.0f * halfWidth, bodyRadius / 1.7f);

    renderBody();
    renderScale (startAngle, endAngle, interval, valueLabelCount);
    renderShadow();
}

void Tessel_FFT_Slider_LAF::renderOverlay()
{
    // The image size is truncated to whole pixels, while the fills below use the float diameter.
    const auto d = (int) bodyDiameter;
    overlayImage = Tessel_FFT_Drawing::clearImage (d, d);

    {
        // This Graphics is scoped so it is gone before the second one draws into the same image.
        juce::Graphics g (overlayImage);
        const auto rim = Tessel_FFT_Drawing::conicalStops (
            bodyDiameter,
            { { 0.0, 0x80000000 }, { 0.13, 0x00000000 }, { 0.37, 0x00000000 }, { 0.5, 0x8C000000 }, { 0.63, 0x00000000 }, { 0.87, 0x00000000 }, { 1.0, 0x80000000 } });
        fillConicalGradient (&g, rim, bodyDiameter, bodyDiameter, 0.0f, 0.0f, rimWidth);
    }

    juce::Graphics g (overlayImage);
    const auto face = Tessel_FFT_Drawing::conicalStops (
        bodyDiameter,
        { { 0.0, 0x66000000 }, { 0.13, 0x00000000 }, { 0.37, 0x00000000 }, { 0.5, 0x66000000 }, { 0.63, 0x00000000 }, { 0.87, 0x00000000 }, { 1.0, 0x66000000 } });
    fillConicalGradient (&g, face, bodyDiameter - 2.0f * rimWidth, bodyDiameter, 0.0f, 0.0f, 0.0f);
}

void Tessel_FFT_Slider_LAF::renderBody()
{
    const auto d = bodyDiameter;
    const auto b = rimWidth;
    bodyImage = Tessel_FFT_Drawing::clearImage ((int) d, (int) d);
    juce::Graphics g (bodyImage);

    juce::Path outer;
    outer.addEllipse (0.0f, 0.0f, d, d);
    // Clipping to the circle makes fillAll paint only the disc, here with a vertical gradient.
    g.reduceClipRegion (outer);
    g.setGradientFill ({ juce::Colour (0xFFD8D2CD), 0.0f, 0.0f, juce::Colour (0xFF928B85), 0.0f, d, false });
    g.fillAll();

    juce::Path inner;
    inner.addEllipse (b, b, d - 2.0f * b, d - 2.0f * b);
    // Clip regions only shrink, so the second, horizontal gradient covers only the disc inside the
    // rim.
    g.reduceClipRegion (inner);
    g.setGradientFill ({ juce::Colour (0xFFBBB4B0), b, 0.0f, juce::Colour (0xFFB4B4B4), d - b, 0.0f, false });
    g.fillAll();
}

void Tessel_FFT_Slider_LAF::renderScale (float startAngle, float endAngle, double interval, int valueLabelCount)
{
    scaleImage = Tessel_FFT_Drawing::clearImage (knobSize, knobSize);
    juce::Graphics g (scaleImage);
    g.setColour (scaleDotColour);

    // Dots sit 6 design units outside the body edge; a non-stepped knob also gets 39 one-unit dots
    // between the ends, which leaves both ends free for value dots.
    const auto dotRadius = bodyRadius + 6.0f * scale;

    // A stepped knob (RESOLUTION) shows only its value dots.
    if (interval < 1.0)
        for (int i = 1; i < 40; ++i)
            g.fillPath (dotAt (startAngle + ((float) i / 40.0f) * (endAngle - startAngle), dotRadius, scale, centre));

    // The paths are rebuilt on every call so the hit test matches the current size and label
    // count.
    valueDotPaths.clear();

    for (int i = 0; i < valueLabelCount; ++i)
    {
        valueDotPaths.push_back (
            dotAt (valueAngle (i, valueLabelCount, startAngle, endAngle), dotRadius, 5.0f * scale, centre));
        g.fillPath (valueDotPaths.back());
    }
}

void Tessel_FFT_Slider_LAF::renderShadow()
{
    shadowImage = Tessel_FFT_Drawing::clearImage (knobSize, knobSize);
    juce::Graphics g (shadowImage);

    g.setColour (juce::Colour (0x59000000));
    g.drawEllipse (centre - bodyRadius, centre - bodyRadius, bodyDiameter, bodyDiameter, 0.5f * scale);

    // The shadow sits one unit right of and three units below the centre; its radial gradient is
    // opaque out to half its radius and then fades out.
    const juce::Point<float> shadowCentre { centre + scale, centre + 3.0f * scale };
    // The shadow's radius is the body radius plus at least one pixel.
    const auto shadowRadius = 0.5f * (bodyDiameter + juce::jmax (2.0f * scale, 2.0f));
    juce::ColourGradient shadow { juce::Colour (0xFF000000), shadowCentre, juce::Colour (0x00000000),
                                  shadowCentre.translated (shadowRadius, 0.0f), true };
    shadow.addColour (0.5, juce::Colour (0xFF000000));
    g.setGradientFill (shadow);
    g.fillEllipse (juce::Rectangle<float> (2.0f * shadowRadius, 2.0f * shadowRadius).withCentre (shadowCentre));
}

void Tessel_FFT_Slider_LAF::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos,
                                              float startAngle, float endAngle, juce::Slider&)
{
    // Painting stops at once when the clip is empty.
    if (g.getClipBounds().isEmpty())
        return;

    // The body and overlay images are the size of the body, so they are shifted to where the body
    // starts in the square, in whole pixels; at size 90 the shift is 12.
    const auto v = (float) (int) (centre - bodyRadius);
    const auto drawAt = [&g] (const juce::Image& image, float offset) {
        if (image.isValid())
            g.drawImageTransformed (image, juce::AffineTransform::translation (offset, offset));
    };

    // The order matters: dots, then the shadow under the body, the pointer on top of the body, and
    // the overlay shading over the pointer.
    drawAt (scaleImage, 0.0f);
    drawAt (shadowImage, 0.0f);
    drawAt (bodyImage, v);

    if (! pointerPath.isEmpty())
    {
        // sliderPos runs 0..1 across the rotary arc, so 0.5 points midway between the two angles.
        const auto angle = startAngle + sliderPos * (endAngle - startAngle);
        g.setColour (juce::Colours::black);
        g.fillPath (pointerPath, juce::AffineTransform::rotation (angle).translated (centre, centre));
    }

    drawAt (overlayImage, v);
}
