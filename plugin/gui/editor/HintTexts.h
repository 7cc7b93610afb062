#pragma once

#include <TesselModules.h>

// The descriptions the hint bar shows, each kept once. The control's name
// sits between "<b>" and "</b>". An id without a text gives the empty text.
namespace TesselHintTexts
{
// By host parameter id; both channels of a control share a text.
juce::String forParameter (int id);

// By setting id.
juce::String forSetting (int id);
} // namespace TesselHintTexts
