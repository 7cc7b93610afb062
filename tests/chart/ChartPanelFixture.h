#pragma once

#include "ChartTestSupport.h"

#include <gui/chart/ChartPanel.h>

#include <memory>

namespace tessel::test
{
// The chart panel the chart's tests drive: 10 Hz to 35 kHz, ±20 dB, at the
// tests' size, built on the fixture's hub when a test calls build().
class ChartPanelFixture : public ChartFixture
{
protected:
    void build()
    {
        panel = std::make_unique<ChartPanel> (hub());
        panel->setChartFrequencyRange ({ 10.0f, 35000.0f });
        panel->setChartGainRange ({ -20.0f, 20.0f });
        panel->setSize (chartWidth, chartHeight);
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

    std::unique_ptr<ChartPanel> panel;
};
} // namespace tessel::test
