/*
 * Tests one HID-backed parameter, LO BOOST on channel 1, made by `HidBridgeShared::makeParameter`.
 * It listens to the instance's parameter hub next to a `RecordingListener`. Calls from the unit
 * side, `shouldUpdate` to fill a frame and `checkAndSendHidChanges` with a raw report, run on a
 * separate thread through `onHidThread`. Host changes and the parameter's timers run on the test
 * thread and are driven by `pumpFor` and `pumpUntil`. The tests follow a written value until the
 * unit confirms it, with resends about once a second, and follow the gestures that unit reports
 * open and close on the hub.
 */
#include <support/InstanceFixture.h>

#include <hardware/HidBridgeShared.h>

#include <thread>
#include <support/CaseNames.h>

namespace
{
using namespace std::chrono_literals;
using tessel::test::pumpFor;
using tessel::test::pumpUntil;
using tessel::test::RecordingListener;
using Event = RecordingListener::Event;

// Runs f on a thread of its own, as the HID thread calls the parameters.
template <typename F>
void onHidThread (F&& f)
{
    // Joined before returning, so the captured references stay valid and the call has finished
    // when this function returns.
    std::thread thread (std::forward<F> (f));
    thread.join();
}

class HidAutomatableParameterTest : public tessel::test::InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // The recorder is registered before the parameter.
        hub().addParamListener (&recorder, id, juce::ZrParamsManager::registerSilently);
        parameter = HidBridgeShared::makeParameter (hub(), id, id);
        hub().addParamListener (parameter.get(), id, juce::ZrParamsManager::registerSilently);
    }

    void TearDown() override
    {
        // A test may already have removed and reset the parameter, so it is removed only when it
        // is still present.
        if (parameter != nullptr)
            hub().removeParamListener (parameter.get(), id);

        // Reset before the recorder is removed, so a gesture end sent on destruction still reaches
        // the recorder.
        parameter.reset();
        hub().removeParamListener (&recorder, id);
        InstanceFixture::TearDown();
    }

    // Returns whether the parameter wrote anything into the frame.
    bool write (std::array<char, HidFrame::size>& into)
    {
        bool wrote = false;
        onHidThread ([&] { wrote = parameter->shouldUpdate (into.data()); });
        return wrote;
    }

    void report (int raw)
    {
        onHidThread ([&] { parameter->checkAndSendHidChanges (raw); });
    }

    const int id = ParamData::loBoostCh1;
    RecordingListener recorder;
    std::unique_ptr<juce::HidAutomatableParameter> parameter;
    // Zero-filled; the tests read byte 12, where LO BOOST channel 1 is written.
    std::array<char, HidFrame::size> frame {};
};

TEST_F (HidAutomatableParameterTest, ResendsEverySecondUntilTheUnitReportsTheValue)
{
    parameter->paramValueChanged (id, 6.0f);
    ASSERT_TRUE (write (frame));
    // 6.0 is written as raw 60, and a report of 30 reads as 3.0.
    EXPECT_EQ (frame[12], 60);

    // While 60 is awaited, a report of 30 changes nothing: the hub is untouched and the recorder
    // hears nothing.
    report (30); // the unit has not taken it yet: ignored
    pumpFor (200ms);
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (parameter->getAwaitedRaw(), 60);

    // The resend period is about a second, so 1500 ms is enough for the value to be marked again.
    ASSERT_TRUE (pumpUntil ([&] { return parameter->isSendPending(); }, 1500ms));
    frame = {};
    ASSERT_TRUE (write (frame));
    EXPECT_EQ (frame[12], 60);

    report (60);
    // A matching report clears what is awaited to -1, and no resend follows.
    EXPECT_EQ (parameter->getAwaitedRaw(), -1);
    pumpFor (1200ms);
    EXPECT_FALSE (parameter->isSendPending());
    EXPECT_TRUE (recorder.events.empty()) << "a confirmation is no change of the parameter";
}

// LO BOOST 6.0 was sent and is awaited; then the unit reports a value,
// with its own value known (3.0, reported before the send) or not yet
// known (the first answer of a connection).
struct AwaitedCase
{
    const char* name;
    bool unitValueKnown;
    // Raw value the unit reports, where 60 means 6.0.
    int reported;
    float hubAfter;
    // Raw value still awaited after the report; -1 means nothing is awaited.
    int awaitedAfter;
    bool resentAfterASecond;
};

void PrintTo (const AwaitedCase& c, std::ostream* os) { *os << c.name; }

class HidAwaitedValueTest : public HidAutomatableParameterTest, public ::testing::WithParamInterface<AwaitedCase>
{};

