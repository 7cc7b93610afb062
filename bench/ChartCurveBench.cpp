#include <benchmark/benchmark.h>

#include <gui/chart/ChartGeometry.h>
#include <gui/chart/CurvePointGrid.h>
#include <gui/chart/GraphColouredNode.h>
#include <gui/chart/PassiveEqCircuit.h>

// A band curve as the chart draws it: one circuit, one point per pixel column,
// area and stroked outline rebuilt. Goals: 0.5 ms at 1332 columns, 1 ms at 2664.
namespace
{
class HiBoostCurve final : public GraphColouredNode
{
public:
    explicit HiBoostCurve (int width) : GraphColouredNode (juce::Colours::blue)
    {
        setChartFrequencyRange (ChartGeometry().frequencyRange, false);
        setChartGainRange (ChartGeometry().gainRange, false);
        setGraphSize (width, 394 * width / 1332, false);
        grid.setup (chartFrequencyRange, width);
        graphData.setSize ((size_t) width * sizeof (float), true);
        circuit.setHiBoost (7.0f);
        circuit.setHiBoostKHz (8000.0f);
    }

    void applyFilterToGraphData() override { grid.evaluate (circuit.getModel(), levels()); }
    void recalculateNodeHandle() override {}

    PassiveEqCircuit circuit;

private:
    CurvePointGrid grid;
};

void BandCurveRebuild (benchmark::State& state)
{
    HiBoostCurve curve ((int) state.range (0));

    for (auto _ : state)
    {
        curve.recalculatePath();
        benchmark::DoNotOptimize (curve.getOutlinePath().getBounds());
    }
}

// What one knob step costs the chart: the mapping writes and recomputes,
// then the curve is rebuilt.
void ControlChangeAndRebuild (benchmark::State& state)
{
    HiBoostCurve curve ((int) state.range (0));
    float knob = 0.0f;

    for (auto _ : state)
    {
        knob = knob >= 10.0f ? 0.0f : knob + 0.1f;
        curve.circuit.setHiBoost (knob);
        curve.recalculatePath();
        benchmark::DoNotOptimize (curve.getCurvePath().getBounds());
    }
}

void ControlChangeAlone (benchmark::State& state)
{
    PassiveEqCircuit circuit;
    float hz = 3000.0f;

    for (auto _ : state)
    {
        hz = hz >= 28000.0f ? 3000.0f : hz + 100.0f;
        circuit.setHiBoostKHz (hz);
        benchmark::DoNotOptimize (circuit.getLeafValue (PassiveEqLeaf::hiBoostCoil));
    }
}
} // namespace

BENCHMARK (BandCurveRebuild)->Arg (1332)->Arg (2664)->Unit (benchmark::kMicrosecond);
BENCHMARK (ControlChangeAndRebuild)->Arg (1332)->Arg (2664)->Unit (benchmark::kMicrosecond);
BENCHMARK (ControlChangeAlone)->Unit (benchmark::kMicrosecond);
