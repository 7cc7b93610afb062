/*
 * Picks the flags for click-to-reset and fine drag from the plug-in wrapper type. Every wrapper
 * not named as a VST format or AAX gets alt to reset and shift for fine dragging.
 */
#include "KnobModifiers.h"

KnobModifiers KnobModifiers::forWrapper (juce::AudioProcessor::WrapperType wrapper)
{
    using Keys = juce::ModifierKeys;
    constexpr int command = Keys::commandModifier, alt = Keys::altModifier, shift = Keys::shiftModifier;

    switch (wrapper)
    {
        case juce::AudioProcessor::wrapperType_VST:
        // In VST and VST3, command resets and shift drags fine. In AAX, alt resets and command
        // drags fine.
        case juce::AudioProcessor::wrapperType_VST3: return { command, shift };
        case juce::AudioProcessor::wrapperType_AAX: return { alt, command };
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_AudioUnit:
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
        case juce::AudioProcessor::wrapperType_Standalone:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2:
        default: return { alt, shift };
    }
}
