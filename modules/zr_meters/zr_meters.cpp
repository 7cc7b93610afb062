// Unity source of the zr_meters module: every implementation file of the module is included here.

#include "zr_meters.h"

#include <bit>

#include "analysis/ZrFilterSpectralPlot.cpp"
#include "analysis/ZrFftSpectrumFrame.cpp"
#include "analysis/ZrFftProcessor.cpp"
#include "analysis/ZrFftProcessorSettings.cpp"
