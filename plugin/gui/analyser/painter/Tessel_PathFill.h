#pragma once

#include "Tessel_EdgeRows.h"

#include <TesselModules.h>

#include <vector>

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

    // Storage kept by the caller from one fill to the next: a path's lines
    // are taken from it once, however many parts of the image it fills.
    struct Scratch
    {
        struct Flattened
        {
            const juce::Path* path = nullptr;
            juce::Rectangle<float> bounds; // another path at the same place is taken again
            std::vector<Tessel_EdgeRows::Line> lines;
        };

        Tessel_EdgeRows rows;
        std::vector<Flattened> flattened;
    };

    // g must draw into `pixels` (ARGB), unscaled, clipped to one rectangle;
    // the paths filled must not change while it lasts.
    Tessel_PathFill (juce::Graphics& g, const juce::Image::BitmapData& pixels, Scratch& scratch);

    juce::Graphics& getGraphics() const noexcept { return g; }
    // The pixels g draws into, where the fills write them directly.
    const juce::Image::BitmapData* getPixels() const noexcept { return pixels; }

    void setColour (juce::Colour c);

    // As g.fillPath (path) with the colour set; through a Graphics in strips
    // of rows (see Tessel_StripFill).
    void fill (const juce::Path& path) const;

    // Into pixels only: as fill() for a path made of these lines.
    void fill (const Tessel_EdgeRows::Line* lines, size_t numLines, bool useNonZeroWinding) const;

private:
    juce::Graphics& g;
    const juce::Image::BitmapData* pixels = nullptr;
    Scratch* scratch = nullptr;
    juce::Colour colour;
};
