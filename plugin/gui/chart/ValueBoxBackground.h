#pragma once

#include <TesselModules.h>

// The dark rounded plate behind a chart value box, with a faint light inner
// edge. Rendered at twice the box's first size and then stretched.
juce::Image renderValueBoxBackground (int width, int height);
