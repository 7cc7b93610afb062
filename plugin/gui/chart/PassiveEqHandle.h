#pragma once

#include "ChartHandle.h"

// A band handle with the band's knob picture, 16 x 16 at scale 1.
class PassiveEqHandle : public ChartHandle
{
public:
    PassiveEqHandle (TesselParamsManager& params, ParamData::FilterHandleId filterHandleId, int channel, juce::Colour colour);

    // Sizes the handle; the knob picture is made once per band, at the first
    // size, and stretched at every later one.
    void setDefaultSize (float width, float height) override;

    // The image-cache key of a band's knob picture; 0 for no band.
    static juce::int64 imageKeyFor (ParamData::FilterHandleId id) noexcept;
    static juce::Image renderKnobImage (juce::Colour colour, float width, float height);
};