TEST_P (HidAwaitedValueTest, AReportWhileASentValueIsAwaited)
{
    const auto c = GetParam();

    if (c.unitValueKnown)
    {
        // Lets the unit's own value, 3.0, reach the hub before anything is sent.
        report (30);
        ASSERT_TRUE (pumpUntil ([&] { return hub().getParamValue (id) == 3.0f; }));
    }

    hub().setParamValue (nullptr, id, 6.0f);
    ASSERT_TRUE (write (frame));
    report (c.reported);
    pumpFor (100ms);

    EXPECT_FLOAT_EQ (hub().getParamValue (id), c.hubAfter);
    EXPECT_EQ (parameter->getAwaitedRaw(), c.awaitedAfter);
    pumpFor (1100ms);
    EXPECT_EQ (parameter->isSendPending(), c.resentAfterASecond);

    if (c.resentAfterASecond)
    {
        EXPECT_EQ (parameter->getPendingRaw(), 60);
    }
}

// Examples: a report of 30 repeats the value held before the send, so the hub stays at 6.0 and 60
// is resent. A report of 45 after a known 30 counts as a knob turn, so the hub takes 4.5 and the
// wait ends. Before the unit's own value is known, 45 is ignored.
INSTANTIATE_TEST_SUITE_P (Cases, HidAwaitedValueTest,
                          ::testing::Values (AwaitedCase { "TheSentValue", true, 60, 6.0f, -1, false },
                                             AwaitedCase { "TheValueHeldBefore", true, 30, 6.0f, 60, true },
                                             AwaitedCase { "AKnobTurnedAfterwards", true, 45, 4.5f, -1, false },
                                             AwaitedCase { "AnyValueBeforeTheUnitsOwnIsKnown", false, 45, 6.0f, 60, true }),
                          tessel::test::byCaseName);

TEST_F (HidAutomatableParameterTest, AValueTheUnitAlreadyHoldsIsConfirmedWithoutResend)
{
    // The unit already reports 60, so a later seed of 6.0 is written once and never resent.
    report (60);
    ASSERT_TRUE (pumpUntil ([&] { return recorder.count (Event::value, id) == 1; }));

    parameter->paramInit (6.0f);
    ASSERT_TRUE (write (frame));
    pumpFor (1200ms);
    EXPECT_FALSE (parameter->isSendPending());
    EXPECT_EQ (parameter->getAwaitedRaw(), -1);
}

TEST_F (HidAutomatableParameterTest, ConfirmTimerKeepsANewerValueMarked)
{
    parameter->paramValueChanged (id, 6.0f);
    ASSERT_TRUE (write (frame));
    // A newer value arrives after 6.0 was written. The confirm timer keeps 7.0, raw 70, pending
    // instead of marking 60 again.
    parameter->paramValueChanged (id, 7.0f);
    pumpFor (1200ms);

    EXPECT_TRUE (parameter->isSendPending());
    EXPECT_EQ (parameter->getPendingRaw(), 70);
    ASSERT_TRUE (write (frame));
    EXPECT_EQ (frame[12], 70);
}

TEST_F (HidAutomatableParameterTest, EqualValueIsIgnoredButSeedingAlwaysMarks)
{
    parameter->paramValueChanged (id, 6.0f);
    ASSERT_TRUE (write (frame));
    // A value equal to the current one does not mark a send; `paramInit` marks one even so.
    parameter->paramValueChanged (id, 6.0f);
    EXPECT_FALSE (parameter->isSendPending());

    parameter->paramInit (6.0f);
    EXPECT_TRUE (parameter->isSendPending());
}

TEST_F (HidAutomatableParameterTest, AKnobTurnOnTheUnitIsOneGesture)
{
    // Five reports 40 ms apart form one gesture: one begin, five values, and one end. The last
    // report, 35, leaves the hub at 3.5.
    const int raws[] { 30, 31, 32, 34, 35 };

    for (auto raw : raws)
    {
        report (raw);
        pumpFor (40ms);
    }

    const auto lastValueAt = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (pumpUntil ([&] { return recorder.count (Event::end, id) == 1; }, 1500ms));
    const auto closedAfter = juce::Time::getMillisecondCounterHiRes() - lastValueAt;

    EXPECT_EQ (recorder.count (Event::begin, id), 1);
    EXPECT_EQ (recorder.count (Event::value, id), 5);
    EXPECT_FLOAT_EQ (hub().getParamValue (id), 3.5f);
    EXPECT_GE (closedAfter, 60.0) << "three times the last interval, at least 100 ms";
    EXPECT_EQ (recorder.events.front().source, parameter.get());
    // The hub's gesture count is back to 0 once the gesture has closed.
    EXPECT_EQ (hub().getGestureCount (id), 0);

    // A value long after the close opens a new gesture.
    report (36);
    ASSERT_TRUE (pumpUntil ([&] { return recorder.count (Event::end, id) == 2; }, 1500ms));
    EXPECT_EQ (recorder.count (Event::begin, id), 2);
}

