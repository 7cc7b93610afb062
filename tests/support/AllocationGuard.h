#pragma once

namespace tessel::test
{
// Counts, on the calling thread only, every heap allocation, heap release
// and mutex acquisition made while a guard is alive: the test binary
// replaces the global operator new/delete (and, where no sanitizer owns
// them, malloc/free and the pthread lock functions) with counting versions
// that forward to the real ones. Arm it only around the code under test;
// test assertions allocate, so check the counts after the guard is gone.
class AllocationGuard
{
public:
    struct Counts
    {
        long allocations = 0;
        long deallocations = 0;
        long locks = 0;
    };

    AllocationGuard();
    ~AllocationGuard();

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;

    // What this guard saw so far.
    Counts getCounts() const noexcept;

    // Whether malloc/free and mutex locks are counted in this build (a
    // sanitizer that intercepts them itself keeps them).
    static bool countsMalloc() noexcept;
    static bool countsLocks() noexcept;
};
} // namespace tessel::test
