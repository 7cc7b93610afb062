/*
 * Checks the callables HidBridgeShared hands out for each parameter id: raw field value to
 * parameter value, parameter value back to raw, and writing a raw value into a frame. Each table
 * row looks up a callable by id, applies it once and compares the result, printing the id on
 * failure. The round-trip test ties both conversions together over every raw value a field can
 * hold. The last tests cover ids with no field and settings that share the flags byte.
 */
#include <gtest/gtest.h>

#include <hardware/HidBridgeShared.h>

#include <cmath>
#include <limits>

namespace
{
using namespace ParamData;

// Fed to value-to-raw callables to show the result still lands inside the field's range: loBoost
// NaN gives 0 and gain NaN gives 80.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// One expected raw-to-value conversion, e.g. gain raw 0, 80 and 160 give 8, 0 and -8, i.e. (80 -
// raw) / 10, so raw 255 gives -17.5.
struct RawToValue
{
    int id;
    int raw;
    float value;
};

// Raw field values as the unit reports them, to the parameter's value.
const RawToValue rawToValueCases[] {
    { engageCh1, 0, 0.0f },
    { engageCh2, 32, 1.0f },
    { loBoostCh1, 0, 0.0f },
    { loBoostCh1, 100, 10.0f },
    { loCutCh2, 255, 25.5f }, // no limit on the way in
    { hiBoostCurveCh1, 37, 3.7f },
    { hiBoostCh2, 50, 5.0f },
    { loHzCh1, 0, 20.0f },
    { loHzCh2, 1, 30.0f },
    { loHzCh1, 2, 60.0f },
    { loHzCh1, 3, 100.0f },
    { hiBoostKHzCh1, 0x00, 3000.0f },
    { hiBoostKHzCh1, 0x10, 4000.0f },
    { hiBoostKHzCh2, 0x40, 8000.0f },
    { hiBoostKHzCh1, 0x80, 20000.0f },
    { hiBoostKHzCh1, 0x90, 28000.0f },
    { hiBoostKHzCh1, 0xF0, 28000.0f },
    { hiCutCh1, 0, 0.0f },
    { hiCutCh1, 14, 5.1f },
    { hiCutCh2, 33, 10.0f },
    { hiCutCh1, 40, 10.0f },
    { hiCutKHzCh1, 0, 5000.0f },
    { hiCutKHzCh1, 1, 10000.0f },
    { hiCutKHzCh2, 2, 20000.0f },
    { hiCutKHzCh1, 3, 20000.0f },
    { gainCh1, 0, 8.0f },
    { gainCh1, 80, 0.0f },
    { gainCh2, 160, -8.0f },
    { gainCh1, 255, -17.5f },
    { channelLinked, 0, 0.0f },
    { channelLinked, 2, 1.0f },
    { snapshot, 3, -1.0f },
    { numParams, 1, -1.0f },
    { -1, 1, -1.0f },
};

// Stepped fields past their last step give the top value (hiBoostKHz 0xF0, hiCutKHz 3, hiCut raw
// 40 equals raw 33), and ids with no conversion (snapshot, numParams, -1) give -1.
TEST (HidBridgeShared, RawToValueTable)
{
    // EXPECT_FLOAT_EQ tolerates a few ULPs, so rows like 3.7f and 5.1f need not be bit-exact.
    for (const auto& c : rawToValueCases)
        EXPECT_FLOAT_EQ (HidBridgeShared::getLambdaHidIntToFloat (c.id) (c.raw), c.value)
            << "id " << c.id << " raw " << c.raw;
}

// Value-to-raw rows pin the rounding: stepped fields take the nearest step and the upper one at
// the midpoint, e.g. loHz steps 20 and 30 split at 25, so 24.9 gives 0 and 25.0 gives 1, and
// hiBoostKHz 20000 and 28000 split at 24000, giving 0x80 or 0x90.
struct ValueToRaw
{
    int id;
    float value;
    int raw;
};

// Parameter values to the raw field value written into the answer.
const ValueToRaw valueToRawCases[] {
    { engageCh1, 1.0f, 32 },
    { engageCh1, 0.5f, 0 },
    { engageCh2, 0.51f, 32 },
    { loBoostCh1, 10.0f, 100 },
    { loCutCh2, 0.29f, 2 },
    { hiBoostCurveCh1, 5.0f, 50 },
    { hiBoostCh1, 12.0f, 100 },
    { loBoostCh1, -1.0f, 0 },
    { loBoostCh1, nan, 0 }, // held in 0..100
    { loHzCh1, 24.9f, 0 },
    { loHzCh1, 25.0f, 1 },
    { loHzCh2, 45.0f, 2 },
    { loHzCh1, 80.0f, 3 },
    { loHzCh1, 100.0f, 3 },
    { hiBoostKHzCh1, 3000.0f, 0x00 },
    { hiBoostKHzCh1, 3500.0f, 0x10 },
    { hiBoostKHzCh2, 4499.0f, 0x10 },
    { hiBoostKHzCh1, 23999.0f, 0x80 },
    { hiBoostKHzCh1, 24000.0f, 0x90 },
    { hiBoostKHzCh1, 28000.0f, 0x90 },
    { hiCutCh1, 5.1f, 14 },
    { hiCutCh1, 5.3f, 15 },
    { hiCutCh1, 8.75f, 27 }, // half-way: the higher index
    { hiCutCh2, 0.1f, 0 },
    { hiCutCh1, 0.2f, 1 },
    { hiCutCh1, -3.0f, 0 },
    { hiCutCh1, 10.0f, 33 },
    { hiCutCh1, 11.0f, 33 },
    { hiCutKHzCh1, 7499.0f, 0 },
    { hiCutKHzCh1, 7500.0f, 1 },
    { hiCutKHzCh2, 15000.0f, 2 },
    { gainCh1, 8.0f, 0 },
    { gainCh1, 0.0f, 80 },
    { gainCh2, -8.0f, 160 },
    { gainCh1, 8.1f, 0 },
    { gainCh1, 9.0f, 0 },
    { gainCh1, -9.0f, 160 },
    { gainCh1, nan, 80 }, // held in 0..160
    { channelLinked, 1.0f, 2 },
    { channelLinked, 0.0f, 0 },
    { snapshot, 1.0f, -1 },
    { numParams, 1.0f, -1 },
};

TEST (HidBridgeShared, ValueToRawTable)
{
    for (const auto& c : valueToRawCases)
        EXPECT_EQ (HidBridgeShared::getLambdaHidFloatToInt (c.id) (c.value), c.raw)
            << "id " << c.id << " value " << c.value;
}

// Every raw value the unit can hold comes back unchanged from its parameter
// value, so a value the unit reported is never sent back as another one.
TEST (HidBridgeShared, EveryRawValueSurvivesTheRoundTrip)
{
    // Ids whose field is invalid have nothing to round-trip and are skipped.
    for (int id = 0; id < numParams; ++id)
    {
        const auto field = HidFrame::fieldForParam (id);

        if (! field.isValid())
            continue;

        const auto toValue = HidBridgeShared::getLambdaHidIntToFloat (id);
        const auto toRaw = HidBridgeShared::getLambdaHidFloatToInt (id);
        // Ch1 and Ch2 ids come in pairs, so id / 2 names the control both channels share, which
        // picks the top raw value below.
        const auto control = id / 2;
        // Stepped controls stop at their last legal raw (hiCutKHz 2, hiBoostKHz 0x90), whole-byte
        // knobs stop at knobRawMax, and bit fields stop at their mask, the largest value whose
        // bits all lie inside it.
        const auto maxRaw = control == hiCut        ? HidBridgeShared::hiCutRawMax
                            : control == gain       ? HidBridgeShared::gainRawMax
                            : control == hiCutKHz   ? 2
                            : control == hiBoostKHz ? 0x90
                            : field.mask == 0xFF    ? HidBridgeShared::knobRawMax
                                                    : field.mask;

        // Raw values with bits outside the mask cannot be stored and are skipped; for hiBoostKHz,
        // whose write keeps the low nibble, this leaves only 0x00, 0x10 up to 0x90.
        for (int raw = 0; raw <= maxRaw; ++raw)
            if ((raw & field.mask) == raw)
            {
                EXPECT_EQ (toRaw (toValue (raw)), raw) << "id " << id << " raw " << raw;
            }
    }
}

// A one-byte write case, e.g. loHzCh1 at byte 24 from 0xFF with raw 1 clears the two low bits and
// sets bit 0, giving 0xFD.
struct FrameWrite
{
    int id;
    int byte;
    unsigned char before;
    int raw;
    unsigned char after;
};

// Writing a raw value touches only the field's own bits of its byte.
const FrameWrite frameWriteCases[] {
    { engageCh1, 25, 0x41, 32, 0x61 }, { engageCh1, 25, 0x63, 0, 0x43 }, { engageCh2, 39, 0x41, 32, 0x61 }, { loBoostCh1, 12, 0xAA, 100, 100 }, { loBoostCh2, 26, 0x00, 7, 7 }, { loCutCh1, 14, 0xFF, 0, 0 }, { loCutCh2, 28, 0x00, 55, 55 }, { loHzCh1, 24, 0xFF, 1, 0xFD }, { loHzCh2, 38, 0x00, 3, 0x03 }, { hiBoostCurveCh1, 20, 0x00, 99, 99 }, { hiBoostCurveCh2, 34, 0x00, 1, 1 }, { hiBoostCh1, 16, 0x00, 64, 64 }, { hiBoostCh2, 30, 0x00, 64, 64 }, { hiBoostKHzCh1, 24, 0xFF, 0x20, 0x2F }, { hiBoostKHzCh2, 38, 0x03, 0x90, 0x93 }, { hiCutCh1, 18, 0x00, 33, 33 }, { hiCutCh2, 32, 0x00, 15, 15 }, { hiCutKHzCh1, 25, 0xFF, 2, 0xFE }, { hiCutKHzCh2, 39, 0x20, 1, 0x21 }, { gainCh1, 22, 0x00, 160, 160 }, { gainCh2, 36, 0xFF, 80, 80 }, { channelLinked, 40, 0xFF, 0, 0xFD }, { channelLinked, 40, 0x00, 2, 0x02 }, { engageCh1, 25, 0x00, 0xFF, 0x20 }, // a stray raw value cannot spill into the neighbouring fields
};

TEST (HidBridgeShared, FrameWriteTable)
{
    for (const auto& c : frameWriteCases)
    {
        // Zeroed frame with only the target byte set, so a write that strays outside that byte
        // shows up as a mismatch against expected.
        std::array<char, HidFrame::size> frame {};
        frame[(size_t) c.byte] = (char) c.before;
        auto expected = frame;
        expected[(size_t) c.byte] = (char) c.after;

        HidBridgeShared::getLambdaUpdateFrame (c.id) (frame.data(), c.raw);

        EXPECT_EQ (frame, expected) << "id " << c.id << " raw " << c.raw;
        // The read-back equals the raw masked to the field, so the engage row with raw 0xFF reads
        // back 0x20.
        EXPECT_EQ (HidFrame::readRaw (frame.data(), HidFrame::fieldForParam (c.id)), c.raw & HidFrame::fieldForParam (c.id).mask)
            << "id " << c.id;
    }
}

// Includes the out-of-range ids -1 and 1000; the 0x5A fill makes any bit set or cleared by either
// writer visible.
TEST (HidBridgeShared, IdsWithoutFieldWriteNothing)
{
    for (int id : { (int) snapshot, (int) numParams, -1, 1000 })
    {
        std::array<char, HidFrame::size> frame {};
        frame.fill ((char) 0x5A);
        const auto before = frame;
        HidBridgeShared::getLambdaUpdateFrame (id) (frame.data(), 0);
        HidBridgeShared::getNonAutomatableLambdaUpdateFrame (id) (frame.data(), 0);
        EXPECT_EQ (frame, before) << "id " << id;
    }
}

TEST (HidBridgeShared, SettingConversionsAndWrites)
{
    const auto quantizeToVar = HidBridgeShared::getNonAutomatableLambdaHidIntToVar (quantizeKnobs);
    const auto quantizeToRaw = HidBridgeShared::getNonAutomatableLambdaHidVarToInt (quantizeKnobs);
    // quantizeKnobs maps raw 4 to boolean true and 0 to false, and any var that is not a flag maps
    // back to 0.
    EXPECT_TRUE (quantizeToVar (4).isBool());
    EXPECT_TRUE ((bool) quantizeToVar (4));
    EXPECT_FALSE ((bool) quantizeToVar (0));
    EXPECT_EQ (quantizeToRaw (true), 4);
    EXPECT_EQ (quantizeToRaw (false), 0);
    EXPECT_EQ (quantizeToRaw (juce::var ("not a flag")), 0);

    // selectedChannel keeps the raw as an int, and a void var maps back to 0.
    const auto channelToVar = HidBridgeShared::getNonAutomatableLambdaHidIntToVar (selectedChannel);
    const auto channelToRaw = HidBridgeShared::getNonAutomatableLambdaHidVarToInt (selectedChannel);
    EXPECT_TRUE (channelToVar (1).isInt());
    EXPECT_EQ ((int) channelToVar (1), 1);
    EXPECT_EQ ((int) channelToVar (0), 0);
    EXPECT_EQ (channelToRaw (1), 1);
    EXPECT_EQ (channelToRaw (0), 0);
    EXPECT_EQ (channelToRaw (juce::var()), 0);

    // Both settings share flagsByte: from 0xFF, quantize 0 clears only 0x04 (0xFB),
    // selectedChannel 0 then clears only 0x01 (0xFA), and quantize 4 sets 0x04 again (0xFE), so
    // each write leaves the other's bit alone.
    std::array<char, HidFrame::size> frame {};
    frame[HidFrame::flagsByte] = (char) 0xFF;
    HidBridgeShared::getNonAutomatableLambdaUpdateFrame (quantizeKnobs) (frame.data(), 0);
    EXPECT_EQ ((unsigned char) frame[HidFrame::flagsByte], 0xFB);
    HidBridgeShared::getNonAutomatableLambdaUpdateFrame (selectedChannel) (frame.data(), 0);
    EXPECT_EQ ((unsigned char) frame[HidFrame::flagsByte], 0xFA);
    HidBridgeShared::getNonAutomatableLambdaUpdateFrame (quantizeKnobs) (frame.data(), 4);
    EXPECT_EQ ((unsigned char) frame[HidFrame::flagsByte], 0xFE);

    // scaleFactor has no conversion here: int to var gives void and var to int gives -1.
    EXPECT_TRUE (HidBridgeShared::getNonAutomatableLambdaHidIntToVar (scaleFactor) (1).isVoid());
    EXPECT_EQ (HidBridgeShared::getNonAutomatableLambdaHidVarToInt (scaleFactor) (1), -1);
}
} // namespace
