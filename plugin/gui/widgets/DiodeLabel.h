#pragma once

#include <TesselModules.h>

#include <functional>

// The text over one diode of a selector; a click selects its position.
class DiodeLabel : public juce::Label
{
public:
    DiodeLabel() = default;

    void mouseDown (const juce::MouseEvent&) override
    {
        if (onClick)
            onClick();
    }

    std::function<void()> onClick;
};
