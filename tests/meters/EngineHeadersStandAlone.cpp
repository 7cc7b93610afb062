// The analysis engine's headers compile without the window's chart headers:
// the engine knows the chart it feeds only through ZrFftChartTarget.
#include <zr_dsp/zr_dsp.h>
#include <zr_meters/analysis/zr_meters_analysis.h>

#include <type_traits>

#ifdef ZR_METERS_H_INCLUDED
#error "this file must not see the whole zr_meters module"
#endif

static_assert (std::is_base_of_v<juce::ZrFftChartEngine, juce::ZrFftProcessor>);
static_assert (std::is_abstract_v<juce::ZrFftChartTarget>);
