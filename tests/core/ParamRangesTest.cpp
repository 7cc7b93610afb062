/*
 * Checks the ranges the hub gives each parameter. First come the static knob ranges with and
 * without quantising, then the choice-index lookup for switched and stepped controls. Last come
 * the live ranges of an instance, where knob snapping follows QUANTIZE KNOBS. PrintTo and the name
 * generators make a failing parameterised case show its parameter and value.
 */
#include <gtest/gtest.h>

#include <core/ParamsManager.h>

#include <support/CaseNames.h>
#include <support/InstanceFixture.h>

namespace
{
using ParamsHub = TesselParamsManager;
using namespace ParamData;

using tessel::test::caseNumber;
using tessel::test::caseParam;

// One snapping case: the parameter id, whether the quantised range is asked for, the input, and
// the value it must snap to.
struct SnapCase
{
    int id;
    bool quantized;
    double value;
    double snapped;
};

void PrintTo (const SnapCase& c, std::ostream* os)
{
    *os << caseParam (c.id) << (c.quantized ? " quantised " : " fine ") << c.value << " -> " << c.snapped;
}

std::string snapName (const ::testing::TestParamInfo<SnapCase>& info)
{
    const auto& c = info.param;
    // gtest needs generated names to be unique, so no two cases may share id, mode and value.
    return caseParam (c.id) + (c.quantized ? "_quantised_" : "_fine_") + caseNumber (c.value);
}

class QuantizedSnap : public ::testing::TestWithParam<SnapCase>
{};

TEST_P (QuantizedSnap, SnapsToTheNearestLegalValue)
{
    const auto c = GetParam();
    EXPECT_NEAR (ParamsHub::getQuantizedRangeForId (c.id, c.quantized).snapToLegalValue (c.value), c.snapped, 1e-9);
}

// Out-of-range inputs clamp to the ends: LO BOOST -3 and 12 give 0 and 10, and fine GAIN 9.0 gives
// 8.0. Quantised GAIN moves in whole steps, so 0.4 drops to 0 and 0.5 rises to 1.
INSTANTIATE_TEST_SUITE_P (Ranges, QuantizedSnap, ::testing::Values (SnapCase { loBoostCh1, true, 4.6, 4.4 }, // entries 44 and 50 are 2 and 4 tenths away
                                                                    SnapCase { loBoostCh1, true, 4.7, 5.0 }, // exactly halfway goes up
                                                                    SnapCase { loBoostCh1, true, -3.0, 0.0 }, SnapCase { loBoostCh1, true, 12.0, 10.0 }, SnapCase { loBoostCh1, false, 4.66, 4.7 }, SnapCase { hiCutCh1, false, 7.8, 7.9 }, // 78 halfway between 77 and 79
                                                                    SnapCase { hiCutCh1, false, 0.1, 0.0 }, SnapCase { hiCutCh2, true, 7.7, 7.9 }, SnapCase { hiCutCh2, true, 8.5, 8.7 }, // 85 halfway between 83 and 87 -> higher
                                                                    SnapCase { gainCh1, false, 3.33, 3.3 }, SnapCase { gainCh1, false, 9.0, 8.0 }, SnapCase { gainCh1, true, 0.4, 0.0 }, SnapCase { gainCh1, true, 0.5, 1.0 }, SnapCase { gainCh2, true, -7.6, -8.0 }),
                          snapName);

TEST (Ranges, QuantizedProportionsMapToDetents)
{
    EXPECT_NEAR (ParamsHub::getQuantizedRangeForId (loBoostCh1, true).convertFrom0to1 (0.3), 3.2, 1e-9);

    // Quantised GAIN reports start 0 and end 10, yet converts proportions to and from -8..8: 0.5
    // is 0, and -8 and 8 are the two ends.
    const auto gain = ParamsHub::getQuantizedRangeForId (gainCh1, true);
    EXPECT_EQ (gain.start, 0.0);
    EXPECT_EQ (gain.end, 10.0);
    EXPECT_NEAR (gain.convertFrom0to1 (0.5), 0.0, 1e-9);
    EXPECT_NEAR (gain.convertFrom0to1 (0.52), 0.0, 1e-9);
    EXPECT_NEAR (gain.convertFrom0to1 (0.53), 1.0, 1e-9); // nearestInt(4.8) = 5, halfway goes up
    EXPECT_NEAR (gain.convertTo0to1 (-8.0), 0.0, 1e-9);
    EXPECT_NEAR (gain.convertTo0to1 (8.0), 1.0, 1e-9);

    // Fine HI CUT maps 7.7 to 0.77 linearly, but 0.78 comes back as 7.9 because 7.8 is not one of
    // its positions.
    const auto hiCut = ParamsHub::getQuantizedRangeForId (hiCutCh1, false);
    EXPECT_NEAR (hiCut.convertTo0to1 (7.7), 0.77, 1e-9);
    EXPECT_NEAR (hiCut.convertFrom0to1 (0.78), 7.9, 1e-9);
}

TEST (Ranges, OtherIdsAreUnitRanges)
{
    // Ids without a knob table, including 22 and -1, fall back to 0..1 in steps of 0.1.
    for (int id : { (int) engageCh1, (int) snapshot, (int) channelLinked, 22, -1 })
    {
        const auto r = ParamsHub::getQuantizedRangeForId (id, true);
        EXPECT_EQ (r.start, 0.0);
        EXPECT_EQ (r.end, 1.0);
        EXPECT_NEAR (r.interval, 0.1, 1e-12);
    }
}

struct ChoiceCase
{
    int id;
    float value;
    int index;
    float snapped;
};

void PrintTo (const ChoiceCase& c, std::ostream* os)
{
    *os << caseParam (c.id) << " " << c.value << " -> choice " << c.index << " (" << c.snapped << ")";
}

std::string choiceName (const ::testing::TestParamInfo<ChoiceCase>& info)
{
    return caseParam (info.param.id) + "_" + caseNumber (info.param.value);
}

// The instance fixture is needed because getRangeForId is called on a live hub, while
// getIdFromChoiceValue is static.
class FrequencyChoices : public tessel::test::InstanceFixture,
                         public ::testing::WithParamInterface<ChoiceCase>
{};

TEST_P (FrequencyChoices, IndexAndSnapAgree)
{
    const auto c = GetParam();
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (c.id, c.value), c.index);
    EXPECT_EQ (hub().getRangeForId (c.id).snapToLegalValue (c.value), c.snapped);
}

