// Unity source of the zr_gui module: every implementation file of the module is included here.

#include "zr_gui.h"
#include "drawing/ZrPathHelpers.cpp"
#include "text/ZrFormattedTextRuns.cpp"
#include "text/ZrFormattedText.cpp"
#include "hint/zr_hint_bar.cpp"
