/*
BEGIN_JUCE_MODULE_DECLARATION
 ID:               zr_meters
 vendor:           zorvane
 version:          1.0.0
 name:             ZR meters: analysis engine, chart builder and ruler
 description:      ZR meters: analysis engine, chart builder and ruler
 license:          Proprietary
 minimumCppStandard: 20
 dependencies:     zr_dsp,zr_gui,juce_gui_basics
END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define ZR_METERS_H_INCLUDED

#include <zr_dsp/zr_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "analysis/zr_meters_analysis.h"
#include "chart/zr_meters_chart.h"
