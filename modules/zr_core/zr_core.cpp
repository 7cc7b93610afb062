// Unity source of the zr_core module: every implementation file of the module is included here.

#include "zr_core.h"

#include "params/ZrParamData.cpp"
#include "params/ZrHostChangeDoorbell.cpp"
#include "params/ZrHostChangePoller.cpp"
#include "params/ZrParamsManager.cpp"
#include "params/ZrDawParameter.cpp"
#include "params/ZrStereoParameterLinker.cpp"
#include "params/ThreadBarierNonAutomatableParameter.cpp"
#include "commands/ZrCommand.cpp"
#include "plugin/ZrMessageThreadTeardownLock.cpp"
#include "plugin/ZrPluginInstance.cpp"
#include "editor/ZrPluginEditor.cpp"
