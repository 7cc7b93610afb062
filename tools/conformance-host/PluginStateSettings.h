#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <optional>

namespace tessel::host
{
// The plug-in's own state travels inside the format's (VST3: XML in JUCE's
// binary form, LV2: Turtle) as JUCE's base64 text. Writes the given
// settings (by id) into the tree that text holds and returns the format's
// state with it; nothing when the text or one of the settings is missing.
std::optional<juce::MemoryBlock> stateWithSettings (const juce::MemoryBlock& formatState,
                                                    const std::map<int, juce::var>& settings);

// The state with the settings that describe the running session rather than
// the project (CAN UNDO, CAN REDO, CAN PASTE) cleared: they are saved but
// never read back, and a restore may become an undo step or not, depending
// on how long after the last change it comes.
juce::MemoryBlock withoutSessionFlags (const juce::MemoryBlock& formatState);
} // namespace tessel::host
