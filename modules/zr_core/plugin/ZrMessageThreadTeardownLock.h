#pragma once

namespace juce
{
// Keeps the message thread out of an instance while the instance is destroyed.
//
// On Linux the plug-in's messages are dispatched on a thread of its own, and
// the LV2 wrapper deletes the processor on the host's thread while that
// message thread may be inside one of the instance's timers or asynchronous
// updates. A destructor that runs off the message thread takes the message
// manager's lock first: the message thread then waits, parked, until the
// instance is gone, and every timer and update the instance leaves behind is
// stopped or cancelled by the time it runs again.
//
// The instance base inherits it first, so it is released after every member
// and every other base has been destroyed; the most derived destructor takes
// it in its first statement.
class ZrMessageThreadTeardownLock
{
public:
    ZrMessageThreadTeardownLock() = default;
    ~ZrMessageThreadTeardownLock();

    // Any thread; blocks until the message thread is parked, so that thread
    // must keep its loop running meanwhile. Returns at once on the message
    // thread, on a thread that already holds the lock (the VST3 wrapper
    // releases its processor under it), when no message manager exists, and
    // when the loop has been told to stop (nothing can reach it then).
    void acquire();

    bool isHeld() const noexcept { return held; }

private:
    MessageManager::Lock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (ZrMessageThreadTeardownLock)
};
} // namespace juce
