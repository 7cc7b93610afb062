#pragma once

#include "ChartTestSupport.h"

#include <gui/chart/ChartGeometry.h>
#include <gui/chart/ChartPanel.h>

#include <memory>

namespace tessel::test
{
// The chart panel the chart's tests drive: on the chart's axes, at the
// tests' size, built on the fixture's hub when a test calls build().
class ChartPanelFixture : public ChartFixture
{
protected:
    void build()
    {
        panel = std::make_unique<ChartPanel> (hub());
        const ChartGeometry geometry;
        panel->setChartFrequencyRange (geometry.frequencyRange);
        panel->setChartGainRange (geometry.gainRange);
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
