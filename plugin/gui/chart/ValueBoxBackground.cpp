/*
 * Renders the value box plate as a translucent dark rounded rectangle with an inner shadow drawn
 * along the same path.
 */
#include "ValueBoxBackground.h"

namespace
{
const juce::Colour plateColour { 0xBF242528 };
const juce::Colour innerEdgeColour { 0x40FFFFFF };
constexpr float cornerSize = 12.0f; // image pixels
constexpr int innerEdgeRadius = 5;
} // namespace

juce::Image renderValueBoxBackground (int width, int height)
{
    // Sizes of zero or below give one pixel, and the cleared image keeps the corners outside the
    // plate transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (image);

    juce::Path plate;
    plate.addRoundedRectangle (image.getBounds().toFloat(), cornerSize);
    g.setColour (plateColour);
    g.fillPath (plate);

    juce::FigmaShadow innerEdge;
    innerEdge.colour = innerEdgeColour;
    innerEdge.radius = innerEdgeRadius;
    innerEdge.drawInnerShadowForPath (g, plate);
    return image;
}
