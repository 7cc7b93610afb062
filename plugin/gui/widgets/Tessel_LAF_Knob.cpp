/*
 * Builds and draws a layered rotary knob. sliderSizeUpdated derives every dimension from the
 * slider size against a 117 px design width. It then fetches from CachedImages, or renders, the
 * shading, the cap and its grain, the ruler and pointer lamp, and the shadow, in that order.
 * prepareKnobConicalGrad must run before prepareKnobImage, which overwrites knobBevelWidth with a
 * different rounding. drawRotarySlider only stacks these images, turning the grain by a per-knob
 * angle from vectors that registerKnob grows, and the pointer to the dot chosen by KnobDotIndex.
 */
#include "Tessel_LAF.h"

#include "ConicalGradient.h"
#include "LitDiodeImage.h"
#include "CachedImages.h"
#include "KnobDotIndex.h"
#include "Tessel_Encoder.h"
#include "WidgetRounding.h"

namespace
{
using WidgetRounding::halfAway;
using WidgetRounding::halfEven;
using WidgetRounding::towardZero;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float designKnobWidth = 117.0f;

// Colour stops for fillConicalGradient, laid along a line of the given length from point2 to
// point1.
juce::ColourGradient conical (float length, std::initializer_list<std::pair<double, juce::uint32>> stops)
{
    juce::ColourGradient g;
    g.point1 = { length, 0.0f };
    g.point2 = { 0.0f, 0.0f };
    g.isRadial = false;

    for (auto [position, argb] : stops)
        g.addColour (position, juce::Colour (argb));

    return g;
}

// Radial gradient around (cx, cy) whose position 1.0 lies radius away.
juce::ColourGradient radial (float cx, float cy, float radius, std::initializer_list<std::pair<double, juce::uint32>> stops)
{
    juce::ColourGradient g;
    g.point1 = { cx, cy };
    g.point2 = { cx - radius, cy };
    g.isRadial = true;

    for (auto [position, argb] : stops)
        g.addColour (position, juce::Colour (argb));

    return g;
}

// Opaque grey grain: a level per row plus a random grain of 0..grain-1.
// The seed is fixed so every render of a size looks the same.
template <typename RowLevel>
juce::Image grain (int w, int h, RowLevel rowLevel, int grainSteps)
{
    auto image = CachedImages::blank (w, h);

    // An invalid blank image is returned as it is.
    if (! image.isValid())
        return image;

    juce::Random random (0x7e55e1);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
    {
        const auto base = rowLevel (y);

        for (int x = 0; x < w; ++x)
        {
            // Each pixel is the row level plus nextInt(grainSteps), clamped to a byte.
            const auto level = (juce::uint8) juce::jlimit (0, 255, base + random.nextInt (grainSteps));
            data.setPixelColour (x, y, juce::Colour (level, level, level));
        }
    }

    return image;
}

juce::Path ellipse (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

// Draws an image with a full transform, skipping invalid images and empty clips.
void drawLayer (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& t)
{
    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (image, t);
}
} // namespace

Tessel_LAF::Tessel_LAF()
    : labelFillColour (GuiTheme::labelColour),
      labelBorderColour (GuiTheme::backgroundColour),
      labelTextColour (GuiTheme::backgroundColour)
{
}

Tessel_LAF::~Tessel_LAF() = default;

// Adds one slot to each per-knob vector and returns its index. Drag starts are held through
// unique_ptr because std::atomic cannot be moved, so a vector holding atomics directly could not
// grow.
int Tessel_LAF::registerKnob()
{
    knobTexturePositions.push_back (0.0f);
    knobTextureDragStarts.push_back (std::make_unique<std::atomic<float>> (0.0f));
    knobTextureAngles.push_back (knobStartAngle);
    return numRegisteredKnobs++;
}

// Recomputes the knob geometry. For example, size 117 gives scale 1, a ring width of 27, a
// diameter of 117 - 54 = 63 and a radius of 31.5. The ring width is at least 1 px.
void Tessel_LAF::sliderSizeUpdated (const int& size)
{
    // A knob not laid out yet has nothing to render.
    if (size == sliderSize || size <= 0)
        return;

    scale = (float) size / designKnobWidth;
    // The label font also scales here, so drawLabel relies on this having run.
    labelFont = GuiTheme::calibriFont().withHeight (15.6f * scale);
    sliderSize = size;
    knobCentre = (float) size * 0.5f;
    knobRingWidth = (float) std::max (1, halfAway (27.0f * scale));
    knobDiameter = (float) halfAway ((float) size - 2.0f * knobRingWidth);
    // The shading takes the half-to-even bevel, the cap (prepareKnobImage)
    // the half-away one; they differ only where 1.25 x scale ends in .5.
    knobBevelWidth = (float) halfEven (1.25f * scale);
    knobRadius = knobDiameter * 0.5f;

    // Order matters here: the shading reads the half-to-even bevel before prepareKnobImage
    // replaces it. For example, scale 2 gives a bevel of 2 here and 3 in the cap.
    prepareKnobConicalGrad();
    prepareKnobImage();
    prepareKnobRuller();
    prepareKnobShadow();
}

// Draws the fixed ruler (recess, bezel, grained face and dots) at full slider size, and a pointer
// lamp image about 23.4s wide. Both are reused only when both are cached.
void Tessel_LAF::prepareKnobRuller()
{
    const auto s = scale;
    const auto S = sliderSize;
    const auto Sf = (float) S;
    const auto c = knobRadius;
    const auto q = halfEven (23.4f * s);

    knob.ruler = CachedImages::find (CachedImages::knobRuler, S, S);
    knob.pointer = CachedImages::find (CachedImages::knobPointer, q, q);

    if (knob.ruler.isValid() && knob.pointer.isValid())
        return;

    knob.ruler = CachedImages::blank (S, S);
    knob.pointer = CachedImages::blank (q, q);

    if (! knob.ruler.isValid())
        return;

    const auto p = halfAway (7.5f * s);
    // The dots and the pointer lamp sit 9.36s beyond the cap's edge.
    const auto dotDistance = 9.36f * s + c;

    {
        juce::Graphics g (knob.ruler);

        // Recess: black fading out at the component's edge.
        g.setGradientFill (radial (knobCentre, knobCentre, knobCentre - 6.14f * s,
                                   { { 0.0, 0xFF000000 }, { 0.95, 0xFF000000 }, { 1.0, 0x00000000 } }));
        g.fillEllipse (0.0f, 0.0f, Sf, Sf);

        g.setColour (juce::Colour (0xFF000000));
        g.drawEllipse (8.64f * s, 8.64f * s, Sf - 17.28f * s, Sf - 17.28f * s, 0.36f * s);

        // Metallic bezel.
        fillConicalGradient (&g,
                             conical (Sf, { { 0.0, 0xFFAAAAAA }, { 0.08, 0xFF3C3C3C }, { 0.15, 0xFF2D2D2D }, { 0.40, 0xFFC3C3C3 }, { 0.50, 0xFFC8C8C8 }, { 0.75, 0xFF323232 }, { 0.87, 0xFF323232 }, { 1.0, 0xFFAAAAAA } }),
                             Sf - 17.28f * s, Sf, 0.0f, 0.0f, 1.25f * s);

        // Face: dark grain, lighter at the top; it clips the dots too.
        g.reduceClipRegion (ellipse (9.89f * s, 9.89f * s, Sf - 19.78f * s, Sf - 19.78f * s));
        // Face grain: the row level falls from halfEven(12) + 14 = 26 at the top to 14 at the
        // bottom, plus grain of 0..5.
        g.drawImageAt (grain (
                           S, S, [S] (int y) { return halfEven (12.0f * (1.0f - (float) y / (float) S)) + 14; }, 6),
                       0, 0);

        auto dot = CachedImages::blank (p, p);

        if (dot.isValid())
        {
            juce::Graphics dg (dot);
            const auto h = (float) p / 2.0f;
            dg.setGradientFill (radial (h, h, h, { { 0.0, 0xFF646464 }, { 1.0, 0xFF3E3E3E } }));
            dg.fillEllipse (0.0f, 0.0f, (float) p, (float) p);
        }

        const auto half = (float) p / 2.0f;
        const auto outline = ellipse (-half, -dotDistance - half, (float) p, (float) p);

        for (int k = 0; k < KnobDotIndex::numDots; ++k)
        {
            // Dots are spaced 0.1π apart from knobStartAngle. Each is first placed straight above
            // the centre at dotDistance, then rotated by theta about the centre.
            const auto theta = (float) k * 0.0625f * 1.6f * pi + knobStartAngle;
            const auto placed = juce::AffineTransform::rotation (theta).translated (knobCentre, knobCentre);

            g.setColour (juce::Colour (0x40787878));

            if (dot.isValid())
                g.drawImageTransformed (dot, juce::AffineTransform::translation (-half, -half - dotDistance).followedBy (placed));

            g.strokePath (outline, juce::PathStrokeType (0.25f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), placed);
        }
    }

    CachedImages::keep (knob.ruler, CachedImages::knobRuler);

    if (! knob.pointer.isValid())
        return;

    {
        // The lamp, and its glow where it falls on the cap's rim.
        juce::Graphics g (knob.pointer);
        juce::Image diode;
        prepareLightDiodeImage (diode, (float) p, GuiTheme::realDiodeLightColour);

        if (diode.isValid())
        {
            // Centres the diode in the 23.4s square, truncating the offset.
            const auto t = towardZero ((23.4f * s - (float) diode.getWidth()) / 2.0f);
            g.drawImageAt (diode, t, t);
        }

        const auto m = 11.7f * s;
        // The clip is the cap's circle in pointer coordinates, and its top edge lies about 9.36s
        // below the lamp centre. The red glow is full out to 0.8 of 11.7s and gone at 11.7s, so it
        // tints the cap only where the lamp overlaps it.
        g.reduceClipRegion (ellipse ((float) halfAway (m) - c, (float) halfAway (m) + 9.36f * s, knobDiameter, knobDiameter));
        const auto red = GuiTheme::realDiodeLightColour;
        juce::ColourGradient glow (red, m, m, red.withAlpha (0.0f), 0.0f, m, true);
        glow.addColour (0.8, red);
        g.setGradientFill (glow);
        g.fillAll();
    }

    CachedImages::keep (knob.pointer, CachedImages::knobPointer);
}

// Drop shadow: a faint ring at the cap's edge, plus a disc at least 2 px wider than the cap. The
// disc is offset 1.625s right and 4.68s down, solid to half its radius, then fading out.
void Tessel_LAF::prepareKnobShadow()
{
    const auto s = scale;
    const auto S = sliderSize;
    const auto c = knobRadius;

    knob.shadow = CachedImages::findOrDraw (CachedImages::knobShadow, S, S, [&] (juce::Image& image) {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0x59000000));
        g.drawEllipse (knobCentre - c, knobCentre - c, knobDiameter, knobDiameter, 0.18f * s);

        const auto D = knobDiameter + std::max (0.72f * s, 2.0f);
        const auto cx = knobCentre + 1.625f * s;
        const auto cy = knobCentre + 4.68f * s;
        g.setGradientFill (radial (cx, cy, D / 2.0f, { { 0.0, 0xFF000000 }, { 0.5, 0xFF000000 }, { 1.0, 0x00000000 } }));
        g.fillEllipse (cx - D / 2.0f, cy - D / 2.0f, D, D);
    });
}

