// Unity source of the zr_gui module: every implementation file of the module is included here.

#include "zr_gui.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "drawing/ZrPathHelpers.cpp"
#include "text/ZrTypedValueParser.cpp"
#include "params/ZrHubSubscriptions.cpp"
#include "widgets/ZrSlider.cpp"
#include "drawing/ZrStackBlur.cpp"
#include "drawing/FigmaShadow.cpp"
#include "drawing/ZrGradientMask.cpp"
#include "animation/ZrProxyComponent.cpp"
#include "animation/ZrVBlankComponentAnimator.cpp"
#include "text/ZrFormattedTextRuns.cpp"
#include "text/ZrFormattedText.cpp"
#include "hint/zr_hint_bar.cpp"
#include "menubar/MenuBarButton.cpp"
#include "menubar/MenuBarShapeButton.cpp"
#include "menubar/MenuBarUsbButton.cpp"
#include "menubar/MenuBarTextButton.cpp"
#include "menubar/MenuBarShapes.cpp"
#include "menubar/ZrMainMenu.cpp"
#include "snapshots/SnapshotSegments.cpp"
#include "snapshots/ZrSnapshots.cpp"
