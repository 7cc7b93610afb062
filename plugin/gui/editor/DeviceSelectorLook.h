#pragma once

#include <TesselModules.h>

// What the device selector's rows and its information item share in how
// they are drawn.
namespace DeviceSelectorLook
{
inline const juce::Colour textColour { 0xffb3b6bd };
inline const juce::Colour connectedHereColour { 0xff0092ff };
inline const juce::Colour popupBackground { 0xff303030 };
inline const juce::Colour buttonColour { 0xff1e1e1e };

// The framework's default typeface at 28.
juce::Font textFont();

// While the popup highlights the entry: a dark vertical gradient, leaving
// two units free at the top and bottom.
void paintHighlight (juce::Graphics& g, const juce::Component& entry, bool highlighted);
} // namespace DeviceSelectorLook
