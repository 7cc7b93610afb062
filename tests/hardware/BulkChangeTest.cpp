#include <support/HardwareFixture.h>

#include <thread>
#include <support/CaseNames.h>

// Bulk changes with a unit connected to a stereo instance: reset, paste,
// paste to all and a preset load pause the bridge while they apply their
// values, and the answer that follows carries the whole result to the unit.
namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;
using Frame = SimulatedQlexUnit::Frame;

// The controls of one snapshot, CH1 and CH2 of each in id order (ENGAGE,
// LO BOOST, LO CUT, LO Hz, HI BOOST CURVE, HI BOOST, HI BOOST KHz, HI CUT,
// HI CUT KHz, GAIN), and CHANNEL LINKED. Values that differ between the
// channels only come with CHANNEL LINKED off: while it is on, the bridge
// writes either channel's change into both hardware channels.
struct Controls
{
    std::array<float, 2 * ParamData::numControls> channels;
    bool linked;

    float valueOf (int id) const
    {
        return id == ParamData::channelLinked ? (linked ? 1.0f : 0.0f) : channels[(size_t) id];
    }

    int rawOf (int id) const { return HidBridgeShared::getLambdaHidFloatToInt (id) (valueOf (id)); }
};

// Every host parameter that has a field in the frame.
std::vector<int> fieldIds()
{
    std::vector<int> ids;

    for (int id = 0; id < ParamData::snapshot; ++id)
        ids.push_back (id);

    ids.push_back (ParamData::channelLinked);
    return ids;
}

Controls defaults()
{
    Controls c {};

    for (int id = 0; id < ParamData::snapshot; ++id)
        c.channels[(size_t) id] = ParamData::paramDefault[id];

    c.linked = ParamData::paramDefault[ParamData::channelLinked] > 0.5f;
    return c;
}

const Controls defaultControls = defaults();

// What the unit holds before each bulk change: the channels apart, and
// every field but ENGAGE (CH2) away from the defaults and the targets below.
const Controls before { { 0.0f, 1.0f, 2.5f, 7.0f, 1.0f, 4.0f, 30.0f, 100.0f, 3.0f, 8.0f,
                          6.0f, 2.0f, 4000.0f, 16000.0f, 1.1f, 7.4f, 10000.0f, 20000.0f, -3.0f, 5.5f },
                        false };

// The same start with CHANNEL LINKED on, both channels at CH1's values.
const Controls linkedBefore { { 0.0f, 0.0f, 2.5f, 2.5f, 1.0f, 1.0f, 30.0f, 30.0f, 3.0f, 3.0f,
                                6.0f, 6.0f, 4000.0f, 4000.0f, 1.1f, 1.1f, 10000.0f, 10000.0f, -3.0f, -3.0f },
                              true };

const Controls unlinkedTarget { { 1.0f, 0.0f, 6.0f, 3.5f, 8.0f, 0.5f, 60.0f, 20.0f, 5.0f, 1.0f,
                                  9.0f, 4.5f, 10000.0f, 5000.0f, 5.1f, 2.2f, 5000.0f, 10000.0f, 4.0f, -6.5f },
                                false };

const Controls linkedTarget { { 1.0f, 1.0f, 4.5f, 4.5f, 2.0f, 2.0f, 100.0f, 100.0f, 6.5f, 6.5f,
                                3.0f, 3.0f, 28000.0f, 28000.0f, 9.0f, 9.0f, 20000.0f, 20000.0f, -1.5f, -1.5f },
                              true };

// CHANNEL LINKED on with every control's channels apart, as the host may
// leave them: its automation of one channel moves only that parameter.
const Controls linkedApart { unlinkedTarget.channels, true };

bool channelsApart (const Controls& c)
{
    for (int id = 0; id < ParamData::snapshot; id += 2)
        if (c.channels[(size_t) id] != c.channels[(size_t) id + 1])
            return true;

    return false;
}

// The fields of a frame that do not hold the expected values, for failure messages.
std::string mismatches (const Frame& frame, const Controls& expected)
{
    std::string text;

    for (auto id : fieldIds())
    {
        const auto raw = HidFrame::readRaw (frame.data(), HidFrame::fieldForParam (id));

        if (raw != expected.rawOf (id))
            text += std::string (ParamData::paramName[id]) + ": " + std::to_string (raw)
                    + " instead of " + std::to_string (expected.rawOf (id)) + "\n";
    }

    return text;
}

