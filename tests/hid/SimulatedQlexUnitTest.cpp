/*
 * Tests the SimulatedQlexUnit fixture by driving takeDueReport with explicit time points, so the
 * timing is deterministic. The checks cover report pacing, dropped, delayed and wrong-length
 * reports, control changes that land in the next report built, and stray frames and holds that
 * pause the unit's own reports until resumeReports. They also cover which received output reports
 * the unit takes as answers, keep-alives or bootloader requests.
 */
#include <gtest/gtest.h>

#include <support/SimulatedQlexUnit.h>

namespace
{
using namespace std::chrono_literals;
using tessel::test::SimulatedQlexUnit;

// Copies at most one frame's worth of bytes into a zeroed Frame: a short report leaves trailing
// zeros and a long one is cut. This lets reports be compared with Frame values.
SimulatedQlexUnit::Frame asFrame (const std::vector<juce::uint8>& report)
{
    SimulatedQlexUnit::Frame frame {};
    std::copy_n (report.begin(), std::min (report.size(), frame.size()), reinterpret_cast<juce::uint8*> (frame.data()));
    return frame;
}

// The fixture the hardware tests lean on: its pacing and its reading of
// answers must be right, or those tests prove nothing.
TEST (SimulatedQlexUnit, PacesDropsDelaysAndMisshapesReports)
{
    SimulatedQlexUnit unit (42);
    std::vector<juce::uint8> report;
    // Before tryOpen the unit yields nothing, even an hour ahead.
    EXPECT_FALSE (unit.takeDueReport (SimulatedQlexUnit::Clock::now() + 1h, report)); // closed: silent

    ASSERT_TRUE (unit.tryOpen());
    // t is the first due time, and every later time in the test is an offset from it.
    const auto t = unit.nextReportDue();

    // One millisecond early gives nothing, while exactly at t gives a full HidFrame::size report
    // carrying the serial 42.
    EXPECT_FALSE (unit.takeDueReport (t - 1ms, report));
    ASSERT_TRUE (unit.takeDueReport (t, report));
    EXPECT_EQ (report.size(), (size_t) HidFrame::size);
    EXPECT_EQ (HidFrame::readSerialNumber (reinterpret_cast<const char*> (report.data())), 42);

    // Reports fall 10ms apart here: the one due at t+10 is dropped, and the next arrives at t+20.
    unit.dropReports (1);
    EXPECT_FALSE (unit.takeDueReport (t + 10ms, report));
    EXPECT_TRUE (unit.takeDueReport (t + 20ms, report));

    // The delay pushes the report due at t+30 to t+80.
    unit.delayNextReport (50ms);
    EXPECT_FALSE (unit.takeDueReport (t + 30ms, report));
    EXPECT_TRUE (unit.takeDueReport (t + 80ms, report));

    // One report of 65 bytes goes out at t+90. After four deliveries the sent count is 3 and the
    // wrong-length count is 1.
    unit.sendWrongLengthReports (1, 65);
    ASSERT_TRUE (unit.takeDueReport (t + 90ms, report));
    EXPECT_EQ (report.size(), 65u);
    EXPECT_EQ (unit.getWrongLengthReportsSent(), 1);
    EXPECT_EQ (unit.getReportsSent(), 3);
}

TEST (SimulatedQlexUnit, AKnobTurnedAtTheNextReportIsInThatReport)
{
    SimulatedQlexUnit unit (7);
    std::vector<juce::uint8> report;
    ASSERT_TRUE (unit.tryOpen());
    const auto t = unit.nextReportDue();

    // The change is applied when the next report is built, so the stored control stays 0 until
    // then.
    unit.turnControlAtNextReport (ParamData::gainCh2, 30);
    EXPECT_EQ (unit.getControlRaw (ParamData::gainCh2), 0) << "not before the report is built";

    ASSERT_TRUE (unit.takeDueReport (t, report));
    const auto* frame = reinterpret_cast<const char*> (report.data());
    EXPECT_EQ (HidFrame::readRaw (frame, HidFrame::fieldForParam (ParamData::gainCh2)), 30);
    EXPECT_EQ (unit.getControlRaw (ParamData::gainCh2), 30);

    const auto link = HidFrame::fieldForParam (ParamData::channelLinked);
    const auto loCut = HidFrame::fieldForParam (ParamData::loCutCh1);
    const auto selection = HidFrame::fieldForSetting (ParamData::selectedChannel);
    // Several raw fields change together in the next report, two of them bit flags (link and
    // selected channel) written as their bit values.
    unit.changeFieldsAtNextReport ({ { link, HidFrame::channelLinkedBit }, { loCut, 70 }, { selection, HidFrame::selectedChannelBit } });

    ASSERT_TRUE (unit.takeDueReport (t + 10ms, report));
    const auto* all = reinterpret_cast<const char*> (report.data());
    EXPECT_EQ (HidFrame::readRaw (all, link), HidFrame::channelLinkedBit);
    EXPECT_EQ (HidFrame::readRaw (all, loCut), 70);
    EXPECT_EQ (HidFrame::readRaw (all, selection), HidFrame::selectedChannelBit);
}

// A stray frame replaces the next report without touching the unit's state. After it the unit
// sends nothing, even an hour later, until resumeReports.
TEST (SimulatedQlexUnit, AStrayFrameGoesOutOnceAndTheUnitWaitsBeforeItsOwnState)
{
    SimulatedQlexUnit unit (7);
    std::vector<juce::uint8> report;
    ASSERT_TRUE (unit.tryOpen());
    const auto t = unit.nextReportDue();
    const auto own = unit.getState();

    SimulatedQlexUnit::Frame stray {};
    // Gives the stray a non-zero byte in the first channel block.
    stray[HidFrame::channelBlockByte[0]] = 90;
    unit.sendStrayFrame (stray);

    ASSERT_TRUE (unit.takeDueReport (t, report));
    EXPECT_EQ (asFrame (report), stray);
    EXPECT_EQ (unit.getState(), own);
    EXPECT_FALSE (unit.takeDueReport (t + 1h, report)) << "held until resumed";

    unit.resumeReports();
    ASSERT_TRUE (unit.takeDueReport (t + 2h, report));
    EXPECT_EQ (asFrame (report), own);
}

// While held, neither the due report nor a stray goes out. The first resume releases only the
// stray, after which the unit waits again. The second resume brings back its own state.
TEST (SimulatedQlexUnit, HeldReportsWaitForResumeAndAStraySentMeanwhileGoesFirst)
{
    SimulatedQlexUnit unit (7);
    std::vector<juce::uint8> report;
    ASSERT_TRUE (unit.tryOpen());
    const auto t = unit.nextReportDue();
    const auto own = unit.getState();

    unit.holdReports();
    EXPECT_FALSE (unit.takeDueReport (t, report));

    SimulatedQlexUnit::Frame stray {};
    unit.sendStrayFrame (stray);
    EXPECT_FALSE (unit.takeDueReport (t + 1h, report));

    unit.resumeReports();
    ASSERT_TRUE (unit.takeDueReport (t + 2h, report));
    EXPECT_EQ (asFrame (report), stray);
    EXPECT_FALSE (unit.takeDueReport (t + 3h, report));

    unit.resumeReports();
    ASSERT_TRUE (unit.takeDueReport (t + 4h, report));
    EXPECT_EQ (asFrame (report), own);
}

// Only frames with replyMarker in byte 0 change controls, and the serial byte is never taken from
// them. Frames of the wrong length are ignored. An all-zero frame counts as a keep-alive, not an
// answer. A marked frame with the bootloader bit sends the unit into its bootloader.
TEST (SimulatedQlexUnit, TakesOnlyTheFieldsOfMarkedAnswers)
{
    SimulatedQlexUnit unit (1);
    auto frame = unit.getState();
    // Writes a raw value into the parameter's field of the local frame copy, which send passes as
    // a full HidFrame::size report.
    const auto write = [&] (int id, int raw) { HidFrame::writeRaw (frame.data(), HidFrame::fieldForParam (id), raw); };
    const auto send = [&] { unit.receiveOutputReport (reinterpret_cast<const juce::uint8*> (frame.data()), HidFrame::size); };

    write (ParamData::hiCutCh2, 20);
    send(); // not marked: ignored
    EXPECT_EQ (unit.getControlRaw (ParamData::hiCutCh2), 0);

    frame[0] = HidFrame::replyMarker;
    frame[HidFrame::serialNumberByte] = 0x55; // not the system's to change
    send();
    EXPECT_EQ (unit.getControlRaw (ParamData::hiCutCh2), 20);
    EXPECT_EQ (HidFrame::readSerialNumber (unit.getState().data()), 1);
    EXPECT_EQ (unit.getAnswerCount(), 1);
    EXPECT_EQ (unit.getLastAnswerControlRaw (ParamData::hiCutCh2), 20);

    unit.receiveOutputReport (reinterpret_cast<const juce::uint8*> (frame.data()), 63); // wrong length: ignored
    SimulatedQlexUnit::Frame keepAlive {};
    unit.receiveOutputReport (reinterpret_cast<const juce::uint8*> (keepAlive.data()), HidFrame::size);
    EXPECT_EQ (unit.getAnswerCount(), 1);
    EXPECT_EQ (unit.getKeepAliveCount(), 1);

    // The frame still carries the reply marker, so this is a marked answer with the bootloader bit
    // set.
    frame[HidFrame::flagsByte] |= (char) HidFrame::bootloaderRequestBit;
    send();
    EXPECT_EQ (unit.getBootloaderRequestCount(), 1);
    EXPECT_TRUE (unit.isInBootloader());
}
} // namespace
