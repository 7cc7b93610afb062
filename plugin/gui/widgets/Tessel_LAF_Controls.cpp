/*
 * Draws the plugin's round push buttons, popup menus and text labels. A button is four stacked
 * images (shadow, body, pressed tint and glow). buttonSizeUpdated takes them from CachedImages, or
 * renders and stores them when any is missing, and records their offsets. It must run before
 * drawButtonBackground, which only places those layers. Menu rows and section headers scale their
 * font with getScale(), and drawLabel uses the label font and colours held by the look-and-feel.
 */
#include "Tessel_LAF.h"

#include "ConicalGradient.h"
#include "LitDiodeImage.h"
#include "CachedImages.h"
#include "WidgetRounding.h"

namespace
{
using WidgetRounding::halfAway;
using WidgetRounding::halfEven;
using WidgetRounding::towardZero;

// Builds a radial gradient centred in a size x size square. Position 0 is the centre and position
// 1 lies radius to the right, so a radius of size/2 puts stop 1.0 on the inscribed circle's edge.
juce::ColourGradient centred (float size, float radius, std::initializer_list<std::pair<double, juce::uint32>> stops)
{
    juce::ColourGradient g;
    g.point1 = { size / 2.0f, size / 2.0f };
    g.point2 = { size / 2.0f + radius, size / 2.0f };
    g.isRadial = true;

    for (auto [position, argb] : stops)
        g.addColour (position, juce::Colour (argb));

    return g;
}

// Draws an image shifted to (x, y), skipping invalid images and frames whose clip is empty.
void drawLayer (juce::Graphics& g, const juce::Image& image, float x, float y)
{
    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (image, juce::AffineTransform::translation (x, y));
}

juce::Colour menuTextColour()
{
    return GuiTheme::menuBarFontColour;
}
} // namespace

