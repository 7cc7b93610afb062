#pragma once

#include <TesselModules.h>

#include <initializer_list>
#include <utility>

// Drawing pieces shared by the analyser settings panel's knobs and buttons.
namespace Tessel_FFT_Drawing
{
// A gradient for fillConicalGradient: stops as (proportion, ARGB) pairs and
// the two points `length` apart, which sets the lookup table's resolution.
juce::ColourGradient conicalStops (float length, std::initializer_list<std::pair<double, juce::uint32>> stops);

// A new transparent ARGB image (at least one pixel each way).
juce::Image clearImage (int width, int height);

// Draws `image` scaled by `scale` unless it is empty or nothing would show.
void drawScaled (juce::Graphics& g, const juce::Image& image, float scale, float opacity = 1.0f);
} // namespace Tessel_FFT_Drawing
