/*
 * Builds the outlines of the menu bar's toggle symbols as juce::Path objects, each in its own
 * units. Three helpers share the work: frame turns a rounded rectangle into a filled ring of width
 * stroke, strokeOf turns a centre line into a filled outline with rounded joins and caps, and
 * letterInSquare puts a letter, stroked 14 wide, inside a 138 by 139.3 frame. The public functions
 * add bars, teeth, arcs or letters to these shapes.
 */
#include "MenuBarSymbols.h"

namespace MenuBarSymbols
{
namespace
{
constexpr float stroke = 12.0f;

// A rounded frame of the given outer size and line width, holes included.
juce::Path frame (float w, float h, float corner)
{
    juce::Path outline;
    // The outline is inset by half the stroke so that the ring's outer edge lands exactly on 0..w
    // and 0..h. For example, with w = 198 the rectangle spans 6..192, and the 12-wide stroke
    // reaches 0..198.
    outline.addRoundedRectangle (stroke / 2, stroke / 2, w - stroke, h - stroke, corner);
    juce::Path p;
    juce::PathStrokeType (stroke).createStrokedPath (p, outline);
    return p;
}

juce::Path strokeOf (const juce::Path& centreLine, float width)
{
    juce::Path p;
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (p, centreLine);
    return p;
}

// A letter drawn as strokes inside the rounded square.
juce::Path letterInSquare (const juce::Path& letter)
{
    auto p = frame (138.0f, 139.3f, 24.0f);
    p.addPath (strokeOf (letter, 14.0f));
    return p;
}
} // namespace

juce::Path doublePanel()
{
    auto p = frame (198.0f, 138.0f, 22.0f);
    // The crossbar spans y 63..75 and is centred on 69, half of 138, so it splits the frame into
    // two equal panels.
    p.addRectangle (0.0f, 63.0f, 198.0f, stroke);
    return p;
}

juce::Path analyserSettings()
{
    // Twelve teeth around a ring; the hole runs the other way round, so
    // the buttons' non-zero fill leaves it open.
    constexpr int teeth = 12, holeSteps = 48;
    const juce::Point<float> centre { 52.5f, 52.5f };
    constexpr float outer = 52.5f, root = 42.0f, hole = 17.0f;
    const auto twoPi = juce::MathConstants<float>::twoPi;
    juce::Path p;

    // There are 48 points at 7.5 degree steps, four per tooth; steps 1 and 2 lie on the outer
    // radius, which gives each tooth a flat top one step wide.
    for (int i = 0; i < teeth * 4; ++i)
    {
        const auto radius = (i % 4 == 1 || i % 4 == 2) ? outer : root;
        const auto point = centre.getPointOnCircumference (radius, twoPi * (float) i / (float) (teeth * 4));

        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    p.closeSubPath();

    for (int i = 0; i < holeSteps; ++i)
    {
        const auto point = centre.getPointOnCircumference (hole, -twoPi * (float) i / (float) holeSteps);

        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    p.closeSubPath();
    return p;
}

juce::Path analyser()
{
    auto p = frame (198.0f, 138.0f, 22.0f);
    constexpr float heights[] { 30, 62, 46, 80, 56, 38, 22 };
    // The bars stand on y = 112 and grow upward, so the tallest (80) reaches y = 32, below the
    // frame's inner edge at 12.
    const auto base = 138.0f - 26.0f;

    for (int i = 0; i < 7; ++i)
        p.addRectangle (30.0f + (float) i * 21.0f, base - heights[i], 12.0f, heights[i]);

    return p;
}

juce::Path channelL()
{
    juce::Path l;
    l.startNewSubPath (52.0f, 38.0f);
    l.lineTo (52.0f, 100.0f);
    l.lineTo (92.0f, 100.0f);
    return letterInSquare (l);
}

juce::Path channelR()
{
    juce::Path r;
    r.startNewSubPath (50.0f, 101.0f);
    r.lineTo (50.0f, 38.0f);
    r.lineTo (74.0f, 38.0f);
    r.cubicTo (96.0f, 38.0f, 96.0f, 72.0f, 74.0f, 72.0f);
    r.lineTo (50.0f, 72.0f);
    r.startNewSubPath (72.0f, 72.0f);
    r.lineTo (92.0f, 101.0f);
    return letterInSquare (r);
}

juce::Path link()
{
    // Two open rounded links facing each other, joined by a short bar.
    juce::Path left, right;
    left.addRoundedRectangle (5.0f, 5.0f, 52.0f, 42.0f, 21.0f);
    right.addRoundedRectangle (59.7f, 5.0f, 52.0f, 42.0f, 21.0f);
    // Both links are stroked rings whose 21 corner radius gives fully round ends. Their outer
    // edges, 0..62 and 54.7..116.7, overlap in the middle.
    auto p = strokeOf (left, 10.0f);
    p.addPath (strokeOf (right, 10.0f));
    p.addRoundedRectangle (36.0f, 21.0f, 44.7f, 10.0f, 5.0f);
    return p;
}

juce::Path audition()
{
    juce::Path s;
    s.startNewSubPath (122.0f, 36.0f);
    s.cubicTo (110.0f, 22.0f, 80.0f, 26.0f, 82.0f, 46.0f);
    s.cubicTo (84.0f, 64.0f, 122.0f, 56.0f, 122.0f, 78.0f);
    s.cubicTo (122.0f, 98.0f, 90.0f, 100.0f, 80.0f, 86.0f);
    auto p = strokeOf (s, 12.0f);

    // Two arcs each side, the outer ones taller.
    const juce::Point<float> centre { 101.65f, 60.05f };

    // Each pair gives a radius and a half-span in radians around the side's midpoint: the inner
    // arcs are 62 with ±0.75, the outer arcs 94 with ±0.62.
    for (auto [radius, span] : { std::pair { 62.0f, 0.75f }, std::pair { 94.0f, 0.62f } })
        for (auto side : { -1.0f, 1.0f })
        {
            juce::Path arc;
            // JUCE measures arc angles clockwise from twelve o'clock, so +halfPi places an arc on
            // the right of the S and -halfPi on the left.
            const auto mid = side * juce::MathConstants<float>::halfPi;
            arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, mid - span, mid + span, true);
            p.addPath (strokeOf (arc, 10.0f));
        }

    return p;
}
} // namespace MenuBarSymbols