// Rebuilds the button layers for a new button size B. Body, pressed and glow images are 0.7B wide
// and the shadow is 0.8B, each rounded half away from zero. For example, B = 40 gives b = 28, s =
// 32, a body offset of halfAway(6) = 6 and a shadow offset of 7.2. An unchanged size returns
// early.
void Tessel_LAF::buttonSizeUpdated (const int& size)
{
    const auto B = (float) size;

    if (B == buttonSize)
        return;

    buttonSize = B;
    const auto b = halfAway (0.7f * B);
    const auto s = halfAway (0.8f * B);
    buttonBodyOffset = (float) halfAway ((B - (float) b) / 2.0f);
    buttonShadowOffset = 1.2f * buttonBodyOffset;

    button.body = CachedImages::find (CachedImages::buttonBody, b, b);
    button.shadow = CachedImages::find (CachedImages::buttonShadow, s, s);
    button.pressed = CachedImages::find (CachedImages::buttonPressed, b, b);
    button.glow = CachedImages::find (CachedImages::buttonGlow, b, b);

    // The cached set is reused only when all four layers were found; otherwise all four are
    // redrawn and stored again.
    if (button.body.isValid() && button.shadow.isValid() && button.pressed.isValid() && button.glow.isValid())
        return;

    button.body = CachedImages::blank (b, b);
    button.shadow = CachedImages::blank (s, s);
    button.pressed = CachedImages::blank (b, b);
    button.glow = CachedImages::blank (b, b);

    // If body or shadow failed to allocate there is nothing to draw on, so this returns before
    // storing anything.
    if (! button.body.isValid() || ! button.shadow.isValid())
        return;

    const auto bf = (float) b;

    {
        juce::Graphics g (button.shadow);
        // The shadow is solid black out to half the radius, then fades to transparent at the rim.
        g.setGradientFill (centred ((float) s, (float) s / 2.0f, { { 0.0, 0xFF000000 }, { 0.5, 0xFF000000 }, { 1.0, 0x00000000 } }));
        g.fillAll();
    }

    {
        juce::Graphics g (button.pressed);
        // A faint dark tint over the whole disc, laid over the body while pressed.
        g.setColour (juce::Colour (0x13000000));
        g.fillEllipse (0.0f, 0.0f, bf, bf);
    }

    {
        juce::Graphics g (button.body);
        g.setColour (juce::Colour (0xFF969696));
        g.fillEllipse (0.0f, 0.0f, bf, bf);
        // Darkens only the outer 13% of the radius, giving the disc an edge.
        g.setGradientFill (centred (bf, bf / 2.0f, { { 0.0, 0x00000000 }, { 0.87, 0x00000000 }, { 1.0, 0x33000000 } }));
        g.fillEllipse (0.0f, 0.0f, bf, bf);

        // A white arc around 12 to 1 o'clock, kept only at the upper right.
        juce::ColourGradient arc;
        arc.point1 = { bf, 0.0f };
        arc.point2 = { 0.0f, 0.0f };
        for (auto [position, argb] : { std::pair<double, juce::uint32> { 0.0, 0x00FFFFFF }, { 0.25, 0xFFFFFFFF }, { 0.30, 0xFFFFFFFF }, { 0.35, 0xFFFFFFFF }, { 1.0, 0x00FFFFFF } })
            arc.addColour (position, juce::Colour (argb));

        auto ring = CachedImages::blank (b, b);
        {
            juce::Graphics rg (ring);
            fillConicalGradient (&rg, arc, bf, bf, 0.0f, 0.0f, 0.1f * bf);
        }
        auto clipped = CachedImages::blank (b, b);
        {
            juce::Graphics cg (clipped);
            juce::Path clip;
            // The clip circle is the body shifted 0.3b right and 0.3b up, so only the upper-right
            // part of the ring survives.
            clip.addEllipse (0.3f * bf, -0.3f * bf, bf, bf);
            cg.reduceClipRegion (clip);
            cg.drawImageAt (ring, 0, 0);
        }
        g.drawImageAt (clipped, 0, 0);

        // The cover's radius is 0.45b. It is opaque grey out to 0.86 of that (about 0.39b), then
        // fades out, so the highlight shows only in the outer band. For example, b = 28 hides it
        // within about 10.8 px of the centre.
        juce::ColourGradient cover (juce::Colour (0xFF969696), bf / 2.0f, bf / 2.0f,
                                    juce::Colour (0x00969696), 0.95f * bf, bf / 2.0f, true);
        cover.addColour (0.86, juce::Colour (0xFF969696));
        g.setGradientFill (cover);
        g.fillAll();

        g.setColour (juce::Colour (0xFF5A3232));
        juce::Path unlitRing;
        unlitRing.addEllipse (0.15f * bf, 0.15f * bf, 0.7f * bf, 0.7f * bf);
        // The dark ring sits at radius 0.35b, and its stroke is 2 px when b = 27.
        g.strokePath (unlitRing, juce::PathStrokeType (2.0f * bf / 27.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    {
        juce::Graphics g (button.glow);
        // The glow peaks at 0.7 of the half width, which is radius 0.35b, right over the unlit
        // ring drawn in the body.
        g.setGradientFill (centred (bf, bf / 2.0f, { { 0.0, 0x00FF3B5E }, { 0.45, 0x00FF3B5E }, { 0.7, 0xFFFF3B5E }, { 0.95, 0x00FF3B5E }, { 1.0, 0x00FF3B5E } }));
        g.fillEllipse (0.0f, 0.0f, bf, bf);
    }

    CachedImages::keep (button.body, CachedImages::buttonBody);
    CachedImages::keep (button.shadow, CachedImages::buttonShadow);
    CachedImages::keep (button.pressed, CachedImages::buttonPressed);
    CachedImages::keep (button.glow, CachedImages::buttonGlow);
}

// Unpressed, the shadow and body sit at their offsets truncated to whole pixels. Pressed, the
// body, tint and glow stack at 1.025 times the body offset, left fractional, and the shadow moves
// up-left by halfAway(0.05h). For example, h = 7.2 rounds 0.36 to 0, so the shadow stays at 7,
// while h = 12 puts it at 11.
void Tessel_LAF::drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour&, bool, bool down)
{
    const auto o = buttonBodyOffset;
    const auto h = buttonShadowOffset;
    g.setOpacity (1.0f);

    if (! down)
    {
        drawLayer (g, button.shadow, (float) towardZero (h), (float) towardZero (h));
        drawLayer (g, button.body, (float) towardZero (o), (float) towardZero (o));
        return;
    }

    // Pressed: the body sinks a little, its shadow tightens, the ring glows.
    const auto shadowAt = (float) towardZero (h - (float) halfAway (0.05f * h));
    drawLayer (g, button.shadow, shadowAt, shadowAt);

    for (auto* image : { &button.body, &button.pressed, &button.glow })
        drawLayer (g, *image, 1.025f * o, 1.025f * o);
}

// Vertical gradient from the top edge to the bottom edge, with a one-pixel dark frame.
void Tessel_LAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF373737), 0.0f, 0.0f,
                                             juce::Colour (0xFF282828), 0.0f, (float) height, false));
    g.fillAll();
    g.setColour (juce::Colour (0x99000000));
    g.drawRect (0, 0, width, height, 1);
}

