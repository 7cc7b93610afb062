/*
 * Tests the HID manager against a simulated bus. The manager matches units by vendor and product
 * id, lists one device per plugged unit, and opens or closes a device when its state is set to
 * openRequested or closeRequested. It passes each report to the device's listeners on its HID
 * thread and writes back any reply a listener fills in. A recording listener stands in for a
 * bridge: it counts reports and connection changes, keeps the last report under a mutex, and
 * answers one report when asked. Listener additions and state changes are made under the manager's
 * deviceLock. The fixture stops matching before destroying the manager.
 */
#include <gtest/gtest.h>

#include <support/MessageThread.h>
#include <support/SimulatedHidBus.h>
#include <hardware/HidBridgeShared.h>

#include <algorithm>

namespace
{
using namespace std::chrono_literals;
using tessel::test::pumpFor;
using tessel::test::pumpUntil;
using tessel::test::SimulatedHidBus;
using tessel::test::SimulatedQlexUnit;

// Stands where a bridge will: records what the HID thread tells it and,
// when asked, answers the next report the way a bridge does.
class RecordingListener final : public juce::HidDevice::Listener
{
public:
    // Runs on the HID thread. Counters are atomics, and lastReport is guarded by the lock because
    // the test thread reads it through lastReportRaw.
    void hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength) override
    {
        if (length != HidFrame::size)
            ++wrongLengthReports;

        {
            const std::lock_guard<std::mutex> l (lock);
            // At most HidFrame::size bytes are copied, so no report length can overrun lastReport.
            std::copy_n (report, std::min (length, HidFrame::size), lastReport.begin());
        }

        ++reports;

        // exchange takes a request and clears it in one step, so one answerOnce call or one
        // bootloader request yields exactly one reply.
        const auto param = answerParam.exchange (-1);
        const auto bootloader = requestBootloader.exchange (false);

        // With nothing requested, reply and replyLength are left as the manager passed them.
        if (param < 0 && ! bootloader)
            return;

        // The reply starts as a copy of the report, so bytes the answer does not own go back
        // unchanged. The marker makes it an answer.
        std::copy_n (report, HidFrame::size, reply);
        reply[HidFrame::replyMarkerByte] = HidFrame::replyMarker;
        HidBridgeShared::getLambdaUpdateFrame (param) (reply, answerRaw);

        if (bootloader)
            reply[HidFrame::flagsByte] |= (char) HidFrame::bootloaderRequestBit;

        // Setting the full frame length is what makes the manager send the reply.
        replyLength = HidFrame::size;
    }

    void hidConnectionCallback (bool connected) override
    {
        if (connected)
        {
            // Stamped when the connect arrives, so the open-delay test can measure from its
            // request to this moment.
            connectedAtMs = juce::Time::getMillisecondCounterHiRes();
            ++connects;
        }
        else
        {
            ++disconnects;
        }
    }

    int lastReportRaw (int paramId) const
    {
        const std::lock_guard<std::mutex> l (lock);
        return HidFrame::readRaw (lastReport.data(), HidFrame::fieldForParam (paramId));
    }

    void answerOnce (int paramId, int raw)
    {
        // The raw is stored before the parameter. A callback that sees the parameter through
        // exchange then also reads the matching raw.
        answerRaw = raw;
        answerParam = paramId;
    }

    // Atomics, because the HID thread writes them while the test thread reads them.
    std::atomic<int> connects { 0 }, disconnects { 0 }, reports { 0 }, wrongLengthReports { 0 };
    std::atomic<double> connectedAtMs { 0.0 };
    std::atomic<int> answerParam { -1 }, answerRaw { 0 };
    std::atomic<bool> requestBootloader { false };

private:
    mutable std::mutex lock;
    std::array<char, HidFrame::size> lastReport {};
};

class HidManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // stopMatching runs while the listeners are still alive; as the stopping test shows, it
        // tells each of them of the disconnect.
        if (manager != nullptr)
            manager->stopMatching();

        manager.reset();
    }

    void start()
    {
        manager = std::make_unique<juce::HidManager> ("qLEXHidThread");
        manager->onDevicesChanged = [this] { ++changes; };
        // Each onDevicesChanged call adds one to changes, which the tests count to see how many
        // device-list updates happened.
        manager->startMatching (QlexUsbIds::vendorId, QlexUsbIds::productId);
    }

    int numDevices()
    {
        const juce::ScopedLock sl (manager->deviceLock);
        return manager->getDevices().size();
    }

    // Devices are listed in the order their units were plugged in.
    juce::HidDevice& device (int index)
    {
        const juce::ScopedLock sl (manager->deviceLock);
        return *manager->getDevices()[index];
    }

    std::shared_ptr<SimulatedQlexUnit> plugAndWait (juce::uint32 serial)
    {
        // The count is taken before plugging, so the wait is for exactly one more device.
        const auto expected = numDevices() + 1;
        auto unit = bus.plugNew (serial);
        EXPECT_TRUE (pumpUntil ([&] { return numDevices() == expected; }));
        return unit;
    }

    void requestOpen (juce::HidDevice& d, RecordingListener& listener)
    {
        const juce::ScopedLock sl (manager->deviceLock);
        // The listener and the state change are made under one lock, so the HID thread sees both
        // together.
        d.addListener (&listener);
        d.state = juce::HidDevice::openRequested;
    }

    void requestClose (juce::HidDevice& d)
    {
        const juce::ScopedLock sl (manager->deviceLock);
        d.state = juce::HidDevice::closeRequested;
    }

    // Declared before the manager: the bus and the listeners outlive it.
    SimulatedHidBus bus;
    // One listener per device in the tests with several units.
    std::array<RecordingListener, 3> listeners;
    std::unique_ptr<juce::HidManager> manager;
    int changes = 0;
};

TEST_F (HidManagerTest, PluggingAUnitListsOneClosedDeviceWithOneChange)
{
    start();
    bus.plugNew (1001);

    // One plug gives one change, and 250 ms more show that no second change follows.
    ASSERT_TRUE (pumpUntil ([&] { return changes == 1; }));
    pumpFor (250ms);

    EXPECT_EQ (changes, 1);
    ASSERT_EQ (numDevices(), 1);
    EXPECT_EQ (device (0).state.load(), juce::HidDevice::closed);
    // A device that was never opened keeps serialNumber at -1.
    EXPECT_EQ (device (0).serialNumber.load(), -1);
}

TEST_F (HidManagerTest, UnitsPresentAtStartAreMatched)
{
    bus.plugNew (1);
    bus.plugNew (2);
    start();

    // Units already present when matching starts are found in one pass and reported as a single
    // change.
    ASSERT_TRUE (pumpUntil ([&] { return changes == 1; }));
    pumpFor (150ms);

    EXPECT_EQ (changes, 1);
    EXPECT_EQ (numDevices(), 2);
}

TEST_F (HidManagerTest, UnplugAndReplugWithin100MsGivesOneChange)
{
    start();
    auto unit = plugAndWait (7);
    ASSERT_TRUE (pumpUntil ([&] { return changes == 1; }));

    bus.unplug (unit);
    ASSERT_TRUE (pumpUntil ([&] { return numDevices() == 0; }));
    bus.plug (unit);
    // The removal and the replug together add only one change beyond the first; the 250 ms pump
    // shows that no third change comes.
    ASSERT_TRUE (pumpUntil ([&] { return changes == 2; }));
    pumpFor (250ms);

    EXPECT_EQ (changes, 2);
    EXPECT_EQ (numDevices(), 1);
}

TEST_F (HidManagerTest, FailingOpensAreRetriedWithoutHoldingUpOtherUnits)
{
    start();
    auto flaky = plugAndWait (1);
    auto good = plugAndWait (2);
    auto locked = plugAndWait (3);
    // The flaky unit fails its first 5 opens; the locked one fails every open.
    flaky->failOpens (5);
    locked->failOpens (-1); // as a unit the user has no permission for

    requestOpen (device (0), listeners[0]);
    requestOpen (device (1), listeners[1]);
    requestOpen (device (2), listeners[2]);

    // The good unit reaches its listener while the others are still failing, so failures hold
    // nothing up.
    ASSERT_TRUE (pumpUntil ([&] { return listeners[1].reports > 0 && listeners[0].reports > 0; }));

    EXPECT_EQ (device (0).getFailedOpenCount(), 5);
    EXPECT_EQ (device (0).state.load(), juce::HidDevice::open);
    EXPECT_EQ (device (1).getFailedOpenCount(), 0);
    // The locked device stays requested and keeps retrying, and its listener never hears of it.
    EXPECT_EQ (device (2).state.load(), juce::HidDevice::openRequested);
    EXPECT_GT (device (2).getFailedOpenCount(), 5);
    EXPECT_EQ (listeners[2].connects + listeners[2].disconnects, 0);
}

