// Unity source of the zr_dsp module: every implementation file of the module is included here.

#include "zr_dsp.h"

#include "analysis/ZrTapFifo.cpp"