// Listens to GAIN (CH2), the last control a bulk change applies before
// CHANNEL LINKED. Once armed, it keeps the message thread there, in the
// middle of the change, until the unit has sent a few more reports: a
// bridge that were not paused would answer them with the fields applied
// so far.
class MidChangeProbe : public juce::ZrParamsManager::AutomatableParamListener
{
public:
    MidChangeProbe (juce::ZrParamsManager& hubIn, SimulatedQlexUnit& unitIn) : hub (hubIn), unit (unitIn)
    {
        hub.addParamListener (this, ParamData::gainCh2, juce::ZrParamsManager::registerSilently);
    }

    ~MidChangeProbe() override { hub.removeParamListener (this, ParamData::gainCh2); }

    void arm() { armed = true; }

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (AutomatableParamListener*, int, float) override
    {
        if (! std::exchange (armed, false))
            return;

        const auto answersBefore = unit.getAnswerCount();
        const auto reportsBefore = unit.getReportsSent();
        const auto deadline = std::chrono::steady_clock::now() + 2s;

        while (unit.getReportsSent() < reportsBefore + reportsToWaitFor && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (1ms);

        reportsSeen = unit.getReportsSent() - reportsBefore;
        answersSeen = unit.getAnswerCount() - answersBefore;
    }

    static constexpr int reportsToWaitFor = 3;
    int reportsSeen = -1, answersSeen = -1;

private:
    juce::ZrParamsManager& hub;
    SimulatedQlexUnit& unit;
    bool armed = false;
};

enum class Change
{
    reset,
    paste,
    pasteToAll,
    presetLoad
};

struct BulkCase
{
    const char* name;
    Change change;
    const Controls* target;
    const Controls* start = &before;
};

void PrintTo (const BulkCase& c, std::ostream* os) { *os << c.name; }

class BulkChangeTest : public HardwareFixture
{
protected:
    // A stereo instance whose unit has taken the plug-in's values.
    TesselPluginInstance& connectedInstance()
    {
        unit = bus.plugNew (4242);
        EXPECT_TRUE (waitForUnits (1));
        auto& instance = makeInstance();
        EXPECT_TRUE (connectNow (instance));
        EXPECT_TRUE (unitHoldsAll (defaultControls));
        return instance;
    }

    // As the window would set them: CHANNEL LINKED off first, so each
    // channel keeps its own value, then on again if asked for. Channels
    // that stay apart are linked by the host: the window's switch copies
    // one channel onto the other.
    static void setControls (TesselPluginInstance& instance, const Controls& controls)
    {
        auto& hub = instance.paramsManager;
        hub.applyValueAsGesture (ParamData::channelLinked, 0.0f);

        for (int id = 0; id < ParamData::snapshot; ++id)
            hub.applyValueAsGesture (id, controls.valueOf (id));

        if (controls.linked && channelsApart (controls))
            setHost (instance, ParamData::channelLinked, 1.0f);
        else
            hub.applyValueAsGesture (ParamData::channelLinked, controls.valueOf (ParamData::channelLinked));
    }

    // A host change as the host parameter hands it to the hub.
    static void setHost (TesselPluginInstance& instance, int id, float value)
    {
        auto& hub = instance.paramsManager;
        hub.setParamValue (hub.getDawParameter (id), id, value);
    }

    static void send (TesselPluginInstance& instance, const juce::Identifier& command)
    {
        instance.sendCommand (std::make_unique<juce::ZrCommand> (command));
    }

    bool unitHoldsAll (const Controls& expected, std::chrono::milliseconds timeout = 2000ms)
    {
        const auto holds = pumpUntil ([&] { return mismatches (unit->getState(), expected).empty(); }, timeout);
        EXPECT_TRUE (holds) << mismatches (unit->getState(), expected);
        return holds;
    }

    static void expectHubHolds (TesselPluginInstance& instance, const Controls& expected)
    {
        for (auto id : fieldIds())
            EXPECT_FLOAT_EQ (instance.paramsManager.getParamValue (id), expected.valueOf (id)) << ParamData::paramName[id];
    }

