#pragma once

namespace juce
{
// A mailbox for one setting of the hub. Any thread may drop a value in; only
// the latest is kept, and it is applied later on the message thread with no
// source, so every listener hears it. A value equal to the hub's value at
// delivery time is not applied.
class ThreadBarierNonAutomatableParameter : private AsyncUpdater
{
public:
    ThreadBarierNonAutomatableParameter (ZrParamsManager& manager, int id);
    ~ThreadBarierNonAutomatableParameter() override;

    // Any thread.
    void setValue (const var& newValue);

    int getId() const noexcept { return id; }

    // Applies a waiting value now (message thread); used by tests and by
    // owners that must flush before they go.
    void deliverNow();

private:
    void handleAsyncUpdate() override;

    ZrParamsManager& manager;
    const int id;
    std::atomic<uint8> lock { 0 };
    var pendingValue;
    bool hasPending = false;

    void acquire() noexcept;
    void release() noexcept { lock.store (0, std::memory_order_release); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreadBarierNonAutomatableParameter)
};
} // namespace juce
