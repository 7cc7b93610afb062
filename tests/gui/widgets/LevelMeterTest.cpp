// The level meter against a real hub: which columns it shows and which level
// settings it follows for each bus layout and panel mode, and its hint.
#include <gui/GuiFixture.h>

#include <gui/widgets/Tessel_LevelMeter.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;
using tessel::test::SyntheticMouse;
using Meter = Tessel_LevelMeter;

// One row per bus layout and panel mode: the columns that must show, the level setting each column
// follows (-1 for none) and the id the hover must report as its hint.
struct ModeCase
{
    int busCount;
    bool doubleWindow;
    Meter::MeasurePoint point;
    ChannelId channel;
    bool showsLeft, showsRight;
    int leftLevelId, rightLevelId; // -1: not followed
    int hint;
};

class LevelMeterMode : public tessel::test::GuiFixture, public ::testing::WithParamInterface<ModeCase>
{};

TEST_P (LevelMeterMode, ColumnsListenersAndHintFollowTheLayout)
{
    const auto c = GetParam();
    // Bus count and panel mode are written before the meter is made, so it starts out in the
    // layout the row describes.
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, c.busCount);
    hub().setNonAutomatableParamValue (nullptr, doubleWindow, c.doubleWindow);
    Meter meter (hub(), c.point, c.channel);
    meter.setBounds (0, 0, 60, 177);

    EXPECT_EQ (meter.isShowing (true), c.showsLeft);
    EXPECT_EQ (meter.isShowing (false), c.showsRight);

    // A level reaches a column only when the meter follows its setting.
    const auto inputs = c.point == Meter::input;
    const int leftId = inputs ? hardwareInLevelL : hardwareOutLevelL;
    hub().setNonAutomatableParamValue (nullptr, leftId, 0.0);
    // The right level id is taken as leftId + 1, so the test relies on each R setting following
    // its L setting; 0 lights 4 segments and 24 lights 12, and a column that follows nothing stays
    // at 0.
    hub().setNonAutomatableParamValue (nullptr, leftId + 1, 24.0);
    EXPECT_EQ (meter.getLitCount (true), c.leftLevelId >= 0 ? 4 : 0);
    EXPECT_EQ (meter.getLitCount (false), c.rightLevelId >= 0 ? 12 : 0);

    SyntheticMouse mouse (meter);
    mouse.enter();
    // Entering writes the followed setting's id as the hint and leaving writes -1; in the
    // two-column rows the hint is the left column's id.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (nonAutomatableParamId), c.hint);
    mouse.exit();
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (nonAutomatableParamId), -1);
}

// With two buses in the single window, either channel shows both columns; in every other row each
// meter shows only its own channel's column.
INSTANTIATE_TEST_SUITE_P (Table, LevelMeterMode, ::testing::Values (ModeCase { 1, false, Meter::input, channel1, true, false, hardwareInLevelL, -1, hardwareInLevelL }, ModeCase { 1, false, Meter::input, channel2, false, true, -1, hardwareInLevelR, hardwareInLevelR }, ModeCase { 1, true, Meter::output, channel2, false, true, -1, hardwareOutLevelR, hardwareOutLevelR }, ModeCase { 2, true, Meter::input, channel1, true, false, hardwareInLevelL, -1, hardwareInLevelL }, ModeCase { 2, true, Meter::output, channel2, false, true, -1, hardwareOutLevelR, hardwareOutLevelR }, ModeCase { 2, false, Meter::input, channel2, true, true, hardwareInLevelL, hardwareInLevelR, hardwareInLevelL }, ModeCase { 2, false, Meter::output, channel1, true, true, hardwareOutLevelL, hardwareOutLevelR, hardwareOutLevelL }),
                          [] (const auto& info) {
                              const auto& c = info.param;
                              return "Buses" + std::to_string (c.busCount) + (c.doubleWindow ? "_double" : "_single") + (c.point == Meter::input ? "_input" : "_output") + (c.channel == channel1 ? "_channel1" : "_channel2");
                          });

using LevelMeterFixture = tessel::test::GuiFixture;

// With two buses in the double window, a channel1 meter follows only the left level.
TEST_F (LevelMeterFixture, SwitchingPanelsTakesTheCurrentLevelsAtOnce)
{
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, 2);
    hub().setNonAutomatableParamValue (nullptr, doubleWindow, true);
    hub().setNonAutomatableParamValue (nullptr, hardwareInLevelL, 0.0);
    hub().setNonAutomatableParamValue (nullptr, hardwareInLevelR, 9.5);
    Meter meter (hub(), Meter::input, channel1);

    EXPECT_EQ (meter.getLitCount (true), 4);
    EXPECT_EQ (meter.getLitCount (false), 0);

    hub().setNonAutomatableParamValue (nullptr, doubleWindow, false);
    // Leaving double mode lights the right column at once from the stored 9.5, without any new
    // write to that setting.
    EXPECT_EQ (meter.getLitCount (false), 8);

    hub().setNonAutomatableParamValue (nullptr, doubleWindow, true);
    EXPECT_EQ (meter.getLitCount (false), 0);
    EXPECT_FALSE (meter.isShowing (false));
    hub().setNonAutomatableParamValue (nullptr, hardwareInLevelR, 21.5);
    // Back in double mode, the right column hides and a later write to the right level no longer
    // reaches it.
    EXPECT_EQ (meter.getLitCount (false), 0);
}
} // namespace
