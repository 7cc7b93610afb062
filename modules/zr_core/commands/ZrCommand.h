#pragma once

namespace juce
{
// An action without state of its own (undo, paste, show the device selector,
// ...), identified by a pooled identifier. Always has exactly one owner.
class ZrCommand
{
public:
    explicit ZrCommand (const Identifier& idIn) : id (idIn) {}
    virtual ~ZrCommand() = default;

    Identifier id;
};

class CommandListener
{
public:
    virtual ~CommandListener() = default;

    // Returns true when the listener consumed the command; it only borrows it.
    virtual bool commandListenerCallback (ZrCommand* command) = 0;
};

// Delivers queued commands on the message thread, one per callback, to the
// listeners from the most recently registered to the first, and hands what
// nobody consumed to commandFallback.
class CommandManager
{
public:
    CommandManager();
    virtual ~CommandManager();

    void sendCommand (std::unique_ptr<ZrCommand> command);
    void addListener (CommandListener* listener);
    void removeListener (CommandListener* listener);

    int getNumQueuedCommands() const noexcept { return (int) queue.size(); }

protected:
    virtual void commandFallback (std::unique_ptr<ZrCommand> command);

private:
    struct CommandAsyncCallback : public AsyncUpdater
    {
        explicit CommandAsyncCallback (CommandManager& m) : manager (m) {}
        void handleAsyncUpdate() override { manager.deliverNextCommand(); }
        CommandManager& manager;
    };

    void deliverNextCommand();

    CommandAsyncCallback asyncCallback { *this };
    Array<CommandListener*> listeners;
    std::deque<std::unique_ptr<ZrCommand>> queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandManager)
};
} // namespace juce
