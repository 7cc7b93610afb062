#pragma once

#include <hardware/HidFrame.h>
#include <hardware/QlexUsbIds.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace tessel::test
{
// A QLEX unit in the test process, speaking the frame as its firmware
// does: while open it sends its whole state every report period, takes the
// fields of every answer marked 0x0B and reports them from then on, and
// switches to its bootloader when an answer asks for it. A test turns its
// knobs, sets its levels, makes it misbehave and reads what it was sent.
// Every method is thread-safe.
class SimulatedQlexUnit
{
public:
    using Clock = std::chrono::steady_clock;
    using Frame = std::array<char, HidFrame::size>;

    explicit SimulatedQlexUnit (juce::uint32 serialNumber);

    int getVendorId() const;
    int getProductId() const;
    void setUsbIds (int vendor, int product);

    void setIdentity (int powerCounter, int upTimeHours, int firmwareMajor, int firmwareMinor, int hardwareRevision);

    // The unit's own controls, as raw field values (HidFrame's masks).
    void turnControl (int paramId, int raw);
    // Turned as the unit builds its next report: the turn is in that
    // report, and no answer to an earlier one can undo it.
    void turnControlAtNextReport (int paramId, int raw);
    // Any fields (controls, the link, settings) changed as that turns one,
    // all of them in the same report.
    void changeFieldsAtNextReport (const std::vector<std::pair<HidFrame::Field, int>>& changes); // field, raw
    void setSetting (int settingId, int raw);
    void setLevelWord (HidFrame::LevelWord word, juce::int16 tenthsOfDb);
    int getControlRaw (int paramId) const;
    int getSettingRaw (int settingId) const;
    Frame getState() const;

    // How it behaves on the link.
    void setReportPeriod (std::chrono::milliseconds period);
    void dropReports (int count);
    void delayNextReport (std::chrono::milliseconds delay); // while open
    void sendWrongLengthReports (int count, int length);
    // A glitch on the wire: the next report carries this frame instead of
    // the unit's state, which stays as it was. No report follows it until
    // resumeReports(), so the plug-in takes the glitch in first.
    void sendStrayFrame (const Frame& frame);
    // No report goes out until resumeReports(): a test sets up a moment
    // (a change waiting, a revert asked for) and then chooses what comes next.
    void holdReports();
    void resumeReports();
    // A bad cable: every report's serial number is damaged, never twice alike.
    void garbleSerialNumbers (bool shouldGarble);
    void failOpens (int count); // -1: every open fails, as without permission
    void setReportSizes (int maxInput, int maxOutput);
    void ignoreAnswers (bool shouldIgnore); // counts and logs them but keeps its own fields
    // Every write blocks until the unit is closed, stallWrites (0ms) is
    // called or the limit passes, as the kernel's USB timeout ends it.
    void stallWrites (std::chrono::milliseconds limit);

    // What it saw.
    int getAnswerCount() const;
    int getKeepAliveCount() const;
    int getBootloaderRequestCount() const;
    int getReportsSent() const;
    int getWrongLengthReportsSent() const;
    int getOpenCount() const;
    bool isWriteStalled() const; // a write is blocked in the unit now
    int getStallsTimedOut() const; // writes that only the limit ended
    bool isOpen() const;
    bool isInBootloader() const;
    Frame getLastAnswer() const;
    int getLastAnswerControlRaw (int paramId) const;
    std::vector<Frame> getAnswerLog() const; // every marked answer since the last clear
    void clearAnswerLog();

    // The simulated platform's side, HID thread.
    bool tryOpen();
    void close();
    int getMaxInputReportSize() const;
    int getMaxOutputReportSize() const;
    bool takeDueReport (Clock::time_point now, std::vector<juce::uint8>& report);
    Clock::time_point nextReportDue() const;
    void receiveOutputReport (const juce::uint8* data, int length);
    // The writer's side, before the report is taken: waits out a stall.
    void waitWhileWritesStall();

private:
    mutable std::mutex lock;
    std::condition_variable stallEnded;
    std::chrono::milliseconds stallLimit { 0 };
    bool writeStalled = false;
    int stallTimeouts = 0;
    int vendorId = QlexUsbIds::vendorId;
    int productId = QlexUsbIds::productId;
    Frame state {};
    Frame lastAnswer {};
    std::chrono::milliseconds period { 10 };
    Clock::time_point due {};
    int reportsToDrop = 0;
    int wrongLengthReports = 0, wrongLength = 0;
    std::optional<Frame> strayFrame;
    bool reportsHeld = false;
    bool garbling = false;
    int openFailures = 0;
    int maxInput = HidFrame::size, maxOutput = HidFrame::size;
    int answers = 0, keepAlives = 0, bootloaderRequests = 0;
    int reportsSent = 0, wrongLengthSent = 0, opens = 0;
    bool open = false, bootloader = false, ignoring = false;
    std::vector<Frame> answerLog;
    std::vector<std::pair<HidFrame::Field, int>> queuedTurns; // field, raw
};
} // namespace tessel::test
