#pragma once

namespace juce
{
// Hands the host's stored changes to the hub on the message thread (the
// audio thread never posts). While changes come it looks every 5 ms; once
// none came for a while it looks less and less often, so an idle plug-in
// barely wakes. Meanwhile a change rings a doorbell that has it look at
// once, so the first change after a quiet spell is not left waiting for the
// next slow look; after that it looks fast again.
class ZrHostChangePoller : private Timer
{
public:
    // deliver: hands every waiting change over; true when there was one.
    explicit ZrHostChangePoller (std::function<bool()> deliver);
    ~ZrHostChangePoller() override;

    // Starts looking, fast. Called once, before the message thread can run
    // the timer, so that afterwards only that thread touches it.
    void start();

    // Any thread, the audio thread included: a host change was stored.
    void changeArrived() noexcept { doorbell.ring(); }

    int getIntervalMs() const noexcept { return getTimerInterval(); }

    static constexpr int fastestMs = 5;
    static constexpr int slowestMs = 100;
    static constexpr int stayFastMs = 500;

    // The next interval after a look that found nothing, with quietMs
    // since the last change: fast for a while, then doubling up to the slowest.
    static int nextIntervalMs (int currentMs, int quietMs) noexcept;

private:
    void timerCallback() override;
    void lookFast();

    std::function<bool()> deliver;
    int quietMs = 0;
    ZrHostChangeDoorbell doorbell { [this] {
        deliver();
        lookFast();
    } };

    JUCE_DECLARE_NON_COPYABLE (ZrHostChangePoller)
};
} // namespace juce
