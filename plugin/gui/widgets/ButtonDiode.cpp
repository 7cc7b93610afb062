/*
 * Draws a switch's diodes from images rendered at their size. paint only copies the image, and
 * each subclass's resized renders it. setDiodeColour forces a redraw by swapping in a 1x1 image
 * and calling resized, because the lit diode's renderer skips work when the image already has the
 * right size. The lit diode lets clicks pass through, and the unlit diode's mouseDown calls
 * onClick.
 */
#include "ButtonDiode.h"

#include "ConicalGradient.h"
#include "LitDiodeImage.h"
#include "WidgetRounding.h"

void ButtonDiode::paint (juce::Graphics& g)
{
    if (image.isValid())
        g.drawImageAt (image, 0, 0);
}

void ButtonDiode::setDiodeColour (const juce::Colour& colour)
{
    diodeColour = colour;

    if (getWidth() > 0 && getHeight() > 0)
    {
        // A 1x1 image differs in size from any diode wider than one pixel, so the lit renderer
        // cannot take its early return and keep the old colour.
        image = juce::Image (juce::Image::ARGB, 1, 1, true);
        resized();
    }
}

ButtonLightDiode::ButtonLightDiode()
{
    setInterceptsMouseClicks (false, false);
}

void ButtonLightDiode::resized()
{
    prepareLightDiodeImage (image, (float) getWidth() * 0.5f, diodeColour);
}

void ButtonDarkDiode::mouseDown (const juce::MouseEvent&)
{
    onClick();
}

void ButtonDarkDiode::resized()
{
    const auto w = getWidth();

    if (w <= 0)
    {
        image = {};
        return;
    }

    // Example: w = 30 gives q = 7 by integer division, inner = 16 and u ≈ 2.13.
    const auto q = (float) (w / 4);
    const auto inner = (float) WidgetRounding::halfAway ((float) w - 2.0f * q);
    const auto u = inner / 7.5f;
    const auto wf = (float) w;
    image = juce::Image (juce::Image::ARGB, w, w, true);
    juce::Graphics g (image);

    // Metal bezel: a ring u wide at the edge of a disc of diameter inner.
    juce::ColourGradient bezel;
    bezel.point1 = { inner + q, q };
    bezel.point2 = { q, q };
    for (auto [position, argb] : { std::pair<double, juce::uint32> { 0.0, 0xFF8E7472 }, { 0.12, 0xFF615E5E }, { 0.25, 0xFFF5F5F5 }, { 0.38, 0xFF484242 }, { 0.5, 0xFF716A6A }, { 0.75, 0xFF746967 }, { 1.0, 0xFF8E7472 } })
        bezel.addColour (position, juce::Colour (argb));

    fillConicalGradient (&g, bezel, inner, wf, 0.0f, 0.0f, u);

    // Dark red glass inside it.
    juce::Path face;
    face.addEllipse (q + u, q + u, inner - 2.0f * u, inner - 2.0f * u);
    g.setColour (juce::Colour (0xFF646464));
    g.fillPath (face);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF371C18), wf / 2.0f, wf / 2.0f,
                                             juce::Colour (0xD9371C18), wf / 2.0f, q, true));
    g.fillPath (face);
}
