#include <support/HardwareFixture.h>
#include <support/HubRecorder.h>

#include <random>

namespace
{
using namespace std::chrono_literals;
using namespace tessel::test;
using Frame = SimulatedQlexUnit::Frame;

constexpr juce::uint32 unitSerial = 4242;
constexpr juce::uint32 otherUnitSerial = 4343;

juce::int64 serialOf (const Frame& frame) { return HidFrame::readSerialNumber (frame.data()); }

// Where in the exchange the report lands.
enum class Moment
{
    linkResend, // a mono instance's CHANNEL LINKED, never reported back, is due to go out again
    hostChange, // a host change waits for the next answer
    firstReport, // nothing is captured yet
    revert // a revert waits for the next report
};

struct MomentCase
{
    const char* name;
    int busCount;
    Moment moment;
};

void PrintTo (const MomentCase& c, std::ostream* os) { *os << c.name; }

constexpr MomentCase moments[] {
    { "MonoLinkResend", 1, Moment::linkResend },
    { "StereoHostChange", 2, Moment::hostChange },
    { "StereoFirstReport", 2, Moment::firstReport },
    { "MonoFirstReport", 1, Moment::firstReport },
    { "StereoRevert", 2, Moment::revert },
    { "MonoRevert", 1, Moment::revert },
};

Frame randomBytes()
{
    std::mt19937 random (69u);
    Frame frame;

    for (auto& byte : frame)
        byte = (char) (random() & 0xFF);

    return frame;
}

// As a unit may send from a half-built or cleared buffer at power-up.
Frame zeros() { return {}; }

// Another unit's own report, every value a sound one.
Frame anotherUnitsReport()
{
    SimulatedQlexUnit other (otherUnitSerial);
    other.turnControl (ParamData::loBoostCh1, 70);
    other.turnControl (ParamData::gainCh2, 40);
    other.turnControl (ParamData::hiCutCh1, 10);
    other.setSetting (ParamData::quantizeKnobs, HidFrame::quantizeKnobsBit);
    return other.getState();
}

// Reports that carry another serial number than the unit's.
struct StrayCase
{
    const char* name;
    Frame (*make)();
};

void PrintTo (const StrayCase& c, std::ostream* os) { *os << c.name; }

constexpr StrayCase strays[] {
    { "RandomBytes", randomBytes },
    { "Zeros", zeros },
    { "AnotherUnit", anotherUnitsReport },
};

// The host change of the hostChange moment: -3 dB, on both hardware
// channels as CHANNEL LINKED is on.
constexpr float hostGain = -3.0f;
constexpr int hostGainRaw = 110;

// What reaches the plug-in in place of one of the unit's reports, made from
// the unit's state.
using Damage = Frame (*) (const Frame& unitState);

// One instance bound to a unit whose knobs stand apart from the plug-in's
// values, so that what the unit held at connection (the capture) shows.
class ReportOfAnotherUnitTest : public HardwareFixture
{
protected:
    // atDiscovery: the first report discovery reads is this damage of the unit's.
    void plugUnit (juce::uint32 serial = unitSerial, Damage atDiscovery = nullptr)
    {
        boundSerial = serial;
        unit = bus.plugNew (serial);
        unit->turnControl (ParamData::loBoostCh1, 25);
        unit->turnControl (ParamData::hiBoostCh2, 35);

        if (atDiscovery != nullptr)
        {
            ASSERT_NO_FATAL_FAILURE (sendStray (atDiscovery (unit->getState())));
            unit->resumeReports();
        }

        ASSERT_TRUE (waitForUnits (1));
        atConnection = unit->getState();
    }

    TesselPluginInstance& boundInstance (int busCount)
    {
        auto& instance = makeInstance (busCount);

        if (busCount == 1)
            instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) boundSerial);

