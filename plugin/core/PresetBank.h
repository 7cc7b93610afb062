#pragma once

#include <TesselModules.h>

// The built-in preset bank: 46 presets in author folders, embedded as one
// binary value-tree stream. Every construction of the plug-in writes each bank
// preset into the preset folder where nothing exists at its path yet, so a
// preset the user changed is kept and one the user deleted comes back.
namespace TesselPresetBank
{
inline const juce::Identifier bankType { "ZR_TESSEL_1_0_0_DEFAULT_PRESET_MEMORY" };
inline const juce::Identifier parentPath { "PARENT_PATH" };
inline const juce::Identifier presetName { "PRESET_NAME" };

// The bank's root tree, read from the embedded stream.
juce::ValueTree read();

// Where a bank entry goes below the preset folder, or a file with an
// empty path when its names would lead elsewhere (absolute, empty, "..",
// a separator inside a name).
juce::File getTargetFile (const juce::File& presetFolder, const juce::ValueTree& entry);

// Writes the missing bank presets; returns how many files were written.
// A preset that cannot be written is skipped without a message.
int seed (const juce::File& presetFolder, const juce::ValueTree& bank = read());
} // namespace TesselPresetBank
