#pragma once

#include "Tessel_EdgeRows.h"

#include <TesselModules.h>

// Fills paths with a colour for the analyser's layers: through a Graphics,
// or, for a Graphics drawing into an ARGB image the caller holds the pixels
// of, straight into those pixels. There every pixel gets what the software
// renderer gives it (the same edge table, the same blend), but the table is
// built without regrowing and runs of pixels are blended several at a time
// where the renderer blends one per step: the spectra's translucent fills
// cover most of a large view every frame.
class Tessel_PathFill
{
public:
    explicit Tessel_PathFill (juce::Graphics& g);

    // g must draw into `pixels` (ARGB), unscaled, clipped to one rectangle;
    // `rows` is scratch storage, kept by the caller for the next fill.
    Tessel_PathFill (juce::Graphics& g, const juce::Image::BitmapData& pixels, Tessel_EdgeRows& rows);

    juce::Graphics& getGraphics() const noexcept { return g; }
    // The pixels g draws into, where the fills write them directly.
    const juce::Image::BitmapData* getPixels() const noexcept { return pixels; }

    void setColour (juce::Colour c);

    // As g.fillPath (path) with the colour set; through a Graphics in bands
    // of rows (see Tessel_BandedFill).
    void fill (const juce::Path& path) const;

private:
    juce::Graphics& g;
    const juce::Image::BitmapData* pixels = nullptr;
    Tessel_EdgeRows* rows = nullptr;
    juce::Colour colour;
};