// Shading over the cap, in an image of the truncated diameter. It is drawn unrotated, so the
// darkening stays fixed while the grain turns.
void Tessel_LAF::prepareKnobConicalGrad()
{
    const auto d = knobDiameter;
    const auto size = towardZero (d);
    const auto b = knobBevelWidth;

    knob.conicalGrad = CachedImages::findOrDraw (CachedImages::knobConicalGrad, size, size, [&] (juce::Image& image) {
        // Darker at 9 and 3 o'clock: a rim, then the whole top, fainter.
        juce::Graphics g (image);
        const auto shading = [d] (juce::uint32 dark, juce::uint32 darker) {
            return conical (d, { { 0.0, dark }, { 0.13, 0 }, { 0.37, 0 }, { 0.50, darker }, { 0.63, 0 }, { 0.87, 0 }, { 1.0, dark } });
        };

        fillConicalGradient (&g, shading (0x40000000, 0x41000000), d, d, 0.0f, 0.0f, b);
        fillConicalGradient (&g, shading (0x17000000, 0x17000000), d - 2.0f * b, d, 0.0f, 0.0f, 0.0f);
    });
}

// Renders the cap's metallic ring and its grain as two images of the rounded diameter. The grain
// is clipped to the circle inside the bevel so it can be rotated on its own.
void Tessel_LAF::prepareKnobImage()
{
    knobBevelWidth = (float) halfAway (1.25f * scale);

    const auto n = halfEven (knobDiameter);
    const auto b = knobBevelWidth;

    knob.cap = CachedImages::find (CachedImages::knobCap, n, n);
    knob.texture = CachedImages::find (CachedImages::knobTexture, n, n);

    if (knob.cap.isValid() && knob.texture.isValid())
        return;

    knob.cap = CachedImages::blank (n, n);
    knob.texture = CachedImages::blank (n, n);

    if (! knob.cap.isValid())
        return;

    {
        juce::Graphics g (knob.cap);
        fillConicalGradient (&g,
                             conical ((float) halfAway (knobDiameter),
                                      { { 0.0, 0xFF464646 }, { 0.08, 0xFF8C8C8C }, { 0.15, 0xFF3C3C3C }, { 0.40, 0xFF9B9B9B }, { 0.50, 0xFF323232 }, { 0.75, 0xFF555555 }, { 0.87, 0xFF000000 }, { 1.0, 0xFF464646 } }),
                             (float) n, (float) n, 0.0f, 0.0f, b + 2.0f);
    }

    {
        // Grain of the top; it overlaps the rim by two pixels.
        juce::Graphics g (knob.texture);
        g.reduceClipRegion (ellipse (b, b, (float) n - 2.0f * b, (float) n - 2.0f * b));
        // Level 24 on about the top half and 23 below (halfEven(0.5) rounds to 0), plus grain of
        // 0..14.
        g.drawImageAt (grain (
                           n, n, [n] (int y) { return halfEven (1.0f - (float) y / (float) n) + 23; }, 15),
                       0, 0);
    }

    CachedImages::keep (knob.cap, CachedImages::knobCap);
    CachedImages::keep (knob.texture, CachedImages::knobTexture);
}

