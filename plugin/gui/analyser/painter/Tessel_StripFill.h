#pragma once

#include <TesselModules.h>

// Fills a path one strip of rows at a time. The software renderer rasterises a
// path into a table of edges spanning the whole clip: for the analyser's
// jagged spectra at its full size that table outgrows the caches, and each
// fill spends most of its time missing them. A strip's table stays small, and
// every pixel gets the same coverage as in one pass, the strips' edges lying
// on whole device rows.
struct Tessel_StripFill
{
    static constexpr int stripRows = 64;

    static void fill (juce::Graphics& g, const juce::Path& path);
};
