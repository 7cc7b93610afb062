#pragma once

namespace juce
{
// Has the message thread look for host changes at once while the hub's
// poller looks only seldom. A host may change a parameter on its audio
// thread, which must not post a message (posting locks and allocates), so a
// ring only flips an atomic and wakes a thread of ours waiting on it; that
// thread posts. The thread sleeps until rung: an idle plug-in never wakes it.
class ZrHostChangeDoorbell : private Thread,
                             private AsyncUpdater
{
public:
    // rung: called on the message thread after a ring.
    explicit ZrHostChangeDoorbell (std::function<void()> rung);
    ~ZrHostChangeDoorbell() override;

    // Starts the waiting thread; stop() ends it and drops a wake-up not yet
    // delivered (also on destruction).
    void start();
    void stop();

    // Message thread. Armed, the next ring wakes the message thread; a ring
    // while disarmed does nothing.
    void arm() noexcept { armed.store (true); }
    void disarm() noexcept { armed.store (false); }

    // Any thread, the audio thread included: never allocates, locks or
    // waits. Disarmed it only reads a flag; armed, the first ring disarms it
    // and wakes our thread with one system call (a futex wake, which does
    // not block): once per quiet spell.
    void ring() noexcept;

    // The waiting thread's name, as the system lists it (Linux keeps no
    // name longer than 15 characters).
    static constexpr const char* threadName = "ZR host changes";

private:
    void run() override;
    void handleAsyncUpdate() override;
    void wake() noexcept;

    std::function<void()> rung;
    std::atomic<bool> armed { false };
    std::atomic<uint32_t> rings { 0 };

    JUCE_DECLARE_NON_COPYABLE (ZrHostChangeDoorbell)
};
} // namespace juce
