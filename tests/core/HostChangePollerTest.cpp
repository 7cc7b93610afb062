#include <support/InstanceFixture.h>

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
} // namespace
