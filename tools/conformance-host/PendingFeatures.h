#pragma once

#include "HostBuildOptions.h"

// Behaviour that is still being built elsewhere. A check that needs it skips
// with the reason below until it lands; then the flag turns true and the skip
// goes away.
namespace tessel::host::pending
{
    // The plug-in's saved state (get/setStateInformation) carries the parameters.
    inline constexpr bool savedStateCarriesParameters = false;
    inline constexpr const char* savedStateReason =
        "the plug-in's saved state does not carry its parameters yet; expected to pass once it lands";

    // The counting allocation guard of the test support is compiled in.
   #if TESSEL_HOST_HAS_ALLOCATION_GUARD
    inline constexpr bool allocationGuard = true;
   #else
    inline constexpr bool allocationGuard = false;
   #endif
    inline constexpr const char* allocationGuardReason =
        "tests/support/AllocationGuard is not on this branch yet; expected to pass once it lands";
}
