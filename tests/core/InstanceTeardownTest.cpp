// An instance destroyed while the message thread still runs its work. On
// Linux the plug-in's message thread is a thread of its own and the LV2
// wrapper builds and deletes the processor on the host's thread: here the
// test's main thread plays the plug-in's message thread and keeps its loop
// turning, and a second thread plays the host.
#include <support/MessageThread.h>

#include <core/Main.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using tessel::test::pumpUntil;

// Runs the host's part on a thread of its own while the message loop turns.
template <typename HostPart>
bool runOnHostThread (HostPart&& hostPart)
{
    std::atomic<bool> finished { false };
    std::thread host ([&] {
        hostPart();
        finished = true;
    });

    const auto returned = pumpUntil ([&] { return finished.load(); }, 30s);
    host.join();
    return returned;
}

//==============================================================================
struct LockCase
{
    const char* where;
    bool onHostThread;
    bool hostHoldsMessageThread;
    bool expectHeld;
};

constexpr LockCase lockCases[] {
    { "on the message thread", false, false, false },
    { "on a host thread", true, false, true },
    // JUCE's VST3 wrapper releases its processor under this lock.
    { "on a host thread that already holds the message manager's lock", true, true, false },
};

TEST (MessageThreadTeardownLock, ParksTheMessageThreadOnlyWhereItCouldStillRun)
{
    for (const auto& c : lockCases)
    {
        SCOPED_TRACE (c.where);
        bool held = false, lockedByThisThread = false;
        std::atomic<bool> ranWhileHeld { false }, holding { false };
        std::atomic<int> ran { 0 };

        const auto acquireAndLook = [&] {
            std::optional<juce::MessageManagerLock> hostLock;

            if (c.hostHoldsMessageThread)
                hostLock.emplace();

            juce::ZrMessageThreadTeardownLock lock;
            lock.acquire();
            held = lock.isHeld();
            lockedByThisThread = juce::MessageManager::existsAndIsLockedByCurrentThread();

            // Posted while the message thread is parked: it must not run
            // before the lock is let go.
            holding = true;
            juce::MessageManager::callAsync ([&] { ranWhileHeld = holding.load(); ++ran; });
            std::this_thread::sleep_for (20ms);
            holding = false;
        };

        if (c.onHostThread)
            ASSERT_TRUE (runOnHostThread (acquireAndLook));
        else
            acquireAndLook();

        EXPECT_EQ (held, c.expectHeld);
        EXPECT_TRUE (lockedByThisThread);
        ASSERT_TRUE (pumpUntil ([&] { return ran.load() == 1; }));

        if (c.onHostThread)
        {
            EXPECT_FALSE (ranWhileHeld.load());
        }
    }
}

//==============================================================================
// Keeps the instance's message-thread work busy: host changes picked up by
// the hub's poller (the snapshot among them, which re-applies a whole row
// later), settings through their mailboxes, the analyser's apply timer.
void stirMessageThreadWork (TesselPluginInstance& instance, int round)
{
    const auto& params = instance.getParameters();
    auto& hub = instance.paramsManager;
    juce::Random random (round);
    const auto end = juce::Time::getMillisecondCounterHiRes() + 60.0;

    for (int i = 0; juce::Time::getMillisecondCounterHiRes() < end; ++i)
    {
        params[random.nextInt (params.size())]->setValue (random.nextFloat());
        params[ParamData::snapshot]->setValue (random.nextFloat());
        hub.getSettingMailbox (ParamData::analyserOnOff)->setValue ((i & 1) == 0);
        hub.getSettingMailbox (ParamData::analyserResolution)->setValue (random.nextInt (14));
        std::this_thread::sleep_for (1ms);
    }
}

enum class DeletedBy
{
    messageThread,
    hostThread,
    hostThreadHoldingMessageThread
};

struct TeardownCase
{
    const char* how;
    DeletedBy deletedBy;
};

constexpr TeardownCase teardownCases[] {
    { "deleted on the message thread", DeletedBy::messageThread },
    { "deleted on the host's thread", DeletedBy::hostThread },
    { "deleted on the host's thread under the message manager's lock", DeletedBy::hostThreadHoldingMessageThread },
};

TEST (InstanceTeardown, BuiltAndUsedOnAHostThreadDeletedWhileTheMessageThreadDispatchesItsWork)
{
    constexpr int rounds = 6;

    for (const auto& c : teardownCases)
    {
        SCOPED_TRACE (c.how);

        for (int round = 0; round < rounds; ++round)
        {
            std::unique_ptr<TesselPluginInstance> instance;

            const auto returned = runOnHostThread ([&] {
                instance = std::make_unique<TesselPluginInstance>();
                instance->setRateAndBufferSizeDetails (48000.0, 256);
                instance->prepareToPlay (48000.0, 256);
                stirMessageThreadWork (*instance, round);

                if (c.deletedBy == DeletedBy::hostThread)
                {
                    instance.reset();
                }
                else if (c.deletedBy == DeletedBy::hostThreadHoldingMessageThread)
                {
                    const juce::MessageManagerLock lock;
                    instance.reset();
                }
            });

            // A host thread that deadlocked in the destructor never returns.
            ASSERT_TRUE (returned) << "round " << round;

            instance.reset();

            // Whatever the instance left queued finds nothing to call.
            tessel::test::drainMessages();
        }
    }
}
} // namespace
