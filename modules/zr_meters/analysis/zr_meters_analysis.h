#pragma once

// The processor side of the analyser: the analysis engine, its FIFO feed, the
// per-frame spectrum and the per-tap plot curves. Needs the chart builder's
// declarations (chart/zr_meters_chart.h) first.
#include "ZrFilterSpectralPlot.h"
#include "ZrFftSpectrumFrame.h"
#include "ZrFftProcessor.h"
#include "ZrFftEngineInfo.h"
#include "ZrFftSettingsRouter.h"