    // Whatever the change needs before the unit is brought to the state it starts from.
    void prepare (TesselPluginInstance& instance, const BulkCase& c)
    {
        if (c.change == Change::paste || c.change == Change::pasteToAll)
        {
            setControls (instance, *c.target);
            send (instance, Ids::zrTessel::copy);
            ASSERT_TRUE (pumpUntil ([&] { return (bool) setting (instance, ParamData::canPaste); }));
        }
        else if (c.change == Change::presetLoad)
        {
            setControls (instance, *c.target);
            juce::MemoryBlock state;
            instance.getStateInformation (state);
            ASSERT_TRUE (preset.getFile().replaceWithData (state.getData(), state.getSize()));
        }
    }

    void apply (TesselPluginInstance& instance, Change change)
    {
        switch (change)
        {
            case Change::reset: send (instance, Ids::zrTessel::resetPreset); break;
            case Change::paste: send (instance, Ids::zrTessel::paste); break;
            case Change::pasteToAll: send (instance, Ids::zrTessel::pasteToAll); break;
            case Change::presetLoad: instance.loadPresetFromFile (preset.getFile()); break;
        }
    }

    std::shared_ptr<SimulatedQlexUnit> unit;
    juce::TemporaryFile preset { ".zrrp" };
};

class BulkChangeCases : public BulkChangeTest, public ::testing::WithParamInterface<BulkCase>
{};

TEST_P (BulkChangeCases, TheNextAnswerCarriesTheWholeChangeAndNothingGoesOutHalfApplied)
{
    const auto& c = GetParam();
    auto& instance = connectedInstance();
    ASSERT_NO_FATAL_FAILURE (prepare (instance, c));
    setControls (instance, *c.start);
    ASSERT_TRUE (unitHoldsAll (*c.start));
    pumpFor (100ms);

    MidChangeProbe probe (instance.paramsManager, *unit);
    probe.arm();
    unit->clearAnswerLog();
    apply (instance, c.change);

    ASSERT_TRUE (unitHoldsAll (*c.target));
    expectHubHolds (instance, *c.target);

    EXPECT_GE (probe.reportsSeen, MidChangeProbe::reportsToWaitFor) << "the unit kept reporting during the change";
    EXPECT_EQ (probe.answersSeen, 0) << "no answer while the values are applied";

    const auto answers = unit->getAnswerLog();
    ASSERT_FALSE (answers.empty());
    EXPECT_EQ (mismatches (answers.front(), *c.target), "") << "the first answer after the change carries all of it";

    // Paste to all wrote every snapshot, so the next one holds the same.
    if (c.change == Change::pasteToAll)
    {
        instance.paramsManager.applyValueAsGesture (ParamData::snapshot, 3.0f);
        drainMessages();
        expectHubHolds (instance, *c.target);
    }
}

INSTANTIATE_TEST_SUITE_P (Changes, BulkChangeCases,
                          ::testing::Values (BulkCase { "Reset", Change::reset, &defaultControls },
                                             BulkCase { "PasteUnlinked", Change::paste, &unlinkedTarget },
                                             BulkCase { "PasteLinked", Change::paste, &linkedTarget },
                                             BulkCase { "PasteToAll", Change::pasteToAll, &unlinkedTarget },
                                             BulkCase { "PresetUnlinked", Change::presetLoad, &unlinkedTarget },
                                             BulkCase { "PresetLinked", Change::presetLoad, &linkedTarget },
                                             // Applied while linked, the channels' own values
                                             // still reach their hardware channels once the
                                             // change switches the link off.
                                             BulkCase { "PasteUnlinkedOntoLinked", Change::paste, &unlinkedTarget, &linkedBefore },
                                             BulkCase { "PresetUnlinkedOntoLinked", Change::presetLoad, &unlinkedTarget, &linkedBefore }),
                          tessel::test::byCaseName);

// Holds the HID thread inside the unit's next report, with the device lock
// held as it is while the bridge answers, for a while.
class StallingListener : public juce::HidDevice::Listener
{
public:
    void hidDeviceReceiveCallback (char*, int, char*&, int&) override
    {
        if (! armed.exchange (false))
            return;

        inside = true;
        std::this_thread::sleep_for (200ms);
        done = true;
    }

