/*
BEGIN_JUCE_MODULE_DECLARATION
 ID:               zr_hid
 vendor:           zorvane
 version:          1.0.0
 name:             ZR HID: device thread and hardware parameters
 description:      ZR HID: device thread and hardware parameters
 license:          Proprietary
 minimumCppStandard: 20
 dependencies:     zr_core
END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define ZR_HID_H_INCLUDED

#include <zr_core/zr_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <poll.h>

#include "platform/HidPlatform.h"
#include "platform/HidReportDescriptor.h"
#include "platform/HidapiPlatform.h"
#include "platform/HidPlatformFactory.h"
#include "device/HidReportWriter.h"
#include "device/HidDevice.h"
#include "device/HidIOAccessor.h"
#include "device/HidManager.h"
#include "params/HwParameter.h"
#include "params/HidAutomatableParameter.h"
#include "params/HidAutomatableParameterDummy.h"
#include "params/HidNonAutomatableParameter.h"
