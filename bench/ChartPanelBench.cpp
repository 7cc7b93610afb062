#include <benchmark/benchmark.h>

#include <core/Main.h>
#include <gui/chart/ChartGeometry.h>
#include <gui/chart/ChartPanel.h>

#include "BenchInstance.h"

#include <memory>

// The chart repaints over the analyser, which repaints every frame (16.7 ms
// at 60 Hz). Goals: a paint with every band in its hovered look within 4 ms
// at 1332 x 394 and 8 ms at 2664 x 788; one handle drag step, from the mouse
// event to the last rebuilt curve, within 2 ms at 2664 wide.
namespace
{
struct Chart
{
    explicit Chart (int scale)
    {
        hub().setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, (double) scale);
        hub().setNonAutomatableParamValue (nullptr, ParamData::mouseOverEditor, true);
        hub().setParamValue (nullptr, ParamData::loBoostCh1, 8.0f);
        hub().setParamValue (nullptr, ParamData::hiBoostCh1, 6.0f);
        hub().setParamValue (nullptr, ParamData::hiCutCh1, 4.0f);
        panel = std::make_unique<ChartPanel> (hub());
        const ChartGeometry geometry;
        panel->setChartFrequencyRange (geometry.frequencyRange);
        panel->setChartGainRange (geometry.gainRange);
        panel->setSize (1332 * scale, 394 * scale);

        // Every band of the shown channel in its hovered look.
        hub().setNonAutomatableParamValue (nullptr, ParamData::mouseOverFilter, 4 | 8 | 16 | 32);
        panel->getGraphRoot().onAnimationEnd();
    }

    ~Chart() { panel.reset(); }

    static TesselParamsManager& hub() { return instance().paramsManager; }

    struct Rig
    {
        TesselPluginInstance plugin;
    };

    static TesselPluginInstance& instance() { return tessel::bench::sharedRig<Rig>().plugin; }

    juce::MouseEvent event (juce::Point<float> at, juce::Point<float> down) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f,
                 0.0f, 0.0f, 0.0f, 0.0f, panel.get(), panel.get(), now, down, now, 1, true };
    }

    std::unique_ptr<ChartPanel> panel;
};

void ChartPaint (benchmark::State& state)
{
    Chart chart ((int) state.range (0));
    auto& root = chart.panel->getGraphRoot();
    juce::Image image (juce::Image::ARGB, root.getWidth(), root.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        root.paintGraph (g);
    }
}

void HandleDragStep (benchmark::State& state)
{
    Chart chart (2);
    auto& panel = *chart.panel;
    auto* node = panel.getGraphRoot().getChannelSwitch()->getChannelNode (0)->getPartNode (ParamData::leftHiBoost);
    const auto start = node->getHandle()->getHandleBounds().getCentre();
    panel.mouseMove (chart.event (start, start));
    panel.mouseDown (chart.event (start, start));
    float dy = 0.0f;

    for (auto _ : state)
    {
        dy = dy > 100.0f ? -100.0f : dy + 7.0f;
        panel.mouseDrag (chart.event (start + juce::Point<float> (dy, dy), start));
    }

    panel.mouseUp (chart.event (start, start));
}
} // namespace

BENCHMARK (ChartPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond)->Iterations (100)->Repetitions (3)->ReportAggregatesOnly (true);
BENCHMARK (HandleDragStep)->Unit (benchmark::kMicrosecond);
