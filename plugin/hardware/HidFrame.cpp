/*
 * Reads and writes the fields of the shared 64-byte frame. Parameter ids map to fields as a
 * control and a channel block, and settings map to bits of the flags byte. readRaw and writeRaw
 * apply a field's mask and leave every other bit alone. The remaining readers decode the identity,
 * counters and signed level words that only the unit reports.
 */
#include "HidFrame.h"

namespace HidFrame
{
namespace
{
uint8_t byteAt (const char* frame, int index) noexcept
{
    return static_cast<uint8_t> (frame[index]);
}

unsigned int readLittleEndian16 (const char* frame, int index) noexcept
{
    // Low byte first. Example: bytes 0x34, 0x12 give 0x1234.
    return (unsigned int) byteAt (frame, index) | ((unsigned int) byteAt (frame, index + 1) << 8);
}

// Each control's place in its channel block, in ParamData::ControlEnum order.
constexpr Field controlFields[ParamData::numControls] {
    { 13, 0x20 }, // ENGAGE
    { 0, 0xFF }, // LO BOOST
    { 2, 0xFF }, // LO CUT
    { 12, 0x03 }, // LO Hz
    { 8, 0xFF }, // HI BOOST CURVE
    { 4, 0xFF }, // HI BOOST
    { 12, 0xF0 }, // HI BOOST KHz
    { 6, 0xFF }, // HI CUT (index of the position)
    { 13, 0x03 }, // HI CUT KHz
    { 10, 0xFF }, // GAIN
};
} // namespace

Field fieldForParam (int paramId) noexcept
{
    if (paramId == ParamData::channelLinked)
        return { flagsByte, channelLinkedBit };

    if (paramId < 0 || paramId >= ParamData::snapshot)
        return {};

    // id / 2 picks the control and id % 2 picks the channel block. Example: id 5 gives control 2
    // in block 1, at byte 26 plus that control's offset.
    const auto control = controlFields[paramId / 2];
    return { channelBlockByte[paramId % 2] + control.byte, control.mask };
}

Field fieldForSetting (int settingId) noexcept
{
    switch (settingId)
    {
        case ParamData::quantizeKnobs: return { flagsByte, quantizeKnobsBit };
        case ParamData::selectedChannel: return { flagsByte, selectedChannelBit };
        default: return {};
    }
}

int readRaw (const char* frame, Field field) noexcept
{
    // A raw value is never shifted down to bit 0; it keeps the field's bit positions.
    return field.isValid() ? (int) (byteAt (frame, field.byte) & field.mask) : -1;
}

void writeRaw (char* frame, Field field, int raw) noexcept
{
    if (! field.isValid())
        return;

    const auto kept = byteAt (frame, field.byte) & (uint8_t) ~field.mask;
    // raw is masked, so a value too large for the field cannot spill into its neighbours. Example:
    // mask 0x03, byte 0xF1, raw 2 gives 0xF0 | 0x02 = 0xF2.
    frame[field.byte] = static_cast<char> (kept | ((uint8_t) raw & field.mask));
}

juce::int64 readSerialNumber (const char* frame) noexcept
{
    juce::int64 serial = 0;

    for (int i = 0; i < 4; ++i)
        serial = (serial << 8) | byteAt (frame, serialNumberByte + i);

    return serial;
}

float readLevelDb (const char* frame, LevelWord word) noexcept
{
    // The int16_t cast restores the sign. Example: 0xFF9C is −100 tenths, which gives −10.0 dB.
    const auto tenths = static_cast<int16_t> (readLittleEndian16 (frame, levelWordByte[word]));
    return static_cast<float> (tenths) * 0.1f;
}

juce::String deviceInfoText (const char* frame)
{
    juce::String text;
    text << "Unit ID: " << readSerialNumber (frame) << "\n"
         << "Power Counter: " << (int) readLittleEndian16 (frame, powerCounterByte) << "\n"
         << "UpTime: " << (int) readLittleEndian16 (frame, upTimeByte) << "h\n"
         << "Firmware Version: " << (int) byteAt (frame, firmwareMajorByte) << "."
         << (int) byteAt (frame, firmwareMinorByte) << "\n"
         << "Hardware Revision: " << (int) byteAt (frame, hardwareRevisionByte) << "\n";
    return text;
}

void fillKeepAlive (char* frame) noexcept
{
    // Byte 0 is zeroed too, so the frame carries no reply marker.
    std::fill (frame, frame + size, char (0));
}
} // namespace HidFrame
