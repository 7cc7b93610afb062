/*
 * Table-driven check of ChannelPanelPress::apply. Each case sets the bus count, link amount,
 * double-window flag, selected channel and hovered filter on the hub, with a drag filter of
 * leftLoCut. It then records writes to selectedChannel and mouseDragFilter, presses one channel,
 * and checks which writes happened and their values.
 */
#include <support/InstanceFixture.h>

#include <gui/editor/ChannelPanelPress.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;
using tessel::test::SettingRecorder;

// selectedWritten is empty when no write to selectedChannel is expected, otherwise it holds the
// value written. dragReset says whether mouseDragFilter is written back to noFilterHandle.
struct Case
{
    const char* name;
    bool doubleWindow;
    float linked;
    int selected;
    int overFilter;
    int pressedChannel;
    std::optional<int> selectedWritten;
    bool dragReset;
    // Only the mono cases give 1.
    int busCount = 2;
};

// Lets gtest print a case by its name.
std::ostream& operator<< (std::ostream& os, const Case& c) { return os << c.name; }

class ChannelPanelPressRules : public tessel::test::InstanceFixture,
                               public ::testing::WithParamInterface<Case>
{};

TEST_P (ChannelPanelPressRules, SelectsAndResetsAsTheModeAllows)
{
    const auto& c = GetParam();
    hub().setNonAutomatableParamValue (nullptr, processorBusCount, c.busCount);
    hub().setParamValue (nullptr, channelLinked, c.linked);
    hub().setNonAutomatableParamValue (nullptr, doubleWindow, c.doubleWindow);
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, c.selected);
    hub().setNonAutomatableParamValue (nullptr, mouseOverFilter, c.overFilter);
    // The drag starts on leftLoCut, so a reset shows as noFilterHandle afterwards.
    hub().setNonAutomatableParamValue (nullptr, mouseDragFilter, leftLoCut);

    SettingRecorder selectedWrites, dragWrites;
    // Registered after the setup, so the recorders hold only the writes apply makes.
    hub().addNonAutomatableParamListener (&selectedWrites, selectedChannel, juce::ZrParamsManager::registerSilently);
    hub().addNonAutomatableParamListener (&dragWrites, mouseDragFilter, juce::ZrParamsManager::registerSilently);

    ChannelPanelPress::apply (hub(), c.pressedChannel);

    if (c.selectedWritten)
    {
        ASSERT_EQ (selectedWrites.events.size(), 1u);
        EXPECT_EQ ((int) selectedWrites.events[0].second, *c.selectedWritten);
        // The write must store an int, not a float or bool.
        EXPECT_TRUE (selectedWrites.events[0].second.isInt());
    }
    else
    {
        EXPECT_TRUE (selectedWrites.events.empty());
    }

    EXPECT_EQ (dragWrites.events.size(), c.dragReset ? 1u : 0u);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseDragFilter), c.dragReset ? (int) noFilterHandle : (int) leftLoCut);

    // Listeners are removed before the recorders go out of scope.
    hub().removeNonAutomatableParamListener (&selectedWrites, selectedChannel);
    hub().removeNonAutomatableParamListener (&dragWrites, mouseDragFilter);
}

// For example, a link of 0.6 acts as fully linked and selects nothing. Hovering a band keeps the
// drag but may still select. With one bus, the double window never selects the second channel.
INSTANTIATE_TEST_SUITE_P (Presses, ChannelPanelPressRules, ::testing::Values (Case { "SinglePanelSelectsNothing", false, 0.0f, 0, noFilterHandle, 1, std::nullopt, true }, Case { "DoubleUnlinkedSelectsTheSecond", true, 0.0f, 0, noFilterHandle, 1, 1, true }, Case { "DoubleUnlinkedAlreadySelected", true, 0.0f, 1, noFilterHandle, 1, std::nullopt, true }, Case { "DoubleUnlinkedSelectsTheFirst", true, 0.0f, 1, noFilterHandle, 0, 0, true }, Case { "LinkedSelectsNothing", true, 1.0f, 0, noFilterHandle, 1, std::nullopt, true }, Case { "NearlyLinkedCountsAsLinked", true, 0.6f, 0, noFilterHandle, 1, std::nullopt, true }, Case { "OverABandKeepsTheDrag", true, 0.0f, 0, leftHiBoost, 1, 1, false }, Case { "OverABandSinglePanel", false, 1.0f, 0, rightLoCut | rightChannelFlag, 0, std::nullopt, false }, Case { "MonoKeepingDoubleSelectsNothing", true, 0.0f, 1, noFilterHandle, 0, std::nullopt, true, 1 }, Case { "MonoKeepingDoubleNeverTheSecond", true, 0.0f, 0, noFilterHandle, 1, std::nullopt, true, 1 }),
                          tessel::test::byCaseName);
} // namespace