// Sliders that are not encoders use -1 for both paramId and slot.
void Tessel_LAF::drawRotarySlider (juce::Graphics& g, int, int, int, int, float position,
                                   float startAngle, float endAngle, juce::Slider& slider)
{
    const auto* encoder = dynamic_cast<Tessel_Encoder*> (&slider);
    const auto paramId = encoder != nullptr ? encoder->paramId : -1;
    const auto slot = encoder != nullptr ? encoder->knobSlot : -1;

    // A knob that never took a slot shows its grain at the start angle.
    const auto textureAngle = juce::isPositiveAndBelow (slot, (int) knobTextureAngles.size())
                                  ? knobTextureAngles[(size_t) slot]
                                  : knobStartAngle;

    const auto c = knobRadius;
    const auto s = scale;
    const auto centre = juce::AffineTransform::translation (knobCentre, knobCentre);
    const auto k = KnobDotIndex::forKnob (paramId, position, slider.getValue());
    // The pointer snaps to dot k: k = 0 lands on startAngle and k = numDots - 1 on endAngle.
    const auto theta = startAngle + ((float) k / (float) (KnobDotIndex::numDots - 1)) * (endAngle - startAngle);

    g.setOpacity (1.0f);
    // Layer order is ruler, shadow, cap, rotated grain, fixed shading, then pointer. The cap and
    // grain are shifted by -c so their centre lands on knobCentre.
    drawLayer (g, knob.ruler, {});
    drawLayer (g, knob.shadow, {});
    drawLayer (g, knob.cap, juce::AffineTransform::translation (-c, -c).followedBy (centre));
    drawLayer (g, knob.texture, juce::AffineTransform::translation (-c, -c).rotated (textureAngle).followedBy (centre));
    // The shading sits at a truncated whole-pixel offset; for example, size 117 gives 58.5 - 31.5
    // = 27.
    drawLayer (g, knob.conicalGrad, juce::AffineTransform::translation ((float) towardZero (knobCentre - c), (float) towardZero (knobCentre - c)));
    // Before rotating by theta, the pointer's centre is 9.36s + c above the knob centre, on the
    // dot ring.
    drawLayer (g, knob.pointer, juce::AffineTransform::translation (-11.7f * s, -(11.7f * s + 9.36f * s + c)).rotated (theta).followedBy (centre));
}
