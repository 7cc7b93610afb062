/*
 * Checks HidFrame's fixed-offset readers and the keep-alive fill on frames built byte by byte.
 * Each test sets only the bytes it reads and leaves the rest zero. The expected numbers can
 * therefore be traced straight from the listed bytes.
 */
#include <gtest/gtest.h>

#include <hardware/HidFrame.h>

namespace
{
using Frame = std::array<char, HidFrame::size>;

// Zero frame with the listed (index, value) pairs written in, each value truncated to char.
Frame frameWith (std::initializer_list<std::pair<int, int>> bytes)
{
    Frame frame {};
    for (auto [index, value] : bytes)
        frame[(size_t) index] = (char) value;
    return frame;
}

TEST (HidFrame, DeviceInformationText)
{
    // serial 1234, power counter 56, 789 hours, firmware 1.2, hardware revision 3
    const auto frame = frameWith ({ { 3, 0x04 }, { 4, 0xD2 }, { 5, 56 }, { 7, 0x15 }, { 8, 0x03 }, { 9, 1 }, { 10, 2 }, { 11, 3 } });

    // The serial reads bytes 1 to 4 big-endian (0x04D2 = 1234), while two-byte counters read low
    // byte first, so bytes 7 and 8 (0x15, 0x03) give 0x0315 = 789.
    EXPECT_EQ (HidFrame::deviceInfoText (frame.data()),
               juce::String ("Unit ID: 1234\nPower Counter: 56\nUpTime: 789h\nFirmware Version: 1.2\nHardware Revision: 3\n"));
}

TEST (HidFrame, UnsignedFieldsUseTheirWholeRange)
{
    // All-0xFF bytes show that every field is read unsigned: the serial is 2^32 - 1 and the
    // counters 65535, not negative.
    const auto frame = frameWith ({ { 1, 0xFF }, { 2, 0xFF }, { 3, 0xFF }, { 4, 0xFF }, { 5, 0xFF }, { 6, 0xFF }, { 7, 0xFF }, { 8, 0xFF }, { 9, 255 }, { 10, 255 }, { 11, 255 } });

    EXPECT_EQ (HidFrame::readSerialNumber (frame.data()), 4294967295LL);
    EXPECT_EQ (HidFrame::deviceInfoText (frame.data()),
               juce::String ("Unit ID: 4294967295\nPower Counter: 65535\nUpTime: 65535h\nFirmware Version: 255.255\nHardware Revision: 255\n"));
}

TEST (HidFrame, SerialNumberIsBigEndian)
{
    const auto frame = frameWith ({ { 1, 0x00 }, { 2, 0x01 }, { 3, 0xE2 }, { 4, 0x40 } });
    EXPECT_EQ (HidFrame::readSerialNumber (frame.data()), 123456);
}

TEST (HidFrame, LevelWordsAreSignedTenthsOfDb)
{
    // Level words are signed, low byte first, in tenths of a dB: 0xFF9C = -100 gives -10.0, 0x8000
    // gives -3276.8, and 0x7FFF gives 3276.7.
    const auto frame = frameWith ({ { 41, 0x9C }, { 42, 0xFF }, { 43, 0x64 }, { 45, 0x00 }, { 46, 0x80 }, { 47, 0xFF }, { 48, 0x7F } });
    EXPECT_FLOAT_EQ (HidFrame::readLevelDb (frame.data(), HidFrame::inLevelLeft), -10.0f);
    EXPECT_FLOAT_EQ (HidFrame::readLevelDb (frame.data(), HidFrame::inLevelRight), 10.0f);
    EXPECT_FLOAT_EQ (HidFrame::readLevelDb (frame.data(), HidFrame::outLevelLeft), -3276.8f);
    EXPECT_FLOAT_EQ (HidFrame::readLevelDb (frame.data(), HidFrame::outLevelRight), 3276.7f);
}

TEST (HidFrame, KeepAliveIsAllZero)
{
    // A non-zero fill first, so a keep-alive that cleared only part of the frame would not compare
    // equal to the zero frame.
    Frame frame;
    frame.fill ((char) 0x7E);
    HidFrame::fillKeepAlive (frame.data());
    EXPECT_EQ (frame, Frame {});
}
} // namespace