TEST_F (HidManagerTest, OpenRequestTakesEffectWithinAboutTwentyFiveMs)
{
    start();
    auto unit = plugAndWait (5);
    auto& d = device (0);
    std::vector<double> delays;

    // Each round opens and closes the same device, measuring from the request to the connect
    // stamp.
    for (int attempt = 0; attempt < 7; ++attempt)
    {
        const auto connectsBefore = listeners[0].connects.load();
        const auto requestedAt = juce::Time::getMillisecondCounterHiRes();
        requestOpen (d, listeners[0]);
        ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects > connectsBefore; }));
        delays.push_back (listeners[0].connectedAtMs - requestedAt);

        requestClose (d);
        ASSERT_TRUE (pumpUntil ([&] { return d.state.load() == juce::HidDevice::closed; }));
        EXPECT_FALSE (unit->isOpen());
    }

    // One pass every 11 ms or more, one run-loop slice of 10 ms between
    // passes: a request is taken at the next pass (about 25 ms), not at the
    // next 300 ms device scan. The bound leaves room for a loaded machine
    // and the sanitizers; the speed itself is not what is checked here.
    std::sort (delays.begin(), delays.end());
    // The median of the seven delays is element 3 after sorting.
    EXPECT_LT (delays[delays.size() / 2], 150.0);
}

TEST_F (HidManagerTest, StoppingTellsEveryListenerFalse)
{
    start();
    auto opened = plugAndWait (1);
    plugAndWait (2);

    requestOpen (device (0), listeners[0]);
    {
        const juce::ScopedLock sl (manager->deviceLock);
        // Added without an open request: the stop must still tell this listener.
        device (1).addListener (&listeners[1]); // never asked to open
    }
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects == 1; }));

    manager->stopMatching();

    EXPECT_EQ (listeners[0].disconnects, 1);
    EXPECT_EQ (listeners[1].disconnects, 1);
    EXPECT_EQ (device (0).state.load(), juce::HidDevice::closed);
    EXPECT_FALSE (opened->isOpen());
}

TEST_F (HidManagerTest, ReportsOfAnyOtherLengthReachNoListener)
{
    start();
    auto unit = plugAndWait (9);
    // Three 63-byte reports go out before the device is opened.
    unit->sendWrongLengthReports (3, 63);
    requestOpen (device (0), listeners[0]);

    ASSERT_TRUE (pumpUntil ([&] { return unit->getWrongLengthReportsSent() == 3 && listeners[0].reports >= 3; }));
    unit->sendWrongLengthReports (3, 65);
    ASSERT_TRUE (pumpUntil ([&] { return unit->getWrongLengthReportsSent() == 6; }));
    const auto sentWhole = unit->getReportsSent();
    // Waits until the listener has had every whole report sent so far, so that any wrong-length
    // reports would have reached it by now.
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].reports >= sentWhole; }));

    EXPECT_EQ (listeners[0].wrongLengthReports, 0);
    // The listener never gets more reports than the whole ones sent.
    EXPECT_LE (listeners[0].reports, unit->getReportsSent());
}

TEST_F (HidManagerTest, UnitThatCannotCarryAFrameIsNotAdmitted)
{
    start();
    auto unit = plugAndWait (4);
    // Reports of these sizes cannot hold a frame, so every open attempt fails.
    unit->setReportSizes (64, 32);
    requestOpen (device (0), listeners[0]);

    ASSERT_TRUE (pumpUntil ([&] { return device (0).getFailedOpenCount() >= 3; }));

    EXPECT_EQ (device (0).state.load(), juce::HidDevice::openRequested);
    EXPECT_EQ (listeners[0].connects, 0);
    EXPECT_FALSE (unit->isOpen());
}

TEST_F (HidManagerTest, AnswersReachTheUnitAndItsKnobsReachTheListener)
{
    start();
    auto unit = plugAndWait (11);
    requestOpen (device (0), listeners[0]);
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].reports >= 3; }));

    // A listener that sets no reply length sends nothing.
    EXPECT_EQ (unit->getAnswerCount() + unit->getKeepAliveCount(), 0);

    listeners[0].answerOnce (ParamData::gainCh2, 120);
    // The unit's next report echoes the answered raw 120.
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].lastReportRaw (ParamData::gainCh2) == 120; }));
    EXPECT_EQ (unit->getAnswerCount(), 1);
    EXPECT_EQ (unit->getControlRaw (ParamData::gainCh2), 120);

    // Bytes the answer does not own go back as the unit sent them.
    const auto answer = unit->getLastAnswer();
    const auto state = unit->getState();
    EXPECT_EQ (answer[0], HidFrame::replyMarker);
    // Bytes from 49 on match the unit's state, because the listener's reply starts as a copy of
    // the report.
    EXPECT_TRUE (std::equal (answer.begin() + 49, answer.end(), state.begin() + 49));

    unit->turnControl (ParamData::loBoostCh1, 77);
    EXPECT_TRUE (pumpUntil ([&] { return listeners[0].lastReportRaw (ParamData::loBoostCh1) == 77; }));
}

