// Unity source of the zr_hid module: every implementation file of the module is included here.

#include "zr_hid.h"

#include "platform/HidReportDescriptor.cpp"
#include "platform/HidapiPlatform.cpp"
#include "platform/HidPlatformFactory.cpp"
#include "device/HidReportWriter.cpp"
#include "device/HidDevice.cpp"
#include "device/HidIOAccessor.cpp"
#include "device/HidManager.cpp"
#include "params/HidAutomatableParameter.cpp"
#include "params/HidNonAutomatableParameter.cpp"
