/*
BEGIN_JUCE_MODULE_DECLARATION
 ID:               zr_core
 vendor:           zorvane
 version:          1.0.0
 name:             ZR core: parameter framework and command bus
 description:      ZR core: parameter framework and command bus
 license:          Proprietary
 minimumCppStandard: 20
 dependencies:     juce_audio_processors,juce_data_structures
END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define ZR_CORE_H_INCLUDED

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

#include "params/ZrParamData.h"
#include <deque>
#include "params/ZrListenerArray.h"
#include "params/ZrHostChangeDoorbell.h"
#include "params/ZrHostChangePoller.h"
#include "params/ZrParamsManager.h"
#include "params/ZrDawParameter.h"
#include "params/ZrHardwareSource.h"
#include "params/ZrStereoParameterLinker.h"
#include "params/ThreadBarierNonAutomatableParameter.h"
#include "commands/ZrCommand.h"
#include "plugin/ZrMessageThreadTeardownLock.h"
#include "plugin/ZrPluginInstance.h"
#include "editor/ZrPluginEditor.h"
