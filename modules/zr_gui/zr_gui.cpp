// Unity source of the zr_gui module: every implementation file of the module is included here.

#include "zr_gui.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "drawing/ZrPathHelpers.cpp"
#include "text/ZrTypedValueParser.cpp"
#include "drawing/ZrStackBlur.cpp"
#include "drawing/FigmaShadow.cpp"
#include "drawing/ZrGradientMask.cpp"
#include "animation/ZrProxyComponent.cpp"
#include "animation/ZrVBlankComponentAnimator.cpp"