// Lays out a menu row from left to right: the icon or tick column, the text, shortcut text
// right-aligned in the same area, and a submenu arrow at the far right.
void Tessel_LAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                    bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                    const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour*)
{
    const auto m = menuTextColour();

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Puts the separator line at about mid height. For example, a 10 px row skips
        // halfEven(4.5) = 4 rows and fills the fifth. The min calls keep both removals within the
        // row.
        r.removeFromTop (std::min (r.getHeight(), halfEven (r.getHeight() * 0.5 - 0.5)));
        g.setColour (m.withAlpha ((juce::uint8) 0x4C));
        g.fillRect (r.removeFromTop (std::min (1, r.getHeight())));
        return;
    }

    auto r = area.reduced (1);
    auto textColour = m;

    if (isHighlighted && isActive)
    {
        juce::ColourGradient fill (juce::Colour (0xFF414141), 0.0f, 0.0f, juce::Colour (0xFF1E1E1E), 0.0f, (float) r.getHeight(), false);
        fill.addColour (0.5, juce::Colour (0xFF282828));
        g.setGradientFill (fill);
        g.fillRect (r);
    }
    else
    {
        // Rows that are not both highlighted and active get no fill, and inactive rows get
        // half-alpha text.
        textColour = m.withMultipliedAlpha (isActive ? 1.0f : 0.5f);
    }

    g.setColour (textColour);
    // Side padding is a twentieth of the row width, at most 5 px.
    r.reduce (std::min (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // Caps the font height so text fits the row with 30% to spare; for example, a 26 px area
    // allows at most 20 px.
    const auto maxHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxHeight)
        font.setHeight (maxHeight);

    g.setFont (font);

    // The icon column is reserved even when there is no icon or tick, so every row's text starts
    // at the same x.
    const auto iconArea = r.removeFromLeft (halfEven (maxHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        // An icon is followed by an extra gap of half the column width.
        r.removeFromLeft (halfEven (maxHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick is scaled into the column narrowed by a fifth of its width on each side.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow size follows the uncapped popup font, not the height-limited font used for the
        // text.
        const auto a = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight (towardZero (a)).getX();
        const auto y = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, y - a / 2.0f);
        arrow.lineTo (x + 0.6f * a, y);
        arrow.lineTo (x, y + a / 2.0f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    // Leaves 3 px between the text and the arrow or the row's right edge.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto small = font;
        small.setHeight (font.getHeight() * 0.75f);
        small.setHorizontalScale (0.95f);
        g.setFont (small);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void Tessel_LAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    // Header text is inset 12 px on the left and 4 px on the right, and kept in the top 80% of the
    // area, resting on its bottom edge.
    g.setFont (GuiTheme::calibriFontBold().withHeight (15.0f * getScale()));
    g.setColour (menuTextColour());
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16, towardZero (area.getHeight() * 0.8f),
                      juce::Justification::bottomLeft, 1);
}

juce::Font Tessel_LAF::getPopupMenuFont()
{
    return GuiTheme::calibriFont().withHeight (15.0f * getScale());
}

// Paints a label as stacked rounded rectangles: a fill, a 10% wash of the outline colour, an inner
// outline 0.75s in, then the text and a 1 px rim. The rim uses the faded border colour when not
// editing, the full border colour while editing an enabled label, and the plain outline colour
// while editing a disabled one.
void Tessel_LAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto s = getScale();
    const auto bounds = label.getLocalBounds().toFloat();
    const auto outline = label.findColour (juce::Label::outlineColourId);

    g.setColour (labelFillColour);
    g.fillRoundedRectangle (bounds, 5.0f * s);
    g.setColour (outline.withMultipliedAlpha (0.1f));
    g.fillRoundedRectangle (bounds, 5.0f * s);

    const auto inset = 0.75f * s;
    // Sizes are clamped at zero, so a label smaller than 1.5s does not give a negative rectangle.
    const auto inner = juce::Rectangle<float> (inset, inset, std::max (0.0f, bounds.getWidth() - 2.0f * inset),
                                               std::max (0.0f, bounds.getHeight() - 2.0f * inset));
    g.setColour (outline);
    g.drawRoundedRectangle (inner, 4.25f * s, 1.5f * s);

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    auto rimColour = outline;

    if (! label.isBeingEdited())
    {
        g.setColour (labelTextColour.withMultipliedAlpha (alpha));
        g.setFont (labelFont);

        auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // Nudges the text down by the scale rounded to whole pixels. It allows as many lines as
        // whole font heights fit, with at least one.
        textArea.translate (0, halfEven (s));
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          std::max (1, towardZero ((float) textArea.getHeight() / labelFont.getHeight())),
                          label.getMinimumHorizontalScale());
        rimColour = labelBorderColour.withMultipliedAlpha (alpha);
    }
    else if (label.isEnabled())
    {
        rimColour = labelBorderColour;
    }

    g.setColour (rimColour);
    g.drawRoundedRectangle (bounds, 5.0f * s, 1.0f);
}
