#pragma once

// The window side of the analyser: chart builder and ruler. The ruler's labels are glyph
// outlines made by zr_gui's path helpers.
#include <zr_gui/zr_gui.h>

#include "../analysis/ZrFftChartType.h"
#include "../analysis/ZrFftChartTarget.h"
#include "../analysis/ZrFftChartEngine.h"
#include "ZrAnalyserLimits.h"
#include "ZrPoint.h"
#include "ZrFftFallFunctions.h"
#include "ZrCentripetalCubic.h"
#include "ZrFilterSpectralPlotGUI.h"
#include "ZrFftChartBuilder.h"
#include "ZrFftRullerScale.h"
#include "ZrFftRuller.h"
