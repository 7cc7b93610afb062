#pragma once

#include <TesselModules.h>

// The one 64-byte frame the QLEX unit and the plug-in exchange, in both
// directions: where every field sits, with which mask, and the readers of the
// fields that only the unit reports. Raw field values are always taken with
// the field's mask and left in place (ENGAGE is 0 or 32, never 0 or 1), so the
// value sent and the value reported back compare directly.
namespace HidFrame
{
constexpr int size = 64;

constexpr int replyMarkerByte = 0;
constexpr char replyMarker = 0x0B;

constexpr int serialNumberByte = 1; // 4 bytes, big-endian
constexpr int powerCounterByte = 5; // 2 bytes, little-endian
constexpr int upTimeByte = 7; // 2 bytes, little-endian, hours
constexpr int firmwareMajorByte = 9;
constexpr int firmwareMinorByte = 10;
constexpr int hardwareRevisionByte = 11;

constexpr int channelBlockByte[2] { 12, 26 };
constexpr int channelBlockSize = 14;

constexpr int flagsByte = 40;
constexpr uint8_t selectedChannelBit = 0x01;
constexpr uint8_t channelLinkedBit = 0x02;
constexpr uint8_t quantizeKnobsBit = 0x04;
constexpr uint8_t bootloaderRequestBit = 0x10;

// Signed 16-bit little-endian words in tenths of a dB.
enum LevelWord : int
{
    inLevelLeft = 0,
    inLevelRight,
    outLevelLeft,
    outLevelRight,
    numLevelWords
};
constexpr int levelWordByte[numLevelWords] { 41, 43, 45, 47 };

// One field: its byte and the bits of that byte it owns (0xFF: the whole byte).
struct Field
{
    int byte = -1;
    uint8_t mask = 0;

    bool isValid() const noexcept { return byte >= 0; }
};

// The field that mirrors a host parameter (ParamData::ParamEnum) or a
// setting (ParamData::NotAutomatableParamEnum); invalid for ids without one.
Field fieldForParam (int paramId) noexcept;
Field fieldForSetting (int settingId) noexcept;

// The masked raw value of a field; -1 for an invalid field.
int readRaw (const char* frame, Field field) noexcept;

// Writes raw into the field's bits, leaving every other bit of the byte as
// it was. Nothing for an invalid field.
void writeRaw (char* frame, Field field, int raw) noexcept;

// 0..4294967295; serial numbers are held as signed 64-bit so -1 can mean
// "not read yet".
juce::int64 readSerialNumber (const char* frame) noexcept;

float readLevelDb (const char* frame, LevelWord word) noexcept;

// The unit's identity, five lines each ending in a line feed.
juce::String deviceInfoText (const char* frame);

// All zero, without the reply marker: keeps the unit's link alive.
void fillKeepAlive (char* frame) noexcept;
} // namespace HidFrame
