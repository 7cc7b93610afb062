#pragma once

#include <TesselModules.h>

// A knob or a chart handle held still has its band heard alone: after the
// hold, with AUDITING OPTION on, the band's audition id goes into FILTER
// AUDITION of its channel, and the release clears it. The knob and the handle
// each time the hold themselves; both write through here.
namespace BandAudition
{
// How long a press is held before its band is heard.
constexpr int holdMs = 200;

using Source = juce::ZrParamsManager::NonAutomatableParamListener;

// The audition's reading of CHANNEL LINKED: any value but 0 has the band
// heard on both channels. The hover marks round it instead (ControlMasks::isLinked).
bool isHeardOnBothChannels (const juce::ZrParamsManager& hub);

// The hold is over: with AUDITING OPTION on, the band's id goes into FILTER
// AUDITION of channel (0 is the left), then of the other channel while
// isHeardOnBothChannels.
void start (juce::ZrParamsManager& hub, int channel, int auditionId, Source* source);

// The release clears both channels, whatever the link, the option or
// whether an audition had begun.
void clearBothChannels (juce::ZrParamsManager& hub, Source* source);
} // namespace BandAudition
