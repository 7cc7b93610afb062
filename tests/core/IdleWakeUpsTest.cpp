// An idle plug-in costs the host almost nothing: with nothing changing, its
// timers wake JUCE's timer thread only as often as they have work, and its
// own waiting threads stay asleep.
#include <support/InstanceFixture.h>
#include <support/TimerWakeUps.h>

#include <gui/editor/TesselAudioProcessorEditor.h>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;

struct IdleCase
{
    const char* name;
    bool withWindow;
    long long maxWakeUpsPerSecond;
};

constexpr IdleCase idleCases[] {
    { "without a window", false, 50 },
    { "with its window open and the analyser off", true, 100 },
};

// Start-up work (the host's first changes, settings being applied) is over by then.
constexpr auto settleTime = 1500ms;

TEST (IdleWakeUps, AnIdleInstanceWakesTheTimerThreadOnlyForWork)
{
    // The timer thread comes with the first timer.
    juce::Timer::callAfterDelay (1, [] {});
    ASSERT_TRUE (pumpUntil ([] { return timerThreadWakeUps() >= 0; })) << "no /proc here";

    const juce::String doorbell { juce::ZrHostChangeDoorbell::threadName };

    for (const auto& c : idleCases)
    {
        SCOPED_TRACE (c.name);
        // The thread watched below is this instance's, under the name the system gives it.
        ASSERT_TRUE (pumpUntil ([&] { return threadWakeUps (doorbell) < 0; })) << "an earlier instance's thread is still there";

        // The timer thread looks at the clock ten times a second even with no timer.
        const auto baseline = timerWakeUpsDuring (1s);

        auto instance = std::make_unique<TesselPluginInstance>();
        instance->prepareToPlay (48000.0, 512);
        instance->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::analyserOnOff, false);

        std::unique_ptr<TesselAudioProcessorEditor> editor;

        if (c.withWindow)
        {
            editor = std::make_unique<TesselAudioProcessorEditor> (*instance, instance->paramsManager);
            editor->setVisible (true);
        }

        pumpFor (settleTime);
        ASSERT_TRUE (pumpUntil ([&] { return threadWakeUps (doorbell) >= 0; })) << "no thread is named \"" << doorbell << "\"";
        const auto hostChangesBefore = threadWakeUps (doorbell);
        const auto own = timerWakeUpsDuring (1s) - baseline;
        EXPECT_LE (own, c.maxWakeUpsPerSecond);
        // The thread that wakes the hub for a host change sleeps while none comes.
        EXPECT_EQ (threadWakeUps (doorbell), hostChangesBefore);

        editor.reset();
        instance->releaseResources();
        instance.reset();
        drainMessages();
    }
}
} // namespace
