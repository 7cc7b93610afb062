#pragma once

#include <TesselModules.h>

// Paints an angular gradient: a pixel's colour depends only on its direction
// from the centre of a circle of `diameter` pixels, centred in the square of
// side `areaSize` at g's origin. The stops run clockwise from 9 o'clock
// (0.25 straight up, 0.5 to the right, 0.75 straight down). The gradient's
// two points only set the resolution of its lookup table, so callers make
// them as far apart as the image is wide.
// With 0 < ringWidth < diameter / 2 only a ring of that width at the edge is
// drawn and g's clip is left as it was; otherwise the whole disc is drawn and
// g stays clipped to it. A gradient without stops draws nothing.
// Meant for pre-rendering cached images, never for per-frame painting.
void fillConicalGradient (juce::Graphics* g, const juce::ColourGradient& gradient, const float& diameter,
                          const float& areaSize, const float& shiftX, const float& shiftY, const float& ringWidth);
