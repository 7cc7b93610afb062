/*
 * Gives band handles a fixed default size and a knob picture stored in the shared image cache
 * under the band's key. setDefaultSize also works out how far the value box sits from the handle's
 * centre.
 */
#include "PassiveEqHandle.h"

#include <gui/widgets/CachedImages.h>
#include <gui/widgets/ChartBands.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
constexpr float defaultSize = 16.0f;
constexpr float boxGapAtScaleOne = 5.0f;
} // namespace

PassiveEqHandle::PassiveEqHandle (TesselParamsManager& p, ParamData::FilterHandleId id, int ch, juce::Colour colour)
    : ChartHandle (p, id, ch, colour)
{
    setDefaultSize (defaultSize, defaultSize);
}

juce::int64 PassiveEqHandle::imageKeyFor (ParamData::FilterHandleId id) noexcept
{
    if (const auto* band = ChartBands::bandOf (id))
        return band->knobImageKey;

    return 0;
}

juce::Image PassiveEqHandle::renderKnobImage (juce::Colour colour, float width, float height)
{
    // The picture is twice the handle size in each dimension; the default 16 x 16 handle gets a 32
    // x 32 image.
    juce::Image image (juce::Image::ARGB, 2 * juce::roundToInt (width), 2 * juce::roundToInt (height), true);
    juce::Graphics g (image);
    const juce::Rectangle<float> disc (0.0f, 0.0f, 2.0f * width, 2.0f * height);

    // The theme background is filled under the band colour, so a translucent colour blends over it
    // instead of over transparency.
    g.setColour (GuiTheme::backgroundColour);
    g.fillEllipse (disc);
    g.setColour (colour);
    g.fillEllipse (disc);

    // A dark centre and a lit rim give the band's colour a domed look.
    juce::Path clip;
    clip.addEllipse (disc);
    g.reduceClipRegion (clip);
    juce::ColourGradient dome (juce::Colour (0x1A000000), width, height, juce::Colour (0x66FFFFFF), 0.0f, height, true);
    dome.addColour (0.45, juce::Colour (0x00000000));
    dome.addColour (0.82, juce::Colour (0x00FFFFFF));
    g.setGradientFill (dome);
    g.fillAll();
    return image;
}

void PassiveEqHandle::setDefaultSize (float width, float height)
{
    handleBounds.setSize (width, height);
    // The gap is measured from the handle's centre. At scale 1 with height 16 it is 5 + 8 = 13
    // pixels.
    valueBoxGap = boxGapAtScaleOne * scale + 0.5f * height;

    const auto key = imageKeyFor (filterHandleId);

    // A handle with no band gets no picture, and handleImage keeps whatever it held before.
    if (key == 0)
        return;

    // The cache key is per band, not per colour or size, so a band's handles share whichever
    // picture was rendered for it first.
    handleImage = CachedImages::findOrRender (key, [&] { return renderKnobImage (handleColour, width, height); });
}
