#include <bit>
#include <cstring>

#include "ZrFilterSpectralPlot.cpp"
#include "ZrFftSpectrumFrame.cpp"
#include "ZrFftProcessor.cpp"
#include "ZrFftProcessorSettings.cpp"
#include "ZrFftEngineInfo.cpp"
#include "ZrFftSettingsRouter.cpp"
