/*
 * Paints the settings panel's toggle buttons. Shape buttons ask their owner to re-render the image
 * on each resize, then draw it at half scale, at 40% opacity while off. Text buttons rebuild their
 * fill and outline paths on resize. They paint the outline, a fill only while on, and the label
 * with its alpha lowered while off.
 */
#include "Tessel_FFT_Button.h"

#include "Tessel_FFT_Drawing.h"

namespace
{
constexpr float offOpacity = 0.4f;
constexpr juce::uint8 offTextAlpha = 0x66;
} // namespace

Tessel_FFT_Button::Tessel_FFT_Button() : juce::Button ("button")
{
    setClickingTogglesState (true);
}

void Tessel_FFT_ShapeButton::resized()
{
    // With no render function the image stays as it was. An invalid image is then skipped by
    // drawScaled.
    if (renderImage)
        renderImage (image, getWidth(), getHeight(), contentColour);
}

void Tessel_FFT_ShapeButton::paintButton (juce::Graphics& g, bool, bool)
{
    Tessel_FFT_Drawing::drawScaled (g, image, 0.5f, getToggleState() ? 1.0f : offOpacity);
}

void Tessel_FFT_TextButton::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto t = borderWidthFor (h);
    const auto corner = cornerSizeFor (h);

    fillPath.clear();
    fillPath.addRoundedRectangle (0.0f, 0.0f, w, h, corner);

    juce::Path border;
    // The rectangle is inset by half the stroke width so the stroke stays within the bounds.
    // Example: h = 40 gives t = 1, so the stroke's centre runs 0.5 px in.
    border.addRoundedRectangle (0.5f * t, 0.5f * t, w - t, h - t, corner - 0.5f * t);
    outlinePath.clear();
    juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outlinePath, border, {}, 1.0f);
}

void Tessel_FFT_TextButton::paintButton (juce::Graphics& g, bool, bool)
{
    paintTextButton (g);
}

void Tessel_FFT_TextButton::paintTextButton (juce::Graphics& g)
{
    const auto on = getToggleState();

    g.setColour (frameColour);
    g.fillPath (outlinePath);

    if (on)
        g.fillPath (fillPath);

    g.setColour (contentColour.withAlpha (on ? (juce::uint8) 0xFF : offTextAlpha));
    g.setFont (g.getCurrentFont().withHeight (fontHeightFor ((float) getHeight())));
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

void Tessel_FFT_InputFftButton::paintButton (juce::Graphics& g, bool, bool)
{
    paintTextButton (g);
}
