#include <support/InstanceFixture.h>
#include <support/TimerWakeUps.h>

#include <thread>

namespace
{
using namespace std::chrono_literals;
using Poller = juce::ZrHostChangePoller;
using HostChangePolling = tessel::test::InstanceFixture;

TEST (HostChangePoller, StaysFastWhileChangesComeThenBacksOffToTheSlowest)
{
    struct Case
    {
        int currentMs, quietMs, nextMs;
    };

    const Case cases[] {
        { Poller::fastestMs, 0, Poller::fastestMs },
        { Poller::fastestMs, Poller::stayFastMs - 1, Poller::fastestMs },
        { Poller::fastestMs, Poller::stayFastMs, 2 * Poller::fastestMs },
        { 40, Poller::stayFastMs, 80 },
        { 80, Poller::stayFastMs, Poller::slowestMs },
        { Poller::slowestMs, Poller::stayFastMs, Poller::slowestMs },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Poller::nextIntervalMs (c.currentMs, c.quietMs), c.nextMs) << c.currentMs << " ms, quiet " << c.quietMs;
}

TEST_F (HostChangePolling, AnIdleHubLooksSlowlyAndAHostChangeMakesItFastAgain)
{
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return hub().getHostPollIntervalMs() == Poller::slowestMs; }, 5s));

    tessel::test::RecordingListener listener;
    hub().addParamListener (&listener, ParamData::loBoostCh1, juce::ZrParamsManager::registerSilently);
    auto* param = instance->getParameters()[ParamData::loBoostCh1];
    std::thread audio ([param] { param->setValue (0.25f); });
    audio.join();

    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return ! listener.events.empty(); }));
    EXPECT_EQ (hub().getHostPollIntervalMs(), Poller::fastestMs);
    hub().removeParamListener (&listener, ParamData::loBoostCh1);
}

// The first change after a quiet spell does not wait for the slow poll's
// next look: the audio thread only wakes the doorbell's thread, which has
// the message thread look at once. So the change is handed over with the
// messages already waiting once that thread is back asleep. While the hub
// looks fast, a change wakes nobody.
TEST_F (HostChangePolling, TheFirstChangeAfterAQuietSpellIsHandedOverAtOnce)
{
    const auto doorbellWakeUps = [] { return tessel::test::threadWakeUps (juce::ZrHostChangeDoorbell::threadName); };

    tessel::test::RecordingListener listener;
    hub().addParamListener (&listener, ParamData::gainCh1, juce::ZrParamsManager::registerSilently);
    auto* param = instance->getParameters()[ParamData::gainCh1];

    for (const auto value : { 0.25f, 0.75f })
    {
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return hub().getHostPollIntervalMs() == Poller::slowestMs; }, 5s));
        listener.events.clear();
        const auto asleep = doorbellWakeUps();

        std::thread audio ([param, value] { param->setValue (value); });
        audio.join();

        // Back asleep means it has posted; the message loop does not turn meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + 2s;

        while (doorbellWakeUps() <= asleep && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (1ms);

        ASSERT_GT (doorbellWakeUps(), asleep) << "the change woke nothing: it waits for the next slow look";
        tessel::test::drainMessages();
        ASSERT_EQ (listener.events.size(), 1u) << value;
        EXPECT_EQ (hub().getHostPollIntervalMs(), Poller::fastestMs);

        const auto afterFirst = doorbellWakeUps();
        std::thread again ([param, value] { param->setValue (value / 2.0f); });
        again.join();
        ASSERT_TRUE (tessel::test::pumpUntil ([&] { return listener.events.size() == 2u; }));
        EXPECT_EQ (doorbellWakeUps(), afterFirst) << "a change while the hub looks fast woke the doorbell";
    }

    hub().removeParamListener (&listener, ParamData::gainCh1);
}
} // namespace