// The switch points sit at midpoints: LO Hz moves from 20 to 30 at 25 and from 60 to 100 at 80,
// and HI CUT moves from 5k to 10k at 7500. HI BOOST 7000 lies between 6k and 8k and goes up to
// index 4.
INSTANTIATE_TEST_SUITE_P (Ranges, FrequencyChoices, ::testing::Values (ChoiceCase { loHzCh1, 24.9f, 0, 20 }, ChoiceCase { loHzCh1, 25.0f, 1, 30 }, ChoiceCase { loHzCh2, 79.0f, 2, 60 }, ChoiceCase { loHzCh2, 80.0f, 3, 100 }, ChoiceCase { hiBoostKHzCh1, 6000, 3, 6000 }, ChoiceCase { hiBoostKHzCh1, 7000, 4, 8000 }, ChoiceCase { hiBoostKHzCh2, 28000, 9, 28000 }, ChoiceCase { hiBoostKHzCh2, 3499, 0, 3000 }, ChoiceCase { hiCutKHzCh1, 7499, 0, 5000 }, ChoiceCase { hiCutKHzCh1, 7500, 1, 10000 }, ChoiceCase { hiCutKHzCh2, 15000, 2, 20000 }),
                          choiceName);

TEST (Ranges, OtherChoiceIndices)
{
    // Two-state controls round the value, so 0.4 gives 0 and 0.6 gives 1. Snapshot values 0 and 31
    // give 1 and 32. Knob ids and unknown ids give 0.
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (engageCh1, 0.4f), 0);
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (engageCh2, 0.6f), 1);
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (channelLinked, 0.5f), 0); // halves to even
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (snapshot, 0.0f), 1);
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (snapshot, 31.0f), 32);
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (loBoostCh1, 7.0f), 0);
    EXPECT_EQ (ParamsHub::getIdFromChoiceValue (99, 7.0f), 0);
}
} // namespace

namespace
{
using RangesOnHub = tessel::test::InstanceFixture;

TEST_F (RangesOnHub, FrequencyRangesSnapToTheirChoices)
{
    struct Case
    {
        int id;
        double value;
        double snapped;
        double proportion;
    };
    // A proportion is the choice index over the last index. LO Hz 30 is index 1 of 3, giving 1/3,
    // and HI CUT 10000 is index 1 of 2, giving 0.5. Inputs out of range clamp, so 1000 Hz gives
    // 100 and 100 gives 5000.
    const Case cases[] {
        { loHzCh1, 24.9, 20, 0.0 },
        { loHzCh1, 25, 30, 1.0 / 3.0 },
        { loHzCh1, 1000, 100, 1.0 },
        { hiBoostKHzCh1, 6000, 6000, 3.0 / 9.0 },
        { hiBoostKHzCh1, 7000, 8000, 4.0 / 9.0 },
        { hiBoostKHzCh2, 28000, 28000, 1.0 },
        { hiCutKHzCh1, 7500, 10000, 0.5 },
        { hiCutKHzCh2, 100, 5000, 0.0 },
    };

    for (auto& c : cases)
    {
        const auto range = hub().getRangeForId (c.id);
        EXPECT_EQ (range.snapToLegalValue (c.value), c.snapped) << c.id << " " << c.value;
        EXPECT_NEAR (range.convertTo0to1 (c.value), c.proportion, 1e-9) << c.id << " " << c.value;
    }

    // HI BOOST KHz: index nearestInt(9 n), halves to even.
    EXPECT_EQ (hub().getRangeForId (hiBoostKHzCh1).convertFrom0to1 (0.5), 8000.0);
    // 0.5 times 3 is 1.5, a tie that halves to even, so index 2 is picked: 60 Hz.
    EXPECT_EQ (hub().getRangeForId (loHzCh1).convertFrom0to1 (0.5), 60.0);
}

TEST_F (RangesOnHub, KnobRangesFollowQuantizeKnobs)
{
    // With QUANTIZE KNOBS on, the live LO BOOST range is the quantised one, so 4.6 snaps to 4.4.
    // Switched off, the fine range keeps 4.6.
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    EXPECT_NEAR (hub().getRangeForId (loBoostCh1).snapToLegalValue (4.6), 4.4, 1e-9);

    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, false);
    EXPECT_NEAR (hub().getRangeForId (loBoostCh1).snapToLegalValue (4.6), 4.6, 1e-9);
    EXPECT_NEAR (hub().getRangeForId (hiCutCh1).snapToLegalValue (7.8), 7.9, 1e-9);
}
} // namespace
