/*
 * Benchmarks three costs of the passive EQ: its magnitude response over a chart-width log grid and
 * over a linear analyser grid, a loop of one complex division per point on the same grids as a
 * yardstick for that response, and the stereo audition filter chain per 512-sample block. The
 * response and yardstick benchmarks share makeGrid, so argument 0 or 1 picks the same omegas for
 * both.
 */
#include <benchmark/benchmark.h>

#include <dsp/PassiveEqModel.h>
#include <dsp/Tessel_DspEqManager.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;

// A chart-width curve (one point per design unit) and one 8192-bin analyser curve.
struct Grid
{
    std::vector<float> omegas, values;

    static Grid chart (int points)
    {
        Grid g;
        for (int i = 0; i < points; ++i)
            g.omegas.push_back ((float) (twoPi * 10.0 * std::pow (3000.0, i / double (points - 1))));
        g.values.assign ((size_t) points, 1.0f);
        return g;
    }

    static Grid analyser (int bins, double sampleRate)
    {
        Grid g;
        for (int k = 0; k < bins; ++k)
            g.omegas.push_back ((float) (twoPi * k * sampleRate / bins));
        g.values.assign ((size_t) bins, 1.0f);
        return g;
    }
};

// Argument 0 picks the 2664-point chart grid; any other argument picks the 8192-bin analyser grid
// at 48 kHz.
Grid makeGrid (int which) { return which == 0 ? Grid::chart (2664) : Grid::analyser (8192, 48000.0); }

void PassiveEqResponse (benchmark::State& state)
{
    PassiveEqModel model;
    initializePassiveEq (model);
    setPassiveEqLeafValue (model.elements[PassiveEqLeaf::loBoostPot], 7801.0f);
    // The leaf value only takes effect once its element is recalculated, so the timed response
    // already includes the boost setting.
    calculateElement (model.elements[PassiveEqLeaf::loBoostPot]);

    auto grid = makeGrid ((int) state.range (0));
    PassiveEqGraphData graph;
    graph.count = (int) grid.values.size();
    graph.values = grid.values.data();
    graph.omegas = grid.omegas.data();

    for (auto _ : state)
    {
        // The curve is reset to 1 before every pass, so each iteration starts from the same input
        // rather than from the previous pass's output.
        std::fill (grid.values.begin(), grid.values.end(), 1.0f);
        applyPassiveEqToGraphData (graph, model);
        benchmark::DoNotOptimize (grid.values.data());
        benchmark::ClobberMemory();
    }

    // Items count curve points, so the two grids compare per point.
    state.SetItemsProcessed (state.iterations() * graph.count);
    state.SetLabel (state.range (0) == 0 ? "2664-point chart curve" : "8192-bin analyser curve");
}

// The yardstick: the same loop doing nothing but one complex division per point.
void OneComplexDivisionPerPoint (benchmark::State& state)
{
    auto grid = makeGrid ((int) state.range (0));
    const int count = (int) grid.values.size();

    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            const std::complex<float> s (0.0f, grid.omegas[(size_t) i]);
            // Computes |(1 + 2j) / (jω + 3)| for each point: one complex division and one
            // magnitude.
            grid.values[(size_t) i] = std::abs (std::complex<float> (1.0f, 2.0f) / (s + 3.0f));
        }
        benchmark::DoNotOptimize (grid.values.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * count);
}

// The audition chain per sample, stereo, in its steady states and while it ramps.
void AuditionChain (benchmark::State& state)
{
    const int band = (int) state.range (0);
    constexpr int blockSize = 512;
    Tessel_DspEq<float> chain;
    chain.prepare (48000.0, blockSize, 2, 2);

    juce::AudioBuffer<float> block (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (c, i, (float) std::sin (0.01 * i));

    // Indexed by band 0 to 3; for example, band 1 gives high-pass mode 1 with low-pass mode 0 at
    // cutoffs 3000 and 70.
    const int highPassModes[] { 0, 1, 2, 0 };
    const int lowPassModes[] { 0, 0, 2, 1 };
    auto setBand = [&] (int b) {
        for (int c = 0; c < 2; ++c)
        {
            chain.getHighPass().setCutoff (c, b == 2 ? 1787.88 : 3000.0);
            chain.getHighPass().setMode (c, highPassModes[b]);
            chain.getLowPass().setCutoff (c, b == 2 ? 5863.64 : 70.0);
            chain.getLowPass().setMode (c, lowPassModes[b]);
            // Each channel is published only after both of its stages are set.
            chain.publish (c);
        }
    };

    const bool ramping = band == 4;
    // Band 4 is the ramping case; it starts from band 2's settings.
    setBand (ramping ? 2 : band);
    chain.process (block);
    // 201 blocks before timing let the changes made during setup finish ramping, so bands 0 to 3
    // are measured in their steady state.
    for (int i = 0; i < 200; ++i)
        chain.process (block);

    int toggle = 0;
    for (auto _ : state)
    {
        // Switching every block keeps both stages ramping the whole time.
        if (ramping)
            setBand ((toggle++ & 1) ? 2 : 0);

        chain.process (block);
        benchmark::ClobberMemory();
    }

    static const char* const labels[] { "nothing auditioned", "HI CUT (one section)", "HI BOOST (two + two sections)",
                                        "low band (one section)", "switching bands (ramping)" };
    state.SetLabel (labels[band]);
    state.SetItemsProcessed (state.iterations() * blockSize); // per sample frame (two channels)
}
} // namespace

BENCHMARK (PassiveEqResponse)->Arg (0)->Arg (1);
BENCHMARK (OneComplexDivisionPerPoint)->Arg (0)->Arg (1);
// Arguments 0 to 4 match the five entries of labels.
BENCHMARK (AuditionChain)->DenseRange (0, 4);