    std::atomic<bool> armed { false }, inside { false }, done { false };
};

// An answer the bridge has begun when a bulk change starts goes out before
// the change applies anything: the HID thread may be anywhere in it, past
// reading that the bridge was not paused.
TEST_F (BulkChangeTest, ABulkChangeWaitsForAnAnswerUnderWay)
{
    auto& instance = connectedInstance();
    StallingListener stall;
    // The devices of the manager's HID layer, which it keeps to itself.
    auto& hid = (juce::HidManager&) manager();

    const auto withUnit = [&] (auto&& action) {
        const juce::ScopedLock sl (hid.deviceLock);

        for (auto* device : hid.getDevices())
            if (device->serialNumber.load() == 4242)
                action (*device);
    };

    withUnit ([&] (juce::HidDevice& device) { device.addListener (&stall); });
    stall.armed = true;
    ASSERT_TRUE (pumpUntil ([&] { return stall.inside.load(); }));

    instance.pauseBridges();
    const auto answerWentOutFirst = stall.done.load();
    instance.releaseBridges();

    withUnit ([&] (juce::HidDevice& device) { device.removeListener (&stall); });
    EXPECT_TRUE (answerWentOutFirst);
}

// A revert goes back to the settings the unit had when it was connected,
// also when a bulk change paused the bridge before the unit's first report.
TEST_F (BulkChangeTest, ABulkChangeBeforeTheFirstReportKeepsTheSettingsARevertReturnsTo)
{
    unit = bus.plugNew (77);
    unit->turnControl (ParamData::loBoostCh1, 25);
    ASSERT_TRUE (waitForUnits (1));
    unit->setReportPeriod (1000ms);
    auto& instance = makeInstance();
    ASSERT_TRUE (connectNow (instance));

    const auto reportsAtConnection = unit->getReportsSent();
    send (instance, Ids::zrTessel::resetPreset);
    drainMessages();
    ASSERT_EQ (unit->getReportsSent(), reportsAtConnection) << "the change came before the first report";
    ASSERT_EQ (instance.stereoBridge->frameState.get(), HidFrameState::afterBulkChange);
    unit->setReportPeriod (10ms);

    // The plug-in's value left pending at connection is resent a second later.
    ASSERT_TRUE (pumpUntil ([&] { return unit->getControlRaw (ParamData::loBoostCh1) == 0; }, 3000ms));

    send (instance, Ids::zrTessel::revertHardwareSettings);
    ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 25));
    EXPECT_TRUE (pumpUntil ([&] { return instance.paramsManager.getParamValue (ParamData::loBoostCh1) == 2.5f; }));
}
// Every change that sets both channels at once, applied while CHANNEL LINKED
// is on and stays on, with the target's channels apart.
enum class BothChannelsChange
{
    snapshotSwitch,
    hostRestore,
    presetLoad,
    undo,
    redo,
    paste,
    pasteToAll
};

struct BothChannelsCase
{
    const char* name;
    BothChannelsChange change;
};

void PrintTo (const BothChannelsCase& c, std::ostream* os) { *os << c.name; }

class LinkedChannelsApartCases : public BulkChangeTest, public ::testing::WithParamInterface<BothChannelsCase>
{
protected:
    // Leaves the hub at the defaults, linked, with linkedApart where the
    // change will take it from.
    void prepare (TesselPluginInstance& instance, BothChannelsChange change)
    {
        using C = BothChannelsChange;
        // Each step of the history is a spell of gestures of its own.
        const auto newUndoStep = [change] {
            if (change == C::undo || change == C::redo)
                pumpFor (std::chrono::milliseconds (TesselUndoManager::defaultMinimumIntervalMs + 100));
        };

        newUndoStep();
        setControls (instance, linkedApart);

        switch (change)
        {
            case C::snapshotSwitch:
                setHost (instance, ParamData::snapshot, 1.0f);
                drainMessages();
                return;

            case C::hostRestore:
                instance.getStateInformation (saved);
                break;

            case C::presetLoad:
                instance.getStateInformation (saved);
                ASSERT_TRUE (preset.getFile().replaceWithData (saved.getData(), saved.getSize()));
                break;

            case C::undo: break;

            case C::redo:
                send (instance, Ids::zrTessel::undo);
                drainMessages();
                return;

            case C::paste:
            case C::pasteToAll:
                send (instance, Ids::zrTessel::copy);
                ASSERT_TRUE (pumpUntil ([&] { return (bool) setting (instance, ParamData::canPaste); }));
                break;
        }

        newUndoStep();
        setControls (instance, defaultControls);
    }

