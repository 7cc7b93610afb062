/*
BEGIN_JUCE_MODULE_DECLARATION
 ID:               zr_gui
 vendor:           zorvane
 version:          1.0.0
 name:             ZR GUI: animator, drawing functions, menu bar, snapshot and hint bars
 description:      ZR GUI: animator, drawing functions, menu bar, snapshot and hint bars
 license:          Proprietary
 minimumCppStandard: 20
 dependencies:     zr_core,juce_gui_extra
END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define ZR_GUI_H_INCLUDED

#include <zr_core/zr_core.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <atomic>
#include <functional>
#include "drawing/ZrPathHelpers.h"
#include "text/ZrTypedValueParser.h"
#include "hint/Zr_ComponentWithHint.h"
#include "params/ZrHubSubscriptions.h"
#include "widgets/ZrSlider.h"
#include "drawing/ZrStackBlur.h"
#include "drawing/FigmaShadow.h"
#include "drawing/ZrGradientMask.h"
#include "animation/ZrProxyComponent.h"
#include "animation/ZrVBlankComponentAnimator.h"
#include "text/ZrFormattedTextRuns.h"
#include "text/ZrFormattedText.h"
#include "hint/zr_hint_bar.h"
#include "menubar/MainMenuColours.h"
#include "menubar/MenuBarButton.h"
#include "menubar/MenuBarShapeButton.h"
#include "menubar/MenuBarUsbButton.h"
#include "menubar/MenuBarTextButton.h"
#include "menubar/MenuBarShapes.h"
#include "menubar/ZrMainMenu.h"
#include "snapshots/SnapshotSegments.h"
#include "snapshots/ZrSnapshots.h"
