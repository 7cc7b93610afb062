#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tessel::host
{
// What a host must see of one host parameter, from the product's own table.
struct ExpectedParameter
{
    juce::String name;
    juce::StringArray choices; // empty for a knob
    juce::String defaultText; // the plug-in's text for its default
};

// The 22 host parameters in id order.
std::vector<ExpectedParameter> expectedParameters();
} // namespace tessel::host
