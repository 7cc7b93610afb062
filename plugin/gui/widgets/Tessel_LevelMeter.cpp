/*
 * A level-meter component that shows one or two columns of LEDs for the input or output levels. It
 * listens for the bus count and, with more than one bus, for doubleWindow; these decide whether
 * only its own channel's column or both columns are shown. Level changes set the lit LED counts
 * and trigger a repaint. resized rebuilds cached LED and case images at the current scale and
 * computes a half-scale transform for each LED, and paint stacks the case and the columns from
 * those.
 */
#include "Tessel_LevelMeter.h"

#include "CachedImages.h"
#include "LitDiodeImage.h"
#include "LevelMeterScale.h"
#include "WidgetRounding.h"

namespace
{
using namespace ParamData;
using namespace WidgetRounding;

constexpr float designHeight = 177.0f;
constexpr int numLeds = LevelMeterScale::numLeds;

// Centres a lit diode of diameter b within the LED image.
void drawLitLed (juce::Image& image, int b, juce::Colour colour)
{
    juce::Image diode;
    prepareLightDiodeImage (diode, (float) b, colour);

    if (diode.isValid())
    {
        juce::Graphics g (image);
        const auto t = towardZero ((float) (image.getWidth() - diode.getWidth()) / 2.0f);
        g.drawImageAt (diode, t, t);
    }
}
} // namespace

// The label reads OUT or IN with no background or outline. The per-LED vectors are sized once here
// so resized and paint can index them by LED.
Tessel_LevelMeter::Tessel_LevelMeter (TesselParamsManager& hub, MeasurePoint point, ChannelId channelIn)
    : params (hub), channel (channelIn), measuringPoint (point)
{
    label.setText (point == output ? "OUT" : "IN", juce::dontSendNotification);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    label.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    label.setColour (juce::Label::textColourId, GuiTheme::labelColour);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    addAndMakeVisible (label);

    leftTransforms.resize (numLeds);
    rightTransforms.resize (numLeds);
    ledImages.resize (numLeds);

    subscriptions.addNonAutomatableParamListener (this, processorBusCount, juce::ZrParamsManager::notifyOnRegistration);
}

// Takes each right-channel id to be the left one plus 1.
int Tessel_LevelMeter::levelId (bool left) const noexcept
{
    const auto base = measuringPoint == output ? hardwareOutLevelL : hardwareInLevelL;
    return base + (left ? 0 : 1);
}

// channel1 uses the left column and any other channel the right. This zeroes the hidden column's
// count so it holds no old LEDs if shown again, and moves the level subscription to this meter's
// own channel.
void Tessel_LevelMeter::showOwnColumnOnly()
{
    const auto ownIsLeft = channel == channel1;
    showLeft = ownIsLeft;
    showRight = ! ownIsLeft;
    (ownIsLeft ? rightLitCount : leftLitCount) = 0;

    subscriptions.removeNonAutomatableParamListener (this, levelId (! ownIsLeft));
    subscriptions.addNonAutomatableParamListener (this, levelId (ownIsLeft), juce::ZrParamsManager::notifyOnRegistration);
    setHintParamId (params, nonAutomatableParamId, levelId (ownIsLeft));
}

void Tessel_LevelMeter::showBothColumns()
{
    showLeft = showRight = true;
    subscriptions.addNonAutomatableParamListener (this, levelId (true), juce::ZrParamsManager::notifyOnRegistration);
    subscriptions.addNonAutomatableParamListener (this, levelId (false), juce::ZrParamsManager::notifyOnRegistration);
    setHintParamId (params, nonAutomatableParamId, levelId (true));
}