TEST_F (HidManagerTest, UnpluggingAnOpenUnitTellsItsListenersAndDropsTheDevice)
{
    start();
    auto unit = plugAndWait (12);
    requestOpen (device (0), listeners[0]);
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects == 1; }));
    const auto changesBefore = changes;

    bus.unplug (unit);

    // Unplugging gives a change, one disconnect to the listener and an empty device list.
    ASSERT_TRUE (pumpUntil ([&] { return changes > changesBefore; }));
    EXPECT_EQ (listeners[0].disconnects, 1);
    EXPECT_EQ (numDevices(), 0);
}

// The kernel lets a write to a unit that stopped taking them hang for
// seconds. While it hangs, the lock, the other units and closing all go on.
TEST_F (HidManagerTest, AStalledWriteHoldsUpNoOneElse)
{
    start();
    auto stalled = plugAndWait (21);
    auto healthy = plugAndWait (22);
    requestOpen (device (0), listeners[0]);
    requestOpen (device (1), listeners[1]);
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects == 1 && listeners[1].connects == 1; }));

    stalled->stallWrites (4s);
    listeners[0].answerOnce (ParamData::gainCh1, 100);
    // Waits until the write is actually hanging before checking anything else.
    ASSERT_TRUE (pumpUntil ([&] { return stalled->isWriteStalled(); }));

    {
        // deviceLock can still be taken while the write hangs.
        const juce::ScopedLock sl (manager->deviceLock);
        EXPECT_EQ (manager->getDevices().size(), 2);
    }
    EXPECT_TRUE (stalled->isWriteStalled());

    const auto reportsBefore = listeners[1].reports.load();
    listeners[1].answerOnce (ParamData::gainCh2, 120);
    // The healthy unit takes its answer and sends more than three further reports while the other
    // write hangs.
    ASSERT_TRUE (pumpUntil ([&] { return healthy->getControlRaw (ParamData::gainCh2) == 120
                                         && listeners[1].reports > reportsBefore + 3; }));
    EXPECT_TRUE (stalled->isWriteStalled());
    listeners[0].answerOnce (ParamData::gainCh1, 90); // queued behind the stalled one

    // Closing ends the hanging write instead of waiting it out.
    manager->stopMatching();
    EXPECT_FALSE (stalled->isWriteStalled());
    // The 4 s stall never ran out: stopMatching ended it first.
    EXPECT_EQ (stalled->getStallsTimedOut(), 0);
    EXPECT_EQ (listeners[0].disconnects, 1);
}

// Each answer is a whole frame of the state as it stands, so while a unit's
// writes are held the newest answer is the one to keep: the last one the
// unit gets carries the last change, however many came while it waited.
TEST_F (HidManagerTest, AHeldUnitGetsTheNewestAnswerLast)
{
    start();
    auto unit = plugAndWait (31);
    requestOpen (device (0), listeners[0]);
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects == 1; }));

    unit->stallWrites (4s);
    // Three answers more than the queue holds, so some must be dropped while writes are held.
    constexpr int answers = juce::HidReportWriter::queueCapacity + 3;

    for (int i = 1; i <= answers; ++i)
    {
        listeners[0].answerOnce (ParamData::gainCh1, 10 * i);
        // Each answer is consumed before the next is set, so each goes out in a report of its own.
        ASSERT_TRUE (pumpUntil ([&] { return listeners[0].answerParam == -1; }));
    }

    // The next report's callback runs after the last answer was posted.
    const auto reportsAfterAnswers = listeners[0].reports.load();
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].reports > reportsAfterAnswers; }));
    ASSERT_TRUE (unit->isWriteStalled());
    // Releasing the stall lets the queued writes go through.
    unit->stallWrites (0ms);

    // The unit must end on the last raw, 10 times the number of answers, and keep it for 100 ms.
    EXPECT_TRUE (pumpUntil ([&] { return unit->getControlRaw (ParamData::gainCh1) == 10 * answers; }))
        << "the unit holds " << unit->getControlRaw (ParamData::gainCh1);
    pumpFor (100ms);
    EXPECT_EQ (unit->getLastAnswerControlRaw (ParamData::gainCh1), 10 * answers);
    EXPECT_EQ (unit->getControlRaw (ParamData::gainCh1), 10 * answers);
    EXPECT_EQ (unit->getStallsTimedOut(), 0);
}

TEST_F (HidManagerTest, BootloaderRequestSendsTheUnitAway)
{
    start();
    auto unit = plugAndWait (13);
    requestOpen (device (0), listeners[0]);
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].connects == 1; }));

    listeners[0].requestBootloader = true;

    // A reply with the bootloader bit makes the unit leave the bus: the listener gets one
    // disconnect, and the unit is in its bootloader.
    ASSERT_TRUE (pumpUntil ([&] { return listeners[0].disconnects == 1; }));
    EXPECT_EQ (unit->getBootloaderRequestCount(), 1);
    EXPECT_TRUE (unit->isInBootloader());
    EXPECT_FALSE (bus.isPlugged (unit));
}
} // namespace
