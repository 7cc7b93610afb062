#pragma once

namespace juce
{
// Which engine juce::dsp::FFT runs on here. The build asks for FFTW, which
// JUCE loads from libfftw3f.so at run time; without it JUCE falls back to
// its own engine, several times slower at the analyser's sizes.
struct ZrFftEngineInfo
{
    // "FFTW" or "JUCE fallback", by the same test JUCE makes when it picks one.
    static String getEngineName();
    static bool usesFftw();
};
} // namespace juce
