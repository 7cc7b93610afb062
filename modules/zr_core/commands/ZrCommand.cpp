/*
 * Queues owned commands and delivers them on the message thread, one per async callback: the front
 * command goes to the listeners from newest to oldest until one returns true, otherwise its
 * ownership passes to commandFallback.
 */
namespace juce
{
CommandManager::CommandManager() = default;

CommandManager::~CommandManager()
{
    asyncCallback.cancelPendingUpdate();
    queue.clear();
}

void CommandManager::sendCommand (std::unique_ptr<ZrCommand> command)
{
    if (command == nullptr)
        return;

    queue.push_back (std::move (command));
    // Triggers coalesce, so several sends before a callback each get delivered only because
    // deliverNextCommand re-arms while the queue still holds commands.
    asyncCallback.triggerAsyncUpdate();
}

void CommandManager::addListener (CommandListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void CommandManager::removeListener (CommandListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void CommandManager::commandFallback (std::unique_ptr<ZrCommand>)
{
}

void CommandManager::deliverNextCommand()
{
    if (queue.empty())
        return;

    auto command = std::move (queue.front());
    queue.pop_front();

    bool consumed = false;

    // Counting down asks the newest listener first, and the first consumer ends the walk.
    for (int i = listeners.size(); --i >= 0;)
    {
        // A listener may remove others while it is called.
        if (auto* listener = listeners[i])
        {
            if (listener->commandListenerCallback (command.get()))
            {
                consumed = true;
                break;
            }
        }
    }

    if (consumed)
    {
        if (! queue.empty())
            asyncCallback.triggerAsyncUpdate();

        return;
    }

    commandFallback (std::move (command));

    if (! queue.empty())
        asyncCallback.triggerAsyncUpdate();
}
} // namespace juce