TEST (HidAutomatableParameterDelay, GestureEndDelayFollowsTheInterval)
{
    // Each pair gives an interval and its delay in ms. The delay is three times the interval,
    // limited to the range 100 to 1000: 20 gives 100, 34 gives 102, 333 gives 999, and 334 gives
    // 1000.
    const std::pair<juce::int64, int> cases[] { { 0, 100 }, { 20, 100 }, { 34, 102 }, { 40, 120 }, { 200, 600 }, { 333, 999 }, { 334, 1000 }, { 600, 1000 } };

    for (auto [interval, delay] : cases)
        EXPECT_EQ (juce::HidAutomatableParameter::gestureDelayAfter (interval), delay) << interval;
}

TEST_F (HidAutomatableParameterTest, GoingWithAGestureOpenEndsIt)
{
    report (30);
    ASSERT_TRUE (pumpUntil ([&] { return recorder.count (Event::value, id) == 1; }));
    ASSERT_TRUE (parameter->isGestureOpen());

    // Removed and destroyed while a gesture is still open; destruction sends the end.
    hub().removeParamListener (parameter.get(), id);
    parameter.reset();

    EXPECT_EQ (recorder.count (Event::end, id), 1);
    EXPECT_EQ (hub().getGestureCount (id), 0);
}

TEST_F (HidAutomatableParameterTest, SnapshotHasNoFieldAndSettlesAfterOnePeriod)
{
    // Built by hand from the snapshot's own conversions and frame update.
    juce::HidAutomatableParameter snapshot (hub(), ParamData::snapshot,
                                            HidBridgeShared::getLambdaHidIntToFloat (ParamData::snapshot),
                                            HidBridgeShared::getLambdaHidFloatToInt (ParamData::snapshot),
                                            HidBridgeShared::getLambdaUpdateFrame (ParamData::snapshot));
    snapshot.paramInit (3.0f);
    // After the seed nothing is pending as a raw value. `shouldUpdate` still returns true but
    // leaves the frame unchanged, and nothing is pending after one period.
    EXPECT_EQ (snapshot.getPendingRaw(), -1);

    const auto before = frame;
    EXPECT_TRUE (snapshot.shouldUpdate (frame.data()));
    EXPECT_EQ (frame, before);
    pumpFor (1200ms);
    EXPECT_FALSE (snapshot.isSendPending());
}

TEST_F (HidAutomatableParameterTest, DummyDoesNothing)
{
    // Every call on the dummy is ignored: it writes no frame, reports no value to the hub and
    // returns 0.
    juce::HidAutomatableParameterDummy dummy (hub(), ParamData::loBoostCh2);
    dummy.paramInit (5.0f);
    dummy.paramValueChanged (ParamData::loBoostCh2, 5.0f);
    dummy.checkAndSendHidChanges (40);
    dummy.forcedUpdate (frame.data());

    EXPECT_FALSE (dummy.shouldUpdate (frame.data()));
    EXPECT_EQ (dummy.getValue(), 0.0f);
    EXPECT_EQ (frame, (std::array<char, HidFrame::size> {}));
    pumpFor (50ms);
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (HidAutomatableParameterTest, ASettingFromTheUnitArrivesAsADouble)
{
    tessel::test::SettingRecorder settings;
    // A setting made by `makeSetting` starts with a send pending, taken from the hub's value.
    auto quantize = HidBridgeShared::makeSetting (hub(), ParamData::quantizeKnobs);
    hub().addNonAutomatableParamListener (&settings, ParamData::quantizeKnobs, juce::ZrParamsManager::registerSilently);

    EXPECT_TRUE (quantize->isSendPending()) << "seeded from the hub";
    onHidThread ([&] {
        quantize->shouldUpdate (frame.data());
        quantize->checkAndSendHidChanges (0); // the unit took the seeded value
        // A report with `quantizeKnobsBit` set comes from the unit, and the listener receives it
        // as the double 1.0.
        quantize->checkAndSendHidChanges (HidFrame::quantizeKnobsBit);
    });
    ASSERT_TRUE (pumpUntil ([&] { return ! settings.events.empty(); }));

    EXPECT_TRUE (settings.events.back().second.isDouble());
    EXPECT_EQ ((double) settings.events.back().second, 1.0);
    hub().removeNonAutomatableParamListener (&settings, ParamData::quantizeKnobs);
}
} // namespace
