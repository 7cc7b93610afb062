// What a held knob or band handle writes: its channel's audition setting,
// the other channel's too while linked, nothing with AUDITING OPTION off, and
// both cleared at the release.
#include <support/InstanceFixture.h>
#include <support/CaseNames.h>

#include <gui/widgets/BandAudition.h>
#include <gui/widgets/ControlMasks.h>

namespace
{
using namespace ParamData;

// One row of the table: the channel whose knob or handle is held (0 or 1), the raw channelLinked
// value written before the hold, whether auditingOption is on, and the values expected in the left
// and right audition settings while the hold lasts.
struct HeldCase
{
    const char* name;
    int channel;
    float linked;
    bool option;
    int left, right;
};

// gtest prints a failing case through this, so the report shows the row's name rather than a byte
// dump of the struct.
void PrintTo (const HeldCase& c, std::ostream* os) { *os << c.name; }

class BandAuditionWrites : public tessel::test::InstanceFixture,
                           public ::testing::WithParamInterface<HeldCase>
{};

TEST_P (BandAuditionWrites, TheHoldWritesItsChannelAndTheReleaseClearsBoth)
{
    const auto& c = GetParam();
    // Both settings are written before start because start decides what to write at the moment of
    // the hold; the OptionOff row shows that a linked hold writes nothing while the option is off.
    hub().setParamValue (nullptr, channelLinked, c.linked);
    hub().setNonAutomatableParamValue (nullptr, auditingOption, c.option);

    BandAudition::start (hub(), c.channel, auditionHiCut, nullptr);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), c.left);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), c.right);

    // The clear zeroes both settings whichever one the hold wrote, so the unlinked rows also check
    // that the side left untouched still reads 0.
    BandAudition::clearBothChannels (hub(), nullptr);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
}

INSTANTIATE_TEST_SUITE_P (Table, BandAuditionWrites,
                          ::testing::Values (HeldCase { "LeftUnlinked", 0, 0.0f, true, auditionHiCut, 0 },
                                             HeldCase { "RightUnlinked", 1, 0.0f, true, 0, auditionHiCut },
                                             HeldCase { "RightLinked", 1, 1.0f, true, auditionHiCut, auditionHiCut },
                                             // Heard on both, though the hover marks read this as unlinked.
                                             HeldCase { "LeftBarelyLinked", 0, 0.3f, true, auditionHiCut, auditionHiCut },
                                             HeldCase { "OptionOff", 0, 1.0f, false, 0, 0 }),
                          tessel::test::byCaseName);

using LinkReadings = tessel::test::InstanceFixture;

// 0.3 is the value where the two readings part: the audition takes any nonzero link as linked,
// while the marks treat it as unlinked and only 0.6 and 1.0 as linked; 0.0 is unlinked for both.
TEST_F (LinkReadings, TheAuditionCountsAnyValueButZeroTheMarksRoundIt)
{
    for (const auto [value, heardOnBoth, marked] : { std::tuple { 0.0f, false, false }, std::tuple { 0.3f, true, false }, std::tuple { 0.6f, true, true }, std::tuple { 1.0f, true, true } })
    {
        hub().setParamValue (nullptr, channelLinked, value);
        EXPECT_EQ (BandAudition::isHeardOnBothChannels (hub()), heardOnBoth) << value;
        EXPECT_EQ (ControlMasks::isLinked (hub()), marked) << value;
    }
}
} // namespace
