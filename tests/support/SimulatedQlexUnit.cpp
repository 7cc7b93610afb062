/*
 * Simulates a QLEX unit for tests. Test-side setters and the HID-thread calls (tryOpen,
 * takeDueReport, receiveOutputReport, waitWhileWritesStall) meet in one frame-sized state buffer
 * and a set of counters, all guarded by one mutex. takeDueReport builds each report from that
 * state, or from a one-off stray frame, after applying any queued turns, drops, holds and wrong
 * lengths. receiveOutputReport writes the fields of a marked answer back into the state, so later
 * reports echo them. A report can only be taken after tryOpen has succeeded, and none is taken
 * once an answer has switched the unit to its bootloader.
 */
#include "SimulatedQlexUnit.h"

namespace tessel::test
{
namespace
{
using Lock = std::lock_guard<std::mutex>;

// Low byte first: a value of 0x1234 puts 0x34 at `byte` and 0x12 at `byte + 1`.
void putLittleEndian16 (SimulatedQlexUnit::Frame& frame, int byte, int value)
{
    frame[(size_t) byte] = (char) (value & 0xFF);
    frame[(size_t) byte + 1] = (char) ((value >> 8) & 0xFF);
}

// Parameters with no field in the frame are skipped when an answer is copied into the state.
bool isFieldId (int paramId)
{
    return HidFrame::fieldForParam (paramId).isValid();
}
} // namespace

SimulatedQlexUnit::SimulatedQlexUnit (juce::uint32 serialNumber)
{
    // The serial goes in most significant byte first, so 0x12345678 becomes 0x12, 0x34, 0x56,
    // 0x78.
    for (int i = 0; i < 4; ++i)
        state[(size_t) (HidFrame::serialNumberByte + i)] = (char) ((serialNumber >> (24 - 8 * i)) & 0xFF);

    // Bytes the plug-in never writes carry a pattern, so a test sees them echoed.
    for (int byte = 49; byte < HidFrame::size; ++byte)
        state[(size_t) byte] = (char) (0xA0 + byte);

    // Defaults: power counter 1, up time 0 hours, firmware 1.0, hardware revision 1.
    setIdentity (1, 0, 1, 0, 1);
}

int SimulatedQlexUnit::getVendorId() const
{
    const Lock l (lock);
    return vendorId;
}
int SimulatedQlexUnit::getProductId() const
{
    const Lock l (lock);
    return productId;
}

void SimulatedQlexUnit::setUsbIds (int vendor, int product)
{
    const Lock l (lock);
    vendorId = vendor;
    productId = product;
}

void SimulatedQlexUnit::setIdentity (int powerCounter, int upTimeHours, int firmwareMajor, int firmwareMinor, int hardwareRevision)
{
    const Lock l (lock);
    putLittleEndian16 (state, HidFrame::powerCounterByte, powerCounter);
    putLittleEndian16 (state, HidFrame::upTimeByte, upTimeHours);
    state[HidFrame::firmwareMajorByte] = (char) firmwareMajor;
    state[HidFrame::firmwareMinorByte] = (char) firmwareMinor;
    state[HidFrame::hardwareRevisionByte] = (char) hardwareRevision;
}

void SimulatedQlexUnit::turnControl (int paramId, int raw)
{
    const Lock l (lock);
    HidFrame::writeRaw (state.data(), HidFrame::fieldForParam (paramId), raw);
}

void SimulatedQlexUnit::turnControlAtNextReport (int paramId, int raw)
{
    const Lock l (lock);
    // Held until takeDueReport applies it, which happens after answers to earlier reports have
    // already been written into the state.
    queuedTurns.emplace_back (HidFrame::fieldForParam (paramId), raw);
}

void SimulatedQlexUnit::changeFieldsAtNextReport (const std::vector<std::pair<HidFrame::Field, int>>& changes)
{
    const Lock l (lock);
    queuedTurns.insert (queuedTurns.end(), changes.begin(), changes.end());
}

void SimulatedQlexUnit::setSetting (int settingId, int raw)
{
    const Lock l (lock);
    HidFrame::writeRaw (state.data(), HidFrame::fieldForSetting (settingId), raw);
}

void SimulatedQlexUnit::setLevelWord (HidFrame::LevelWord word, juce::int16 tenthsOfDb)
{
    const Lock l (lock);
    // A negative level keeps its bits through the cast: -35 tenths becomes 0xFFDD, stored as DD
    // FF.
    putLittleEndian16 (state, HidFrame::levelWordByte[word], (juce::uint16) tenthsOfDb);
}

int SimulatedQlexUnit::getControlRaw (int paramId) const
{
    const Lock l (lock);
    return HidFrame::readRaw (state.data(), HidFrame::fieldForParam (paramId));
}

int SimulatedQlexUnit::getSettingRaw (int settingId) const
{
    const Lock l (lock);
    return HidFrame::readRaw (state.data(), HidFrame::fieldForSetting (settingId));
}

SimulatedQlexUnit::Frame SimulatedQlexUnit::getState() const
{
    const Lock l (lock);
    return state;
}

void SimulatedQlexUnit::setReportPeriod (std::chrono::milliseconds newPeriod)
{
    const Lock l (lock);
    period = newPeriod;
}

void SimulatedQlexUnit::dropReports (int count)
{
    const Lock l (lock);
    // Adds to any drops still pending, whereas sendWrongLengthReports replaces its count.
    reportsToDrop += count;
}

void SimulatedQlexUnit::delayNextReport (std::chrono::milliseconds delay)
{
    const Lock l (lock);
    // tryOpen resets `due`, so a delay set while the unit is closed is lost.
    due += delay;
}

void SimulatedQlexUnit::sendWrongLengthReports (int count, int length)
{
    const Lock l (lock);
    wrongLengthReports = count;
    // The length is at least one byte.
    wrongLength = juce::jmax (1, length);
}

void SimulatedQlexUnit::sendStrayFrame (const Frame& frame)
{
    const Lock l (lock);
    strayFrame = frame;
}

void SimulatedQlexUnit::garbleSerialNumbers (bool shouldGarble)
{
    const Lock l (lock);
    garbling = shouldGarble;
}

void SimulatedQlexUnit::holdReports()
{
    const Lock l (lock);
    reportsHeld = true;
}

void SimulatedQlexUnit::resumeReports()
{
    const Lock l (lock);
    reportsHeld = false;
}

void SimulatedQlexUnit::failOpens (int count)
{
    const Lock l (lock);
    openFailures = count;
}

void SimulatedQlexUnit::setReportSizes (int newMaxInput, int newMaxOutput)
{
    const Lock l (lock);
    maxInput = newMaxInput;
    maxOutput = newMaxOutput;
}

int SimulatedQlexUnit::getAnswerCount() const
{
    const Lock l (lock);
    return answers;
}
int SimulatedQlexUnit::getKeepAliveCount() const
{
    const Lock l (lock);
    return keepAlives;
}
int SimulatedQlexUnit::getBootloaderRequestCount() const
{
    const Lock l (lock);
    return bootloaderRequests;
}
int SimulatedQlexUnit::getReportsSent() const
{
    const Lock l (lock);
    return reportsSent;
}
int SimulatedQlexUnit::getWrongLengthReportsSent() const
{
    const Lock l (lock);
    return wrongLengthSent;
}
int SimulatedQlexUnit::getOpenCount() const
{
    const Lock l (lock);
    return opens;
}
bool SimulatedQlexUnit::isOpen() const
{
    const Lock l (lock);
    return open;
}
bool SimulatedQlexUnit::isInBootloader() const
{
    const Lock l (lock);
    return bootloader;
}
SimulatedQlexUnit::Frame SimulatedQlexUnit::getLastAnswer() const
{
    const Lock l (lock);
    return lastAnswer;
}

int SimulatedQlexUnit::getLastAnswerControlRaw (int paramId) const
{
    const Lock l (lock);
    return HidFrame::readRaw (lastAnswer.data(), HidFrame::fieldForParam (paramId));
}

bool SimulatedQlexUnit::tryOpen()
{
    const Lock l (lock);

    if (openFailures != 0)
    {
        // A negative count is never decremented, so every open fails until failOpens is called
        // again.
        if (openFailures > 0)
            --openFailures;
        return false;
    }

    open = true;
    ++opens;
    // The first report falls due one period after the open.
    due = Clock::now() + period;
    return true;
}

void SimulatedQlexUnit::close()
{
    const Lock l (lock);
    open = false;
    // Wakes a writer blocked in waitWhileWritesStall, whose predicate now sees the unit closed.
    stallEnded.notify_all();
}

void SimulatedQlexUnit::stallWrites (std::chrono::milliseconds limit)
{
    const Lock l (lock);
    stallLimit = limit;
    stallEnded.notify_all();
}

bool SimulatedQlexUnit::isWriteStalled() const
{
    const Lock l (lock);
    return writeStalled;
}
int SimulatedQlexUnit::getStallsTimedOut() const
{
    const Lock l (lock);
    return stallTimeouts;
}

void SimulatedQlexUnit::waitWhileWritesStall()
{
    std::unique_lock<std::mutex> l (lock);

    // With no stall limit set, or with the unit closed, a write goes straight through.
    if (stallLimit.count() <= 0 || ! open)
        return;

    writeStalled = true;
    // wait_for returns false only when the limit passed while the predicate was still false, and
    // only that case counts as a timeout.
    const auto ended = stallEnded.wait_for (l, stallLimit, [this] { return stallLimit.count() <= 0 || ! open; });
    writeStalled = false;

    if (! ended)
        ++stallTimeouts;
}

int SimulatedQlexUnit::getMaxInputReportSize() const
{
    const Lock l (lock);
    return maxInput;
}
int SimulatedQlexUnit::getMaxOutputReportSize() const
{
    const Lock l (lock);
    return maxOutput;
}

SimulatedQlexUnit::Clock::time_point SimulatedQlexUnit::nextReportDue() const
{
    const Lock l (lock);
    // While the unit is closed or in its bootloader, the returned time never comes, so nothing is
    // scheduled.
    return open && ! bootloader ? due : Clock::time_point::max();
}

bool SimulatedQlexUnit::takeDueReport (Clock::time_point now, std::vector<juce::uint8>& report)
{
    const Lock l (lock);

    if (! open || bootloader || now < due)
        return false;

    // The schedule advances even when the report is then held or dropped, so these still use up
    // report periods.
    due = now + period;

    if (reportsHeld)
        return false;

    // Queued turns wait while reports are held. A dropped report still applies them to the state.
    for (auto [field, raw] : queuedTurns)
        HidFrame::writeRaw (state.data(), field, raw);

    queuedTurns.clear();

    if (reportsToDrop > 0)
    {
        --reportsToDrop;
        return false;
    }

    const auto length = wrongLengthReports > 0 ? wrongLength : HidFrame::size;
    // A wrong length pads the frame with zeros when it is longer and cuts it off when it is
    // shorter.
    report.assign ((size_t) length, 0);
    const auto& sent = strayFrame.has_value() ? *strayFrame : state;
    std::copy_n (sent.begin(), std::min (length, HidFrame::size), report.begin());

    // Consecutive reports flip different bits of the serial's last byte.
    if (garbling && length == HidFrame::size)
        report[HidFrame::serialNumberByte + 3] ^= (juce::uint8) ((reportsSent & 0x7F) + 1);

    if (strayFrame.has_value())
    {
        strayFrame.reset();
        // Holding here stops further reports until resumeReports, so the stray frame goes out only
        // once.
        reportsHeld = true;
    }

    if (wrongLengthReports > 0)
    {
        --wrongLengthReports;
        ++wrongLengthSent;
    }
    else
    {
        // Only reports of the right length count here. Wrong-length ones have their own counter,
        // and garbling keys off this count.
        ++reportsSent;
    }

    return true;
}

void SimulatedQlexUnit::ignoreAnswers (bool shouldIgnore)
{
    const Lock l (lock);
    ignoring = shouldIgnore;
}

std::vector<SimulatedQlexUnit::Frame> SimulatedQlexUnit::getAnswerLog() const
{
    const Lock l (lock);
    return answerLog;
}

void SimulatedQlexUnit::clearAnswerLog()
{
    const Lock l (lock);
    answerLog.clear();
}

void SimulatedQlexUnit::receiveOutputReport (const juce::uint8* data, int length)
{
    const Lock l (lock);

    // Writes of any other length leave every counter untouched.
    if (length != HidFrame::size)
        return;

    Frame answer {};
    std::copy_n (data, HidFrame::size, reinterpret_cast<juce::uint8*> (answer.data()));

    // An all-zero frame is a keep-alive. It changes no state and is not logged.
    if (std::all_of (answer.begin(), answer.end(), [] (char c) { return c == 0; }))
    {
        ++keepAlives;
        return;
    }

    // Unmarked frames are neither counted nor logged.
    if (answer[HidFrame::replyMarkerByte] != HidFrame::replyMarker)
        return;

    ++answers;
    lastAnswer = answer;
    answerLog.push_back (answer);

    // An ignored answer also skips the bootloader check below.
    if (ignoring)
        return;

    for (int id = 0; id < ParamData::numParams; ++id)
        if (isFieldId (id))
        {
            const auto field = HidFrame::fieldForParam (id);
            HidFrame::writeRaw (state.data(), field, HidFrame::readRaw (answer.data(), field));
        }

    // Of the settings, only these two are taken from an answer.
    for (auto id : { (int) ParamData::quantizeKnobs, (int) ParamData::selectedChannel })
    {
        const auto field = HidFrame::fieldForSetting (id);
        HidFrame::writeRaw (state.data(), field, HidFrame::readRaw (answer.data(), field));
    }

    if ((answer[HidFrame::flagsByte] & HidFrame::bootloaderRequestBit) != 0)
    {
        ++bootloaderRequests;
        // From now on nextReportDue and takeDueReport stop all reports.
        bootloader = true;
    }
}
} // namespace tessel::test
