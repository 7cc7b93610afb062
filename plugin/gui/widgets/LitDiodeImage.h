#pragma once

#include <TesselModules.h>

// Renders a lit diode of the given radius into image: a soft glow in the
// colour with a brighter core and ring. The image is only redrawn when its
// size (2 × radius, rounded) changes.
void prepareLightDiodeImage (juce::Image& image, const float& radius, const juce::Colour& colour);
