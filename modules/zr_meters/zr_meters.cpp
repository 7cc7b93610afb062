// Unity source of the zr_meters module: every implementation file of the module is included here.

#include "zr_meters.h"
#include "analysis/zr_meters_analysis.cpp"
#include "chart/zr_meters_chart.cpp"
