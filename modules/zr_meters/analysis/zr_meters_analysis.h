#pragma once

// The processor side of the analyser: the analysis engine, its FIFO feed, the
// per-frame spectrum and the per-tap plot curves. It knows the window's chart
// only through ZrFftChartTarget.
#include "ZrFftChartType.h"
#include "ZrFftChartTarget.h"
#include "ZrFftChartEngine.h"
#include "ZrFilterSpectralPlot.h"
#include "ZrFftSpectrumFrame.h"
#include "ZrFftProcessor.h"
#include "ZrFftEngineInfo.h"
#include "ZrFftSettingsRouter.h"
