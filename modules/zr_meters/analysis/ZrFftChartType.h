#pragma once

namespace juce
{
// The analyser's chart type, shared by the analysis engine and the chart builder.
// Only the filled spectrum is drawn by the window; the others are kept so that a
// stored value of any of them stays meaningful. The underlying int lets any value
// travel (an unknown one is ignored by whoever receives it).
enum ZrFftChartType : int
{
    zrFftChartSpectrum = 0, // filled spectrum
    zrFftChartBars = 1, // one bar per display point
    zrFftChartDots = 2, // one dot per display point
    zrFftChartPoints = 3, // smoothed points only, no path
    zrFftChartPhaseCorrelation = 4, // per-bin phase correlation (builder side)
    zrFftChartCrossSpectrum = 5 // cross-spectrum stores that feed type 4 (engine side)
};
} // namespace juce