        return instance;
    }

    // Connected, first answer taken and every gesture of it ended.
    void connectAndSettle (TesselPluginInstance& instance)
    {
        ASSERT_TRUE (connectNow (instance));
        ASSERT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 0));
        pumpFor (400ms);
    }

    // Reports stop; answers still on their way land.
    void holdReports()
    {
        unit->holdReports();
        pumpFor (50ms);
    }

    // Null once the unit is lost.
    static HidFrameStateMachine* findFrameState (TesselPluginInstance& instance)
    {
        if (instance.stereoBridge != nullptr)
            return &instance.stereoBridge->frameState;

        auto* header = instance.channelBridge != nullptr ? instance.channelBridge->header.load() : nullptr;
        return header != nullptr ? &header->frameState : nullptr;
    }

    static HidFrameStateMachine& frameStateOf (TesselPluginInstance& instance) { return *findFrameState (instance); }

    // Sets the moment up while reports are held.
    void arm (TesselPluginInstance& instance, Moment moment)
    {
        switch (moment)
        {
            case Moment::linkResend:
            {
                const auto* link = instance.channelBridge->getParameter (ParamData::channelLinked);
                ASSERT_TRUE (pumpUntil ([&] { return link->isSendPending(); }, 2000ms));
                break;
            }

            case Moment::hostChange:
            {
                auto& hub = instance.paramsManager;
                hub.setParamValue (hub.getDawParameter (ParamData::gainCh1), ParamData::gainCh1, hostGain);
                const auto& gain = instance.stereoBridge->getLinker (ParamData::gain).getParameter (ParamData::gainCh1);
                ASSERT_TRUE (pumpUntil ([&] { return gain.isSendPending(); }));
                break;
            }

            case Moment::revert:
                frameStateOf (instance).set (HidFrameState::revert);
                break;

            case Moment::firstReport:
                break;
        }
    }

    // What the unit reads into: host parameters through the recorder, and these settings.
    static constexpr int readSettings[] { ParamData::quantizeKnobs, ParamData::selectedChannel, ParamData::hardwareInLevelL,
                                          ParamData::hardwareOutLevelL, ParamData::connectedDeviceInfo };

    struct Before
    {
        Frame unitState;
        int answers;
        HidFrameState frameState;
        std::vector<juce::var> settings;
    };

    Before before (TesselPluginInstance& instance) const
    {
        Before b { unit->getState(), unit->getAnswerCount(), frameStateOf (instance).get(), {} };

        for (auto id : readSettings)
            b.settings.push_back (setting (instance, id));

        return b;
    }

    // The frame goes out as the unit's next report; reports are held after it.
    void sendStray (const Frame& frame, std::chrono::milliseconds timeout = 2000ms)
    {
        const auto sent = unit->getReportsSent();
        unit->sendStrayFrame (frame);
        unit->resumeReports();
        ASSERT_TRUE (pumpUntil ([&] { return unit->getReportsSent() > sent; }, timeout));
    }

    // The one report goes out and is handled, then reports are held again.
    void sendOneReport (const Frame& frame)
    {
        unit->clearAnswerLog();
        ASSERT_NO_FATAL_FAILURE (sendStray (frame));
        pumpFor (150ms);
    }

    // The report was dropped whole.
    void expectNothingTaken (TesselPluginInstance& instance, const HubRecorder& host, const Before& b) const
    {
        EXPECT_EQ (host.events, std::vector<HubRecorder::Event> {}) << "the host saw the report";
        EXPECT_EQ (unit->getAnswerCount(), b.answers) << "an answer was built on it";
        EXPECT_EQ (unit->getState(), b.unitState);
        EXPECT_FALSE (unit->isInBootloader());

        const auto* frameState = findFrameState (instance);
        ASSERT_TRUE (frameState != nullptr && isConnected (instance)) << "the unit was lost";
        EXPECT_EQ (frameState->get(), b.frameState);

        for (size_t i = 0; i < std::size (readSettings); ++i)
            EXPECT_EQ (setting (instance, readSettings[i]), b.settings[i]) << ParamData::naParamName[readSettings[i]];
    }

    // The unit's own next report does what the moment was waiting for.
    void expectNextReportHandled (TesselPluginInstance& instance, Moment moment, const Before& b)
    {
        unit->resumeReports();
        auto& hub = instance.paramsManager;

        switch (moment)
        {
            case Moment::linkResend:
                ASSERT_TRUE (pumpUntil ([&] { return unit->getAnswerCount() > b.answers; }));
                pumpFor (50ms);
                EXPECT_EQ (unit->getState(), b.unitState);
                break;

            case Moment::hostChange:
                EXPECT_TRUE (unitHolds (*unit, ParamData::gainCh1, hostGainRaw));
                EXPECT_TRUE (unitHolds (*unit, ParamData::gainCh2, hostGainRaw));
                EXPECT_EQ (hub.getParamValue (ParamData::gainCh1), hostGain);
                break;

            case Moment::firstReport:
                // Captured, then answered with the plug-in's values.
                EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 0));
                EXPECT_TRUE (pumpUntil ([&] { return frameStateOf (instance).get() == HidFrameState::exchange; }));
                break;

            case Moment::revert:
                EXPECT_TRUE (pumpUntil ([&] { return unit->getState() == atConnection; }));
                EXPECT_TRUE (pumpUntil ([&] { return hub.getParamValue (ParamData::loBoostCh1) == 2.5f; }));
                break;
        }

        for (const auto& answer : unit->getAnswerLog())
            EXPECT_EQ (serialOf (answer), boundSerial);
    }

    // The capture is what the unit held at connection: a revert returns the
    // unit there and the host reads it.
    void expectRevertToConnection (TesselPluginInstance& instance)
    {
        frameStateOf (instance).set (HidFrameState::revert);
        EXPECT_TRUE (pumpUntil ([&] { return unit->getState() == atConnection; }));
        EXPECT_TRUE (pumpUntil ([&] { return instance.paramsManager.getParamValue (ParamData::loBoostCh1) == 2.5f; }));
    }

    std::shared_ptr<SimulatedQlexUnit> unit;
    juce::uint32 boundSerial = unitSerial;
    Frame atConnection {};
};