    void apply (TesselPluginInstance& instance, BothChannelsChange change)
    {
        using C = BothChannelsChange;

        switch (change)
        {
            case C::snapshotSwitch: setHost (instance, ParamData::snapshot, 0.0f); break;
            case C::hostRestore: instance.setStateInformation (saved.getData(), (int) saved.getSize()); break;
            case C::presetLoad: instance.loadPresetFromFile (preset.getFile()); break;
            case C::undo: send (instance, Ids::zrTessel::undo); break;
            case C::redo: send (instance, Ids::zrTessel::redo); break;
            case C::paste: send (instance, Ids::zrTessel::paste); break;
            case C::pasteToAll: send (instance, Ids::zrTessel::pasteToAll); break;
        }
    }

    juce::MemoryBlock saved;
};

// While linked, a change of one channel goes to both hardware channels, so
// a change applying CH1 then CH2 would leave CH2's values in both.
TEST_P (LinkedChannelsApartCases, TheUnitHoldsEachChannelAsTheHostDoes)
{
    const auto change = GetParam().change;
    auto& instance = connectedInstance();
    ASSERT_NO_FATAL_FAILURE (prepare (instance, change));
    expectHubHolds (instance, defaultControls);
    ASSERT_TRUE (unitHoldsAll (defaultControls));

    apply (instance, change);
    drainMessages();

    expectHubHolds (instance, linkedApart);
    ASSERT_TRUE (unitHoldsAll (linkedApart));
    pumpFor (300ms);
    EXPECT_EQ (mismatches (unit->getState(), linkedApart), "") << "and keeps holding it";
}

INSTANTIATE_TEST_SUITE_P (Changes, LinkedChannelsApartCases,
                          ::testing::Values (BothChannelsCase { "SnapshotSwitch", BothChannelsChange::snapshotSwitch },
                                             BothChannelsCase { "HostRestore", BothChannelsChange::hostRestore },
                                             BothChannelsCase { "PresetLoad", BothChannelsChange::presetLoad },
                                             BothChannelsCase { "Undo", BothChannelsChange::undo },
                                             BothChannelsCase { "Redo", BothChannelsChange::redo },
                                             BothChannelsCase { "Paste", BothChannelsChange::paste },
                                             BothChannelsCase { "PasteToAll", BothChannelsChange::pasteToAll }),
                          tessel::test::byCaseName);

// A state saved linked with ENGAGE apart (the link's copy leaves ENGAGE
// alone) connects, and the host's next change of CH1 to CH2's value still
// reaches the unit's first channel.
TEST_F (BulkChangeTest, AChangeRightAfterConnectingReachesTheUnit)
{
    juce::MemoryBlock state;
    {
        TesselPluginInstance saver;
        setControls (saver, linkedApart);
        saver.getStateInformation (state);
    }
    ASSERT_EQ (linkedApart.valueOf (ParamData::engageCh1), 1.0f);
    ASSERT_EQ (linkedApart.valueOf (ParamData::engageCh2), 0.0f);

    unit = bus.plugNew (4242);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = makeInstanceWithoutOwnTicks();
    instance.setStateInformation (state.getData(), (int) state.getSize());
    drainMessages();
    ASSERT_TRUE (connectNow (instance));
    ASSERT_TRUE (unitHoldsAll (linkedApart));

    setHost (instance, ParamData::engageCh1, 0.0f);
    EXPECT_TRUE (unitHolds (*unit, ParamData::engageCh1, linkedApart.rawOf (ParamData::engageCh2)));
    EXPECT_EQ (unit->getControlRaw (ParamData::engageCh2), linkedApart.rawOf (ParamData::engageCh2));
}
} // namespace
