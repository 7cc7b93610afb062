/*
 * Tests how a response follower turns control values into component values held in shared circuit
 * records, one set per channel. The fixture builds the records, binds a follower to the fixture's
 * hub and counts every recalculation request through a callback. Most tests call paramValueChanged
 * directly and read the records by channel and leaf. Others write through the hub, build a
 * follower after the controls are already set, or destroy the follower and check that the records
 * stay. A last test checks the table that turns a HI CUT knob value into a switch position.
 */
#include <gtest/gtest.h>

#include <support/InstanceFixture.h>

#include <gui/analyser/response/Tessel_ResponseFollower.h>
#include <gui/analyser/response/Tessel_ResponseTables.h>

using namespace tessel::test;
namespace L = PassiveEqLeaf;

namespace
{
class ResponseFollowerTest : public InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Held by shared pointer so the test keeps reading the records after the follower that
        // fills them is gone.
        circuits = std::make_shared<Tessel_ResponseCircuits>();
        follower = std::make_unique<Tessel_ResponseFollower> (hub(), circuits);
        // The counter only rises through this callback, so the request test can count exactly how
        // many changes asked for a new curve.
        follower->setRecalculationRequest ([this] { ++requests; });
    }

    void TearDown() override
    {
        // The follower is released before the fixture it was built on is torn down.
        follower.reset();
        InstanceFixture::TearDown();
    }

    std::shared_ptr<Tessel_ResponseCircuits> circuits;
    std::unique_ptr<Tessel_ResponseFollower> follower;
    int requests = 0;
};

// One write and the one leaf it should set; ohms is the expected leaf value for every leaf kind,
// including the cap and coil leaves.
struct ElementCase
{
    const char* name;
    int paramId;
    float value;
    int leaf;
    float ohms;
};

// Channel 1's ids; the knob values straight as the hub delivers them.
const ElementCase elementCases[] {
    { "HI BOOST 10 shunt", ParamData::hiBoostCh1, 10.0f, L::hiBoostPotShunt, 19891.0f },
    { "HI BOOST 10 series", ParamData::hiBoostCh1, 10.0f, L::hiBoostPotSeries, 111.0f },
    { "HI BOOST 0 shunt", ParamData::hiBoostCh1, 0.0f, L::hiBoostPotShunt, 1.0f },
    { "HI BOOST 0 series", ParamData::hiBoostCh1, 0.0f, L::hiBoostPotSeries, 20001.0f },
    { "LO BOOST 7.9 linear end", ParamData::loBoostCh1, 7.9f, L::loBoostPot, 6163.0f },
    { "LO BOOST 8.0 log section", ParamData::loBoostCh1, 8.0f, L::loBoostPot, 6553.0f },
    { "LO BOOST 10", ParamData::loBoostCh1, 10.0f, L::loBoostPot, 19891.0f },
    { "LO BOOST below range", ParamData::loBoostCh1, -3.0f, L::loBoostPot, 1.0f },
    { "LO CUT 10", ParamData::loCutCh1, 10.0f, L::loCutPot, 198901.0f },
    { "HI CUT 0.5 half-way takes 0.7", ParamData::hiCutCh1, 0.5f, L::hiCutPotSeries, 1951.0f },
    { "HI CUT 8.0 takes 7.9", ParamData::hiCutCh1, 8.0f, L::hiCutPotSeries, 430.0f },
    { "HI CUT 11 takes 10.0", ParamData::hiCutCh1, 11.0f, L::hiCutPotSeries, 1.0f },
    { "HI CUT 10 series", ParamData::hiCutCh1, 10.0f, L::hiCutPotSeries, 1.0f },
    { "HI CUT 10 shunt", ParamData::hiCutCh1, 10.0f, L::hiCutPotShunt, 2107.0f },
    { "HI CUT 0 series", ParamData::hiCutCh1, 0.0f, L::hiCutPotSeries, 2107.0f },
    { "HI CUT 0 shunt", ParamData::hiCutCh1, 0.0f, L::hiCutPotShunt, 1.0f },
    { "HI BOOST CURVE 10", ParamData::hiBoostCurveCh1, 10.0f, L::hiBoostCurveRes, 167.0f * 78.0f + 1.0f },
    { "HI BOOST CURVE 0.3", ParamData::hiBoostCurveCh1, 0.3f, L::hiBoostCurveRes, 5.0f * 78.0f + 1.0f },
    { "LO Hz 60 Hz cut cap", ParamData::loHzCh1, 60.0f, L::loCutCap, 1.0e-8f },
    { "LO Hz 60 Hz boost cap", ParamData::loHzCh1, 60.0f, L::loBoostCap, 2.2e-7f },
    { "HI BOOST KHz 16 kHz cap", ParamData::hiBoostKHzCh1, 16000.0f, L::hiBoostCap, 1.322e-9f },
    { "HI BOOST KHz 16 kHz coil", ParamData::hiBoostKHzCh1, 16000.0f, L::hiBoostCoil, 0.075f },
    { "HI CUT KHz 20 kHz", ParamData::hiCutKHzCh1, 20000.0f, L::hiCutCap, 2.2e-8f },
};
} // namespace