class ReportOfAnotherUnitTable : public ReportOfAnotherUnitTest,
                                 public ::testing::WithParamInterface<std::tuple<MomentCase, StrayCase>>
{};

std::string reportOfAnotherUnitName (const ::testing::TestParamInfo<ReportOfAnotherUnitTable::ParamType>& info)
{
    const auto& [moment, stray] = info.param;
    return std::string (moment.name) + "_" + stray.name;
}

// A report that names another unit was damaged on its way: nothing of it
// reaches the host, the unit or the capture, and the exchange goes on with
// the unit's next report as if it had not come.
TEST_P (ReportOfAnotherUnitTable, IsDroppedWhole)
{
    const auto& [m, s] = GetParam();
    const auto stray = s.make();
    ASSERT_NE (serialOf (stray), unitSerial);
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    auto& instance = boundInstance (m.busCount);

    if (m.moment == Moment::firstReport)
    {
        unit->holdReports();
        ASSERT_TRUE (connectNow (instance));
    }
    else
    {
        ASSERT_NO_FATAL_FAILURE (connectAndSettle (instance));
        holdReports();
    }

    ASSERT_NO_FATAL_FAILURE (arm (instance, m.moment));
    HubRecorder host (instance.paramsManager);
    const auto b = before (instance);

    ASSERT_NO_FATAL_FAILURE (sendOneReport (stray));
    ASSERT_NO_FATAL_FAILURE (expectNothingTaken (instance, host, b));

    ASSERT_NO_FATAL_FAILURE (expectNextReportHandled (instance, m.moment, b));
    expectRevertToConnection (instance);
}

INSTANTIATE_TEST_SUITE_P (Table, ReportOfAnotherUnitTable,
                          ::testing::Combine (::testing::ValuesIn (moments), ::testing::ValuesIn (strays)),
                          reportOfAnotherUnitName);

// The reports carry no checksum: one damaged but with the unit's serial
// number is the unit's state, and the answer due is built on it.
TEST_F (ReportOfAnotherUnitTest, AReportWithTheUnitsSerialIsStillReadAsItsState)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit());
    auto& instance = boundInstance (1);
    ASSERT_NO_FATAL_FAILURE (connectAndSettle (instance));
    holdReports();
    ASSERT_NO_FATAL_FAILURE (arm (instance, Moment::linkResend));
    const auto b = before (instance);

    auto turned = unit->getState();
    HidFrame::writeRaw (turned.data(), HidFrame::fieldForParam (ParamData::loBoostCh1), 70);
    HidFrame::writeRaw (turned.data(), HidFrame::fieldForParam (ParamData::loBoostCh2), 60);
    ASSERT_NO_FATAL_FAILURE (sendOneReport (turned));

    EXPECT_TRUE (pumpUntil ([&] { return instance.paramsManager.getParamValue (ParamData::loBoostCh1) == 7.0f; }));
    EXPECT_TRUE (pumpUntil ([&] { return unit->getAnswerCount() > b.answers; }));
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh1), 70);
    EXPECT_EQ (unit->getControlRaw (ParamData::loBoostCh2), 60);
}

// Serial number 0 is a unit's own like any other: the unit that carries it
// still tells another unit's report from its own.
TEST_F (ReportOfAnotherUnitTest, AUnitWhoseSerialIsZeroDropsAnotherUnitsReport)
{
    ASSERT_NO_FATAL_FAILURE (plugUnit (0));
    ASSERT_EQ (manager().getConnectionList().front().serialNumber, 0);

    auto& instance = boundInstance (2);
    ASSERT_NO_FATAL_FAILURE (connectAndSettle (instance));
    holdReports();
    ASSERT_NO_FATAL_FAILURE (arm (instance, Moment::hostChange));
    HubRecorder host (instance.paramsManager);
    const auto b = before (instance);

    ASSERT_NO_FATAL_FAILURE (sendOneReport (anotherUnitsReport()));
    ASSERT_NO_FATAL_FAILURE (expectNothingTaken (instance, host, b));
    ASSERT_NO_FATAL_FAILURE (expectNextReportHandled (instance, Moment::hostChange, b));
}

