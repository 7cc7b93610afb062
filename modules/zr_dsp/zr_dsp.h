/*
BEGIN_JUCE_MODULE_DECLARATION
 ID:               zr_dsp
 vendor:           zorvane
 version:          1.0.0
 name:             ZR DSP: analysis buffers
 description:      ZR DSP: analysis buffers
 license:          Proprietary
 minimumCppStandard: 20
 dependencies:     zr_core,juce_dsp
END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define ZR_DSP_H_INCLUDED

#include <zr_core/zr_core.h>
#include <juce_dsp/juce_dsp.h>

#include "analysis/ZrFftBufferSetLayout.h"
#include "analysis/ZrTapFifo.h"
