namespace juce
{
ZrMessageThreadTeardownLock::~ZrMessageThreadTeardownLock()
{
    if (held)
        lock.exit();
}

void ZrMessageThreadTeardownLock::acquire()
{
    if (held)
        return;

    auto* mm = MessageManager::getInstanceWithoutCreating();

    if (mm == nullptr || mm->currentThreadHasLockedMessageManager())
        return;

    // tryEnter fails only when its message cannot be posted or the wait was
    // aborted. MessageManagerLock retries for ever, which would spin once the
    // loop is stopping; here a stopped loop ends the wait.
    while (! mm->hasStopMessageBeenSent())
    {
        if (lock.tryEnter())
        {
            held = true;
            return;
        }
    }
}
} // namespace juce
