#pragma once

#include <TesselModules.h>

// Which modifier keys reset a knob to its default on a click and which make
// its drag fine, by plug-in format: each host family has its own habit.
// Values are juce::ModifierKeys flag sets. Command is the platform's command
// key (Ctrl where there is no Command key), so a reset stays reachable.
struct KnobModifiers
{
    int reset;
    int fine;

    static KnobModifiers forWrapper (juce::AudioProcessor::WrapperType wrapper);

    bool operator== (const KnobModifiers& other) const { return reset == other.reset && fine == other.fine; }
};
