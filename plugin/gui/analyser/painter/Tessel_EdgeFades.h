#pragma once

#include <TesselModules.h>

#include <vector>

// A ZrGradientMask's strips as rows of colours, taken from the mask's own
// drawing, so that they can be blended straight into an image's pixels: each
// pixel gets what drawMask gives it there. A strip along the left or right
// edge has a colour per column, one along the top or bottom a colour per row.
class Tessel_EdgeFades
{
public:
    // Takes the colours of the mask as it is now (after its updateGradients).
    void capture (const juce::ZrGradientMask& mask);

    // As mask.drawMask (g) within `area`, for g drawing unscaled into
    // `pixels` (ARGB).
    void blendInto (const juce::Image::BitmapData& pixels, juce::Rectangle<int> area) const;

private:
    struct Strip
    {
        juce::Rectangle<int> region;
        bool coloursPerColumn;
        std::vector<juce::uint32> colours; // premultiplied ARGB words
    };

    std::vector<Strip> strips; // in the order the mask draws them
};