//==============================================================================
Frame serialBitFlipped (const Frame& unitState)
{
    auto frame = unitState;
    frame[(size_t) HidFrame::serialNumberByte + 3] ^= 1;
    return frame;
}

Frame randomBytesOf (const Frame&) { return randomBytes(); }
Frame zerosOf (const Frame&) { return zeros(); }

// One report damaged on its way at discovery, and perhaps a stray as the
// first report after connecting.
struct DamagedDiscoveryCase
{
    const char* name;
    Damage atDiscovery;
    Damage firstAfterConnecting;
};

void PrintTo (const DamagedDiscoveryCase& c, std::ostream* os) { *os << c.name; }

constexpr DamagedDiscoveryCase damagedDiscoveries[] {
    { "SerialBitFlipped", serialBitFlipped, nullptr },
    { "RandomBytes", randomBytesOf, nullptr },
    { "Zeros", zerosOf, nullptr },
    { "ZerosThenStrayFirstAfterConnecting", zerosOf, randomBytesOf },
};

class DamagedDiscoveryTable : public ReportOfAnotherUnitTest,
                              public ::testing::WithParamInterface<std::tuple<int, DamagedDiscoveryCase>>
{};

std::string damagedDiscoveryName (const ::testing::TestParamInfo<DamagedDiscoveryTable::ParamType>& info)
{
    const auto& [busCount, damage] = info.param;
    return std::string (busCount == 2 ? "Stereo_" : "Mono_") + damage.name;
}

// One damaged report leaves the unit listed under its own serial number and
// reachable both ways.
TEST_P (DamagedDiscoveryTable, LeavesTheUnitReachableUnderItsOwnSerial)
{
    const auto& [busCount, damage] = GetParam();
    ASSERT_NO_FATAL_FAILURE (plugUnit (unitSerial, damage.atDiscovery));
    EXPECT_EQ (manager().getConnectionList().front().serialNumber, unitSerial);

    auto& instance = boundInstance (busCount);

    if (damage.firstAfterConnecting != nullptr)
    {
        unit->holdReports();
        ASSERT_TRUE (connectNow (instance));
        ASSERT_NO_FATAL_FAILURE (sendStray (damage.firstAfterConnecting (unit->getState())));
        unit->resumeReports();
    }
    else
    {
        ASSERT_TRUE (connectNow (instance));
    }

    EXPECT_EQ ((juce::int64) setting (instance, ParamData::connectedDevSn), unitSerial);

    // The plug-in's values reach the unit: its first answer, then a host change.
    EXPECT_TRUE (unitHolds (*unit, ParamData::loBoostCh1, 0));
    auto& hub = instance.paramsManager;
    hub.setParamValue (hub.getDawParameter (ParamData::gainCh1), ParamData::gainCh1, hostGain);
    EXPECT_TRUE (unitHolds (*unit, ParamData::gainCh1, hostGainRaw));

    // A knob turned on the unit reaches the plug-in.
    pumpFor (400ms);
    unit->turnControl (ParamData::loBoostCh1, 70);
    EXPECT_TRUE (pumpUntil ([&] { return hub.getParamValue (ParamData::loBoostCh1) == 7.0f; }));

    if (busCount == 2)
    {
        EXPECT_TRUE (setting (instance, ParamData::connectedDeviceInfo).toString().startsWith ("Unit ID: 4242\n"));
    }
}

INSTANTIATE_TEST_SUITE_P (Table, DamagedDiscoveryTable,
                          ::testing::Combine (::testing::Values (2, 1), ::testing::ValuesIn (damagedDiscoveries)),
                          damagedDiscoveryName);

// A unit whose first report after each opening is zeros, and which falls
// silent after the first opening's: the zeros of one discovery and of the
// next are no pair, so its own reports name it.
TEST_F (ReportOfAnotherUnitTest, ReportsOfTwoDiscoveriesAreNoPair)
{
    unit = bus.plugNew (unitSerial);
    ASSERT_NO_FATAL_FAILURE (sendStray (zeros()));
    ASSERT_TRUE (pumpUntil ([&] { return ! unit->isOpen(); })) << "discovery did not give the unit up";

    const auto retry = std::chrono::milliseconds (TesselHidManager::discoveryRetryMs + 1000);
    ASSERT_NO_FATAL_FAILURE (sendStray (zeros(), retry));
    unit->resumeReports();
    ASSERT_TRUE (waitForUnits (1));
    EXPECT_EQ (manager().getConnectionList().front().serialNumber, unitSerial);
}
} // namespace
