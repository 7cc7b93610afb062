#pragma once

namespace juce
{
    // How the analyser draws its spectra; shared by the analysis engine and the
    // chart builder. The window only uses the filled spectrum.
    enum ZrFftChartType : int
    {
        filledSpectrum = 0,
        spectrumBars,
        spectrumDots,
        spectrumPoints,
        phaseCorrelation,
        crossSpectrum
    };
}
