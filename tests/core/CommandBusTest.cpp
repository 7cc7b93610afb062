/*
 * Tests the command manager's delayed delivery. sendCommand only queues a command; each one is
 * handed out on a later turn of the message loop to listeners, newest first, until one returns
 * true. A command that no listener takes goes to commandFallback. Manager records fallback ids,
 * and each Listener logs "name:id" for every callback and consumes exactly one id. The tests cover
 * delivery order, duplicate registration, commands dropped when the manager is destroyed, and
 * re-sending from inside a callback.
 */
#include <gtest/gtest.h>

#include <support/MessageThread.h>

#include <core/CommandIds.h>

namespace
{
struct Manager : juce::CommandManager
{
    // The fallback receives ownership of the unconsumed command; only its id is kept.
    void commandFallback (std::unique_ptr<juce::ZrCommand> c) override { fallback.push_back (c->id.toString()); }
    std::vector<juce::String> fallback;
};

struct Listener : juce::CommandListener
{
    Listener (std::vector<juce::String>& logIn, juce::String nameIn, juce::Identifier consumesIn)
        : log (logIn), name (std::move (nameIn)), consumes (consumesIn) {}

    bool commandListenerCallback (juce::ZrCommand* c) override
    {
        log.push_back (name + ":" + c->id.toString());
        // Returning true consumes the command, so older listeners never see it.
        return c->id == consumes;
    }

    std::vector<juce::String>& log;
    juce::String name;
    juce::Identifier consumes;
};

TEST (CommandBus, DeliversOnePerCallbackInOrderNewestListenerFirstThenFallback)
{
    std::vector<juce::String> log;
    Manager manager;
    Listener hub (log, "hub", Ids::zrTessel::copy), menu (log, "menu", Ids::zrTessel::showDeviceSelector);
    manager.addListener (&hub);
    manager.addListener (&menu);
    // The expected log below shows hub once per command, so this second registration adds nothing.
    manager.addListener (&hub); // no double registration

    manager.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::copy));
    manager.sendCommand (std::make_unique<juce::ZrCommand> (juce::Identifier ("Save preset")));
    manager.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::showDeviceSelector));
    // sendCommand only queues, so nothing has been delivered before the loop turns.
    EXPECT_TRUE (log.empty());

    tessel::test::drainMessages();

    // menu, added last, sees each command first. copy passes on to hub, which consumes it. Save
    // preset is taken by neither and goes to the fallback. showDeviceSelector stops at menu.
    EXPECT_EQ (log, (std::vector<juce::String> { "menu:copy", "hub:copy",
                                                 "menu:Save preset", "hub:Save preset",
                                                 "menu:showDeviceSelector" }));
    EXPECT_EQ (manager.fallback, (std::vector<juce::String> { "Save preset" }));
    // The fallback's entry is the savePreset command, since its id is the string "Save preset".
    EXPECT_EQ (Ids::zrTessel::savePreset, juce::Identifier ("Save preset"));
}

TEST (CommandBus, DestroyingTheManagerDropsQueuedCommandsUnsent)
{
    std::vector<juce::String> log;
    Listener l (log, "l", {});
    {
        // The manager dies with its two commands still queued; the listener outlives it, so a late
        // delivery would still be logged.
        Manager manager;
        manager.addListener (&l);
        manager.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::undo));
        manager.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::redo));
    }
    tessel::test::drainMessages();
    EXPECT_TRUE (log.empty());
}

TEST (CommandBus, ACommandSentFromACallbackArrivesOnALaterTurn)
{
    struct Resender : juce::CommandListener
    {
        juce::CommandManager* manager = nullptr;
        int calls = 0;
        bool commandListenerCallback (juce::ZrCommand* c) override
        {
            // Only the first call re-sends, so delivery ends. calls == 2 shows the re-sent copy
            // was delivered after the first callback returned.
            if (++calls == 1)
                manager->sendCommand (std::make_unique<juce::ZrCommand> (c->id));
            return true;
        }
    } resender;

    Manager manager;
    resender.manager = &manager;
    manager.addListener (&resender);
    manager.sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::paste));
    tessel::test::drainMessages();
    EXPECT_EQ (resender.calls, 2);
    // Both deliveries returned true, so neither reached the fallback.
    EXPECT_TRUE (manager.fallback.empty());
}
} // namespace
