#pragma once

#include <TesselModules.h>

// Identifiers of the commands on the instance's command bus.
namespace Ids::zrTessel
{
inline const juce::Identifier copy { "copy" };
inline const juce::Identifier paste { "paste" };
inline const juce::Identifier pasteToAll { "pasteToAll" };
inline const juce::Identifier undo { "undo" };
inline const juce::Identifier redo { "redo" };
inline const juce::Identifier resetPreset { "resetPreset" };
inline const juce::Identifier showDeviceSelector { "showDeviceSelector" };
inline const juce::Identifier revertHardwareSettings { "revertHardwareSettings" };
inline const juce::Identifier channelConfigChanged { "channelConfigChanged" };

// Sent by the preset menu; made from text where they are sent.
inline const juce::Identifier savePreset { "Save preset" };
inline const juce::Identifier loadPreset { "Load preset" };
} // namespace Ids::zrTessel
