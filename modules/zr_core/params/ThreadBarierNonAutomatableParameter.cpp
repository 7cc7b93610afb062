/*
 * Any thread can leave one pending value for a hub setting. A spin flag guards the value and its
 * pending mark. The message-thread callback takes and clears both, and applies the value only if
 * it differs from the hub's current one.
 */
namespace juce
{
ThreadBarierNonAutomatableParameter::ThreadBarierNonAutomatableParameter (ZrParamsManager& managerIn, int idIn)
    : manager (managerIn), id (idIn)
{
}

ThreadBarierNonAutomatableParameter::~ThreadBarierNonAutomatableParameter()
{
    cancelPendingUpdate();
}

void ThreadBarierNonAutomatableParameter::acquire() noexcept
{
    for (;;)
    {
        uint8 expected = 0;

        if (lock.compare_exchange_weak (expected, 1, std::memory_order_acquire))
            return;
    }
}

void ThreadBarierNonAutomatableParameter::setValue (const var& newValue)
{
    cancelPendingUpdate();

    acquire();
    pendingValue = newValue;
    hasPending = true;
    release();

    triggerAsyncUpdate();
}

void ThreadBarierNonAutomatableParameter::deliverNow()
{
    cancelPendingUpdate();
    handleAsyncUpdate();
}

void ThreadBarierNonAutomatableParameter::handleAsyncUpdate()
{
    acquire();
    const auto value = pendingValue;
    // Clearing the mark here means a later callback or deliverNow finds nothing pending and
    // returns without touching the hub.
    const auto pending = std::exchange (hasPending, false);
    release();

    if (! pending)
        return;

    if (value != manager.getNonAutomatableParamValue (id))
        manager.setNonAutomatableParamValue (nullptr, id, value);
}
} // namespace juce
