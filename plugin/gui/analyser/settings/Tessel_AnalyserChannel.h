#pragma once

// ANALYSER CHANNEL: which spectra are drawn.
namespace Tessel_AnalyserChannel
{
enum : int
{
    inputOnly = 0,
    outputOnly = 1,
    bothSpectra = 2,
    noSpectrum = 3
};
} // namespace Tessel_AnalyserChannel
