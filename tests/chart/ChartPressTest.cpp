#include "ChartTestSupport.h"

#include <gui/chart/ChartPanel.h>

#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

constexpr int width = 800;
constexpr int height = 400;

class ChartPress : public ChartFixture
{
protected:
    void build()
    {
        panel = std::make_unique<ChartPanel> (hub());
        panel->setChartFrequencyRange ({ 10.0f, 35000.0f });
        panel->setChartGainRange ({ -20.0f, 20.0f });
        panel->setSize (width, height);
    }

    void TearDown() override
    {
        panel.reset();
        ChartFixture::TearDown();
    }

    ChartHandle* handleOf (int channel, int handleId)
    {
        return panel->getGraphRoot().getChannelSwitch()->getChannelNode (channel)->getPartNode (handleId)->getHandle();
    }

    int openGestures()
    {
        int open = 0;
        for (int id = 0; id < snapshot; ++id)
            open += hub().getGestureCount (id);
        return open;
    }

    std::unique_ptr<ChartPanel> panel;
};
} // namespace

// A press and release without movement on any handle leaves every value
// and the preset's name as they were; a drag does change them.
TEST_F (ChartPress, AClickWithoutMovementEditsNothing)
{
    struct Case
    {
        FilterHandleId handle;
        int channel;
    };
    const Case cases[] { { leftLoBoost, 0 }, { leftLoCut, 0 }, { leftHiBoost, 0 }, { leftHiCut, 0 }, { rightHiBoost, 1 }, { rightLoCut, 1 } };

    for (bool linked : { true, false })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (c.handle) + (linked ? " linked" : " unlinked"));
            hub().setParamValue (nullptr, channelLinked, linked ? 1.0f : 0.0f);
            hub().setNonAutomatableParamValue (nullptr, selectedChannel, c.channel);

            // Values between the knobs' steps and off the 0.1 grid.
            for (int ch : { 0, 1 })
            {
                hub().setParamValue (nullptr, idFor (loBoost, ch), 3.14159f);
                hub().setParamValue (nullptr, idFor (loCut, ch), 2.71828f);
                hub().setParamValue (nullptr, idFor (hiBoost, ch), 1.41421f);
                hub().setParamValue (nullptr, idFor (hiBoostCurve, ch), 1.73205f);
                hub().setParamValue (nullptr, idFor (hiCut, ch), 0.57721f);
            }
            // The modified mark of these writes arrives through a mailbox: let it pass first.
            drainMessages();
            hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Warm");
            build();

            std::vector<float> before;
            for (int id = 0; id < numParams; ++id)
                before.push_back (hub().getParamValue (id));

            SyntheticMouse mouse (*panel);
            auto* handle = handleOf (c.channel, c.handle);
            const auto centre = handle->getHandleBounds().getCentre() - handle->getHitOffset();
            mouse.move (centre);
            ASSERT_EQ (panel->getHoveredHandle(), (int) c.handle);
            mouse.press (centre);
            mouse.release (centre);
            drainMessages();

            for (int id = 0; id < numParams; ++id)
                EXPECT_EQ (hub().getParamValue (id), before[(size_t) id]) << paramName[id];
            EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Warm");

            // A drag is an edit.
            mouse.press (centre);
            mouse.drag (centre + juce::Point<float> (20.0f, -40.0f));
            mouse.release (centre + juce::Point<float> (20.0f, -40.0f));
            drainMessages();
            EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "*Warm");

            panel.reset();
        }
}
