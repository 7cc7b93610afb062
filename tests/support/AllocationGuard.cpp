/*
 * Counts allocations, deallocations and lock acquisitions on the current thread while an
 * AllocationGuard exists. It does this by replacing global operator new and delete, and outside
 * sanitizer builds also malloc, calloc, realloc, free and the pthread mutex and rwlock
 * acquisitions. Constructing a guard zeroes the thread's counts and arms counting; destroying it
 * disarms counting, and getCounts reads the counts. In address or thread sanitizer builds the
 * malloc overrides are left out and counting happens in operator new and delete. Thread sanitizer
 * builds also leave out the lock counting. countsMalloc and countsLocks tell a test which of these
 * this build does.
 */
#include "AllocationGuard.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSEL_GUARD_OWNS_MALLOC 0
#else
#define TESSEL_GUARD_OWNS_MALLOC 1
#endif

#if defined(__SANITIZE_THREAD__)
#define TESSEL_GUARD_OWNS_LOCKS 0
#else
#define TESSEL_GUARD_OWNS_LOCKS 1
#endif

namespace
{
// Plain thread-locals of the executable: reading them never allocates.
thread_local bool armed = false;
// Zero-initialised for each thread, so a guard sees only its own thread's work.
thread_local tessel::test::AllocationGuard::Counts counts;

void noteAllocation() noexcept
{
    if (armed)
        ++counts.allocations;
}

void noteDeallocation() noexcept
{
    if (armed)
        ++counts.deallocations;
}

// When malloc and free are counted themselves, operator new and delete
// leave the counting to them, so nothing counts twice.
void noteNew() noexcept
{
    // When malloc is overridden, allocate's std::malloc call is already counted, so counting here
    // too would count each new twice.
    if (! TESSEL_GUARD_OWNS_MALLOC)
        noteAllocation();
}

void noteDelete() noexcept
{
    if (! TESSEL_GUARD_OWNS_MALLOC)
        noteDeallocation();
}

void* allocate (std::size_t size)
{
    noteNew();

    // A zero-size request is turned into one byte, so operator new still returns a usable non-null
    // pointer.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteNew();
    const auto align = (std::size_t) alignment;
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 10 bytes at alignment 64 becomes 64.
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;

    if (auto* p = std::aligned_alloc (align, rounded))
        return p;

    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting null is not counted as a deallocation.
    if (p != nullptr)
        noteDelete();

    std::free (p);
}
} // namespace

namespace tessel::test
{
AllocationGuard::AllocationGuard()
{
    counts = {};
    // Counts are zeroed before arming, so they cover only this guard's lifetime.
    armed = true;
}

AllocationGuard::~AllocationGuard()
{
    armed = false;
}

AllocationGuard::Counts AllocationGuard::getCounts() const noexcept
{
    return counts;
}

bool AllocationGuard::countsMalloc() noexcept { return TESSEL_GUARD_OWNS_MALLOC != 0; }
bool AllocationGuard::countsLocks() noexcept { return TESSEL_GUARD_OWNS_LOCKS != 0; }
} // namespace tessel::test

//==============================================================================
// Global operator new/delete.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        // The nothrow forms turn bad_alloc into a null return.
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

// Every form of delete frees with std::free, matching the malloc and aligned_alloc calls in
// allocate.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

//==============================================================================
// malloc and free, for code that allocates without operator new (JUCE's
// HeapBlock, for one). Forwarded to glibc's own entry points.
#if TESSEL_GUARD_OWNS_MALLOC
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        // Forwarding to glibc's internal entry points gets real memory without calling these
        // overrides again.
        return __libc_malloc (size);
    }

    void* calloc (std::size_t n, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, std::size_t size) noexcept
    {
        // A realloc counts as one allocation and no deallocation.
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        if (p != nullptr)
            noteDeallocation();

        __libc_free (p);
    }
}
#endif

//==============================================================================
// Lock acquisitions, forwarded to the next definition (glibc's).
#if TESSEL_GUARD_OWNS_LOCKS
namespace
{
template <typename Fn>
Fn nextSymbol (const char* name) noexcept
{
    // RTLD_NEXT returns the next definition after this one, so the real lock function is called
    // and not this wrapper.
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* m) noexcept
    {
        // The real function is looked up once, on the first call, and kept for every later call.
        static const auto next = nextSymbol<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
        if (armed)
            ++counts.locks;
        return next (m);
    }

    int pthread_mutex_trylock (pthread_mutex_t* m) noexcept
    {
        static const auto next = nextSymbol<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
        // A try-lock counts whether or not it gets the lock.
        if (armed)
            ++counts.locks;
        return next (m);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept
    {
        static const auto next = nextSymbol<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
        if (armed)
            ++counts.locks;
        return next (l);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept
    {
        static const auto next = nextSymbol<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
        if (armed)
            ++counts.locks;
        return next (l);
    }
}
#endif
