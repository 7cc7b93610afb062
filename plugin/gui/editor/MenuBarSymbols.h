#pragma once

#include <TesselModules.h>

// The outlines of the menu bar's seven toggles, each in its own units
// (the buttons scale them to their content height).
namespace MenuBarSymbols
{
juce::Path doublePanel(); // two stacked panels, 198 x 138
juce::Path analyserSettings(); // a gear wheel with a round hole, 105 x 105
juce::Path analyser(); // seven bars of a spectrum in a frame, 198 x 138
juce::Path channelL(); // an L in a rounded square, 138 x 139.3
juce::Path channelR(); // an R in a rounded square, 138 x 139.3
juce::Path link(); // a chain link, 116.7 x 52
juce::Path audition(); // an S between sound-wave arcs, 203.3 x 120.1
} // namespace MenuBarSymbols
