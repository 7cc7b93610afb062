#pragma once

#include "HostBuildOptions.h"

// Support that is still being built elsewhere. A check that needs it skips
// with the reason below until it lands; the flag then turns true by itself.
namespace tessel::host::pending
{
    // The counting allocation guard of the test support is compiled in.
   #if TESSEL_HOST_HAS_ALLOCATION_GUARD
    inline constexpr bool allocationGuard = true;
   #else
    inline constexpr bool allocationGuard = false;
   #endif
    inline constexpr const char* allocationGuardReason =
        "tests/support/AllocationGuard is not on this branch yet; expected to pass once it lands";
}
