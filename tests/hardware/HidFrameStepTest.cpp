/*
 * Drives stepFrameState once per case to pin which reports a bridge takes as its unit's, given a
 * bound serial, an optional earlier capture and the incoming report's serial. Each report carries
 * only its serial. A capture, when present, comes with the machine moved to exchange. A rejected
 * report must leave both step hooks uncalled and the reply length, frame state and capture as they
 * were.
 */
#include <gtest/gtest.h>

#include <hardware/HidFrameStep.h>
#include <support/CaseNames.h>

#include <array>
#include <optional>

namespace
{
using Frame = std::array<char, HidFrame::size>;

// Writes the serial big-endian into the four bytes from serialNumberByte, e.g. 4242 (0x1092) gives
// 00 00 10 92, and leaves every other byte zero.
Frame reportOf (juce::uint32 serial)
{
    Frame frame {};

    for (int i = 0; i < 4; ++i)
        frame[(size_t) (HidFrame::serialNumberByte + i)] = (char) (serial >> (8 * (3 - i)));

    return frame;
}

// Counts calls to both step hooks so a dropped report can be shown to have reached neither.
struct CountingSteps final : HidFrameSteps
{
    void revertToCapture (const char*, char*&, int&) override { ++calls; }
    void answerReport (char*, int, char*&, int&, bool) override { ++calls; }
    int calls = 0;
};

// Which reports a bridge takes as its unit's: the serial number it was bound
// to, or, with none known (-1), the one of the report it captured.
struct UnitReportCase
{
    const char* name;
    juce::int64 boundSerial;
    std::optional<juce::uint32> capturedSerial;
    juce::uint32 reportSerial;
    bool taken;
};

void PrintTo (const UnitReportCase& c, std::ostream* os) { *os << c.name; }

constexpr UnitReportCase unitReportCases[] {
    { "BoundUnitsOwn", 4242, std::nullopt, 4242, true },
    { "BoundOneBitApart", 4242, std::nullopt, 4243, false },
    { "BoundToZeroOwn", 0, std::nullopt, 0, true },
    { "BoundToZeroAnother", 0, std::nullopt, 4242, false },
    { "BoundOverACaptureOfAnother", 4242, 4343u, 4242, true },
    { "UnboundCapturedsOwn", -1, 4242u, 4242, true },
    { "UnboundCapturedsAnother", -1, 4242u, 4343, false },
    { "UnboundCapturedZeroAnother", -1, 0u, 4242, false },
    { "UnboundNothingCaptured", -1, std::nullopt, 4343, true },
};

class UnitReportTable : public ::testing::TestWithParam<UnitReportCase>
{};

TEST_P (UnitReportTable, TakesOnlyTheUnitsReports)
{
    const auto& c = GetParam();
    HidFrameStateMachine frameState;
    HidConnectionCapture capture;
    CountingSteps steps;

    // Cases with a capture put the machine in exchange, so a rejection is checked against that
    // state rather than the initial one.
    if (c.capturedSerial.has_value())
    {
        capture.keep (reportOf (*c.capturedSerial).data());
        frameState.set (HidFrameState::exchange);
    }

    const auto stateBefore = frameState.get();
    auto report = reportOf (c.reportSerial);
    char buffer[HidFrame::size] {};
    char* reply = buffer;
    // -1 marks a reply length that a rejected report must leave untouched.
    int replyLength = -1;

    EXPECT_EQ (stepFrameState (frameState, capture, steps, c.boundSerial, report.data(), HidFrame::size, reply, replyLength), c.taken);

    // A taken report only has to leave a capture held; in the unbound, nothing-captured case, this
    // shows the report itself was captured.
    if (c.taken)
    {
        EXPECT_TRUE (capture.isHeld());
        return;
    }

    EXPECT_EQ (steps.calls, 0);
    EXPECT_EQ (replyLength, -1);
    EXPECT_EQ (frameState.get(), stateBefore);
    // A rejected report neither creates a capture nor replaces one, so the held frame still
    // carries the captured serial.
    EXPECT_EQ (capture.isHeld(), c.capturedSerial.has_value());

    if (c.capturedSerial.has_value())
    {
        EXPECT_EQ (HidFrame::readSerialNumber (capture.getFrame()), *c.capturedSerial);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, UnitReportTable, ::testing::ValuesIn (unitReportCases), tessel::test::byCaseName);
} // namespace