// Skips layout while the component has no size, so images are never built at zero size.
void Tessel_LevelMeter::layOutAgain()
{
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void Tessel_LevelMeter::nonAutomatableParamValueChanged (int id, juce::var value)
{
    if (id == processorBusCount)
    {
        // A single bus forces one column and stops following doubleWindow; otherwise
        // doubleWindow's own value decides.
        if ((int) value == 1)
        {
            subscriptions.removeNonAutomatableParamListener (this, doubleWindow);
            showOwnColumnOnly();
        }
        else
        {
            subscriptions.addNonAutomatableParamListener (this, doubleWindow, juce::ZrParamsManager::notifyOnRegistration);
        }

        layOutAgain();
    }
    else if (id == doubleWindow)
    {
        if ((bool) value)
            showOwnColumnOnly();
        else
            showBothColumns();

        layOutAgain();
    }
    else if (id >= hardwareInLevelL && id <= hardwareOutLevelR)
    {
        // An even offset from hardwareInLevelL means a left channel, and an odd offset a right
        // one.
        const auto lit = LevelMeterScale::litCount ((double) value);
        (((id - hardwareInLevelL) % 2 == 0) ? leftLitCount : rightLitCount) = lit;
        repaint();
    }
}

// LED images are built at double size and shown at half. For example, scale 1 gives 25 px images
// with a lit body of halfAway(7.5) = 8 px, and the unlit body starts 8.5 px in.
void Tessel_LevelMeter::prepareImages()
{
    const auto s = scale;
    const auto a = 25.0f * s;
    const auto size = halfEven (a);
    const auto b = halfAway (7.5f * s);

    unlitLed = CachedImages::findOrDraw (CachedImages::meterUnlitLed, size, size, [&] (juce::Image& image) {
        juce::Graphics g (image);
        const auto o = (a - (float) b) / 2.0f;
        const auto c = o + (float) b / 2.0f;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF232323), c, c, juce::Colour (0xFF2A2A2A), o, c, true));
        g.fillEllipse (o, o, (float) b, (float) b);
        g.setColour (juce::Colour (0xFF787878));
        g.drawEllipse (o, o, (float) b, (float) b, 0.25f * s);
    });

    const std::pair<juce::Image*, std::pair<CachedImages::Key, juce::Colour>> lit[] {
        { &greenLed, { CachedImages::meterGreenLed, juce::Colours::yellowgreen } },
        { &yellowLed, { CachedImages::meterYellowLed, juce::Colours::yellow } },
        { &redLed, { CachedImages::meterRedLed, juce::Colours::red } },
    };

    for (auto& [image, layerAndColour] : lit)
    {
        const auto colour = layerAndColour.second;
        *image = CachedImages::findOrDraw (layerAndColour.first, size, size, [&] (juce::Image& led) { drawLitLed (led, b, colour); });
    }

    // The case is rendered at twice the size and drawn at half.
    const auto w2 = 2 * getWidth();
    const auto h2 = 2 * getHeight();
    background = CachedImages::findOrDraw (CachedImages::meterBackground, w2, h2, [&] (juce::Image& image) {
        juce::Graphics g (image);
        // The corner radius is twice the displayed radius (20 at scale 1) and also serves as the
        // inner-shadow radius.
        const auto r = (float) (2 * halfEven (10.0f * s));
        juce::Path body;
        body.addRoundedRectangle (0.0f, 0.0f, (float) w2, (float) h2, r);
        g.setColour (juce::Colour (0xFF141617));
        g.fillPath (body);
        juce::FigmaShadow shadow;
        shadow.colour = juce::Colours::black;
        shadow.radius = (int) r;
        shadow.drawInnerShadowForPath (g, body);

        const auto t = 1.2f * s;
        juce::Path rim;
        // The rim is inset by half its width so the stroke stays inside the case.
        rim.addRoundedRectangle (0.5f * t, 0.5f * t, (float) w2 - t, (float) h2 - t, r - 0.5f * t);
        g.setColour (juce::Colours::white.withBrightness (0.2f));
        g.strokePath (rim, juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    });
}

void Tessel_LevelMeter::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // Everything scales with height against a 177 px design. For example, at scale 1 the label
    // sits at y = 2 * halfEven(6.25) = 12 and is 12 px high.
    scale = height / designHeight;
    const auto s = scale;

    prepareImages();

    label.setFont (GuiTheme::calibriFontBold().withHeight (13.0f * s));
    label.setBounds (0, 2 * halfEven (6.25f * s), getWidth(), 2 * halfEven (6.5f * s));

    // The column choice reads the parameters directly rather than showLeft and showRight.
    const auto oneColumn = (int) params.getNonAutomatableParamValue (processorBusCount) == 1
                           || (bool) params.getNonAutomatableParamValue (doubleWindow);

    const auto ledTransform = [&] (float x, int k) {
        // LED 0 is the bottom one, at height - 31.25s. The top one sits at 28.75s, with equal
        // steps between.
        const auto y = (height - 31.25f * s) - (float) k * (height - 60.0f * s) / (float) (numLeds - 1);
        return juce::AffineTransform::scale (0.5f).translated (x, y);
    };

    for (int k = 0; k < numLeds; ++k)
    {
        if (oneColumn)
        {
            auto& column = channel == channel1 ? leftTransforms : rightTransforms;
            // Subtracting half of an LED's displayed width of 12.5s centres the single column.
            column[(size_t) k] = ledTransform (width / 2.0f - 6.25f * s, k);
        }
        else
        {
            // Two columns centre on one third and, mirrored, two thirds of the width.
            const auto leftX = width / 3.0f - 6.25f * s;
            leftTransforms[(size_t) k] = ledTransform (leftX, k);
            rightTransforms[(size_t) k] = ledTransform (width - leftX - 12.5f * s, k);
        }

        using C = LevelMeterScale::LedColour;
        const auto colour = LevelMeterScale::colourOf (k);
        // Each LED holds the image for its colour, looked up by its index.
        ledImages[(size_t) k] = colour == C::green ? greenLed : colour == C::yellow ? yellowLed
                                                                                    : redLed;
    }
}

void Tessel_LevelMeter::paint (juce::Graphics& g)
{
    if (background.isValid())
        g.drawImageTransformed (background, juce::AffineTransform::scale (0.5f));

    const auto drawColumn = [&] (juce::int64 litCount, const std::vector<juce::AffineTransform>& transforms) {
        for (int k = 0; k < numLeds; ++k)
        {
            // LEDs below the lit count, counted from the bottom, use their colour; for example,
            // litCount 3 lights the lowest three.
            const auto& image = k < litCount ? ledImages[(size_t) k] : unlitLed;

            if (image.isValid())
                g.drawImageTransformed (image, transforms[(size_t) k]);
        }
    };

    if (showLeft)
        drawColumn (leftLitCount, leftTransforms);

    if (showRight)
        drawColumn (rightLitCount, rightTransforms);
}