// The cases share one follower and run in order, so each one must fully set its leaf on its own.
// The pot halves are paired: HI BOOST shunt plus series is 19891 + 111 = 20002 at 10 and 1 + 20001
// = 20002 at 0, and HI CUT is 1 + 2107 = 2108 either way. HI BOOST CURVE scales by 78 plus one:
// 167 * 78 + 1 = 13027 at 10 and 5 * 78 + 1 = 391 at 0.3.
TEST_F (ResponseFollowerTest, ControlValuesSetTheUnitsComponentValues)
{
    for (const auto& c : elementCases)
    {
        SCOPED_TRACE (c.name);
        // Ch1 ids land in channel index 0 of the records.
        follower->paramValueChanged (c.paramId, c.value);
        EXPECT_FLOAT_EQ (circuits->getLeafValue (0, c.leaf), c.ohms);
    }
}

TEST_F (ResponseFollowerTest, TheOtherChannelFollowsItsOwnIds)
{
    follower->paramValueChanged (ParamData::hiCutCh2, 8.0f);
    // Written last, this must reach channel 0 only and leave channel 1's 430 in place.
    follower->paramValueChanged (ParamData::hiCutCh1, 0.0f);

    EXPECT_FLOAT_EQ (circuits->getLeafValue (1, L::hiCutPotSeries), 430.0f);
    EXPECT_FLOAT_EQ (circuits->getLeafValue (0, L::hiCutPotSeries), 2107.0f);
}

TEST_F (ResponseFollowerTest, RegisteringTakesTheCurrentControls)
{
    // With the fixture's follower gone, nothing is listening while the hub is set, so the values
    // below can only come from the new follower reading the hub when it is built.
    follower.reset();
    hub().setParamValue (nullptr, ParamData::loBoostCh2, 10.0f);
    hub().setParamValue (nullptr, ParamData::engageCh2, 1.0f);
    hub().setParamValue (nullptr, ParamData::gainCh2, 3.0f);

    auto fresh = std::make_shared<Tessel_ResponseCircuits>();
    // No paramValueChanged call follows: construction alone must fill the records, the engage flag
    // and the gain.
    Tessel_ResponseFollower late (hub(), fresh);

    EXPECT_FLOAT_EQ (fresh->getLeafValue (1, L::loBoostPot), 19891.0f);
    EXPECT_TRUE (fresh->isEngaged (1));
    EXPECT_FLOAT_EQ (fresh->getGain (1), 3.0f);
}

TEST_F (ResponseFollowerTest, OnlyChangesAskForANewCurveButEngageAlwaysDoes)
{
    follower->paramValueChanged (ParamData::hiCutCh1, 8.0f);
    follower->paramValueChanged (ParamData::gainCh1, 2.0f);
    // One request each for the HI CUT move and the gain move.
    const auto afterChanges = requests;
    EXPECT_EQ (afterChanges, 2);

    // 7.95 lies at the same switch position as 8.0 (7.9); the gain is the same.
    follower->paramValueChanged (ParamData::hiCutCh1, 7.95f);
    follower->paramValueChanged (ParamData::gainCh1, 2.0f);
    EXPECT_EQ (requests, afterChanges);

    // Engage asks every time, even when written twice with the same value.
    follower->paramValueChanged (ParamData::engageCh1, 1.0f);
    follower->paramValueChanged (ParamData::engageCh1, 1.0f);
    EXPECT_EQ (requests, afterChanges + 2);

    // Ids that are not part of the curve ask for nothing.
    follower->paramValueChanged (ParamData::snapshot, 3.0f);
    follower->paramValueChanged (ParamData::channelLinked, 0.0f);
    EXPECT_EQ (requests, afterChanges + 2);
}

TEST_F (ResponseFollowerTest, HubWritesReachTheRecordsAndTheListenersGoWithTheFollower)
{
    hub().setParamValue (nullptr, ParamData::hiBoostCh1, 10.0f);
    EXPECT_FLOAT_EQ (circuits->getLeafValue (0, L::hiBoostPotShunt), 19891.0f);

    auto* raw = follower.get();
    EXPECT_TRUE (hub().isListening (raw, ParamData::engageCh1));
    EXPECT_TRUE (hub().isListening (raw, ParamData::gainCh2));
    follower.reset();

    // The records outlive the follower for a curve that still holds them.
    hub().setParamValue (nullptr, ParamData::hiBoostCh1, 0.0f);
    EXPECT_FLOAT_EQ (circuits->getLeafValue (0, L::hiBoostPotShunt), 19891.0f);
}

TEST (ResponseTables, HiCutPositionsTieAndLimitAsTheSwitch)
{
    struct Case
    {
        float knob;
        int position;
    };

    // Values clamp to positions 0 to 33; 9.95 lies between 9.9 at 32 and 10 at 33 and goes up to
    // 33; a NaN knob falls to 0.
    for (auto c : { Case { -1.0f, 0 }, Case { 0.0f, 0 }, Case { 0.2f, 1 }, Case { 0.5f, 2 }, Case { 8.0f, 22 },
                    Case { 9.9f, 32 }, Case { 9.95f, 33 }, Case { 10.0f, 33 }, Case { 11.0f, 33 }, Case { std::nanf (""), 0 } })
    {
        SCOPED_TRACE (c.knob);
        EXPECT_EQ (ResponseTables::hiCutPosition (c.knob), c.position);
    }
}
