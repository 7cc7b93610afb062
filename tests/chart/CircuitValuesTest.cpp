/*
 * Checks the passive EQ circuit model from two sides: the part value each control position puts on
 * a leaf of the circuit, and the level in decibels the whole model gives at chosen frequencies.
 * Each check builds a fresh PassiveEqCircuit, applies setter steps, then reads either getLeafValue
 * or a one-point response through applyPassiveEqToGraphData. The leaf table runs as a
 * parameterised suite, and the flatness test also relies on CurvePointGrid being set up before
 * evaluate.
 */
#include <gtest/gtest.h>

#include <gui/chart/CircuitValues.h>
#include <gui/chart/CurvePointGrid.h>
#include <gui/chart/PassiveEqCircuit.h>

#include <cmath>
#include <functional>
#include <vector>
#include <support/CaseNames.h>

namespace
{
namespace Leaf = PassiveEqLeaf;
using Step = std::function<void (PassiveEqCircuit&)>;

// One table row: a step applied to a fresh circuit, the leaf to read back, and a tolerance that is
// relativeTolerance times the expected magnitude, so an expected value of zero would allow no
// error.
struct LeafCase
{
    const char* name;
    Step apply;
    int leaf;
    double expected;
    double relativeTolerance;
};

// Each factory captures its argument by value, so a case's control position lives in the table;
// knob setters take the 0 to 10 scale and frequency setters take hertz, as the 3000 and 5000 rows
// show.
Step loBoost (float k)
{
    return [k] (PassiveEqCircuit& c) { c.setLoBoost (k); };
}
Step loCut (float k)
{
    return [k] (PassiveEqCircuit& c) { c.setLoCut (k); };
}
Step loHz (float f)
{
    return [f] (PassiveEqCircuit& c) { c.setLoHz (f); };
}
Step hiBoost (float k)
{
    return [k] (PassiveEqCircuit& c) { c.setHiBoost (k); };
}
Step hiCurve (float k)
{
    return [k] (PassiveEqCircuit& c) { c.setHiBoostCurve (k); };
}
Step hiBoostHz (float f)
{
    return [f] (PassiveEqCircuit& c) { c.setHiBoostKHz (f); };
}
Step hiCut (float k)
{
    return [k] (PassiveEqCircuit& c) { c.setHiCut (k); };
}
Step hiCutHz (float f)
{
    return [f] (PassiveEqCircuit& c) { c.setHiCutKHz (f); };
}

// The two pieces of the HI BOOST coil fit, evaluated apart in double.
double coilQuintic (double f)
{
    // The HiCoil16k case compares against this piece at exactly 16000 and HiCoilAbove16k against
    // the cubic at 16000.5, so together they pin where the coil value moves from one fit to the
    // other.
    return (46.625 - 0.0148656 * f + 2.22931e-6 * f * f - 1.5721e-10 * f * f * f
            + 5.1727e-15 * std::pow (f, 4) - 6.411e-20 * std::pow (f, 5))
           / 100.0;
}

double coilCubic (double f)
{
    return (0.00162904 * f - 9.866e-8 * f * f + 1.59e-12 * f * f * f) / 100.0;
}

// The LO rows fit 78 × taper + 1 for LO BOOST and 780 × taper + 1 for LO CUT: 7.9 stores 79, still
// linear, giving 6163, while 10 stores 100, tapered to 256, giving 19969. The HI BOOST pot pair
// sums to 20002 at both ends and the HI CUT pair to 2108, so one side grows as the other shrinks.
const std::vector<LeafCase> leafCases {
    { "LoBoost0", loBoost (0.0f), Leaf::loBoostPot, 1.0, 1e-6 },
    { "LoBoostLastLinear", loBoost (7.9f), Leaf::loBoostPot, 6163.0, 1e-4 },
    { "LoBoostFirstTapered", loBoost (8.0f), Leaf::loBoostPot, 78.0 * 84.2208 + 1.0, 1e-4 },
    { "LoBoost10", loBoost (10.0f), Leaf::loBoostPot, 19969.0, 1e-4 },
    { "LoCut10", loCut (10.0f), Leaf::loCutPot, 199681.0, 1e-4 },
    { "LoHz20Cut", loHz (20.0f), Leaf::loCutCap, 32.63e-9, 1e-3 },
    { "LoHz20Boost", loHz (20.0f), Leaf::loBoostCap, 0.590e-6, 2e-3 },
    { "LoHz30Cut", loHz (30.0f), Leaf::loCutCap, 21.77e-9, 1e-3 },
    { "LoHz30Boost", loHz (30.0f), Leaf::loBoostCap, 0.400e-6, 2e-3 },
    // Just above 30 the second calibration row takes over: a step, not a slope.
    { "LoHzAbove30Cut", loHz (30.001f), Leaf::loCutCap, (std::pow (10.0, (108.518997 - 30.001) / 64.3283997) + 5.1514802) / 1e9, 1e-5 },
    { "LoHzAbove30Boost", loHz (30.001f), Leaf::loBoostCap, (std::pow (10.0, (112.781998 - 30.001) / 56.2154007) + 10.3120003) / 1e8, 1e-5 },
    { "LoHz60Cut", loHz (60.0f), Leaf::loCutCap, 10.83e-9, 1e-3 },
    { "LoHz60Boost", loHz (60.0f), Leaf::loBoostCap, 0.190e-6, 3e-3 },
    { "LoHz100Cut", loHz (100.0f), Leaf::loCutCap, 6.508e-9, 1e-3 },
    { "LoHz100Boost", loHz (100.0f), Leaf::loBoostCap, 0.120e-6, 5e-3 },
    { "HiBoost0Series", hiBoost (0.0f), Leaf::hiBoostPotSeries, 20001.0, 1e-6 },
    { "HiBoost0Shunt", hiBoost (0.0f), Leaf::hiBoostPotShunt, 1.0, 1e-6 },
    { "HiBoost10Series", hiBoost (10.0f), Leaf::hiBoostPotSeries, 111.0, 1e-3 },
    { "HiBoost10Shunt", hiBoost (10.0f), Leaf::hiBoostPotShunt, 19891.0, 1e-5 },
    { "HiCurve10", hiCurve (10.0f), Leaf::hiBoostCurveRes, 13027.0, 1e-5 },
    { "HiBoost3k", hiBoostHz (3000.0f), Leaf::hiBoostCap, 15.0e-9, 5e-3 },
    { "HiBoost10k", hiBoostHz (10000.0f), Leaf::hiBoostCap, 2.86e-9, 5e-3 },
    { "HiBoost28k", hiBoostHz (28000.0f), Leaf::hiBoostCap, 1.00e-9, 5e-3 },
    { "HiCoil3k", hiBoostHz (3000.0f), Leaf::hiBoostCoil, 0.1825, 2e-3 },
    { "HiCoil4k", hiBoostHz (4000.0f), Leaf::hiBoostCoil, 0.1403, 2e-3 },
    { "HiCoil5k", hiBoostHz (5000.0f), Leaf::hiBoostCoil, 0.1141, 2e-3 },
    { "HiCoil6k", hiBoostHz (6000.0f), Leaf::hiBoostCoil, 0.0993, 2e-3 },
    { "HiCoil8k", hiBoostHz (8000.0f), Leaf::hiBoostCoil, 0.0897, 2e-3 },
    { "HiCoil10k", hiBoostHz (10000.0f), Leaf::hiBoostCoil, 0.0901, 2e-3 },
    { "HiCoil12k", hiBoostHz (12000.0f), Leaf::hiBoostCoil, 0.0891, 2e-3 },
    { "HiCoil16k", hiBoostHz (16000.0f), Leaf::hiBoostCoil, coilQuintic (16000.0), 1e-5 },
    { "HiCoilAbove16k", hiBoostHz (16000.5f), Leaf::hiBoostCoil, coilCubic (16000.5), 1e-5 },
    { "HiCoil20k", hiBoostHz (20000.0f), Leaf::hiBoostCoil, 0.0584, 2e-3 },
    { "HiCoil28k", hiBoostHz (28000.0f), Leaf::hiBoostCoil, 0.0317, 3e-3 },
    { "HiCut0Series", hiCut (0.0f), Leaf::hiCutPotSeries, 2107.0, 1e-6 },
    { "HiCut0Shunt", hiCut (0.0f), Leaf::hiCutPotShunt, 1.0, 1e-3 },
    { "HiCut10Series", hiCut (10.0f), Leaf::hiCutPotSeries, 1.0, 1e-5 },
    { "HiCut10Shunt", hiCut (10.0f), Leaf::hiCutPotShunt, 2107.0, 1e-6 },
    { "HiCut5k", hiCutHz (5000.0f), Leaf::hiCutCap, 103.7e-9, 1e-3 },
    { "HiCut10k", hiCutHz (10000.0f), Leaf::hiCutCap, 51.9e-9, 2e-3 },
    { "HiCut20k", hiCutHz (20000.0f), Leaf::hiCutCap, 25.8e-9, 2e-3 },
    // Outside the selector the capacitor stays at the nearest end.
    { "HiCutBelow5k", hiCutHz (3000.0f), Leaf::hiCutCap, (double) CircuitValues::hiCutCap (5000.0f), 1e-7 },
    { "HiCutAbove20k", hiCutHz (25000.0f), Leaf::hiCutCap, (double) CircuitValues::hiCutCap (20000.0f), 1e-7 },
};

// gtest needs this fixture type to bind a LeafCase to each TEST_P.
class CircuitLeafValues : public ::testing::TestWithParam<LeafCase>
{};

// A one-slot graph starts at magnitude 1 with angular frequency 2π × hz; whatever magnitude the
// model leaves in the slot becomes 20 log10 decibels. Both pointers refer to locals, so graph is
// valid only inside this call.
double responseDb (const PassiveEqCircuit& circuit, double hz)
{
    float magnitude = 1.0f;
    const float omega = (float) (2.0 * juce::MathConstants<double>::pi * hz);
    PassiveEqGraphData graph;
    graph.count = 1;
    graph.values = &magnitude;
    graph.omegas = &omega;
    applyPassiveEqToGraphData (graph, circuit.getModel());
    return 20.0 * std::log10 ((double) magnitude);
}
} // namespace

TEST_P (CircuitLeafValues, ControlPositionGivesThePartValue)
{
    const auto& c = GetParam();
    PassiveEqCircuit circuit;
    c.apply (circuit);
    // Because the tolerance scales with the expected value, a capacitance like 32.63e-9 is still
    // held to about a thousandth of itself.
    EXPECT_NEAR (circuit.getLeafValue (c.leaf), c.expected, std::abs (c.expected) * c.relativeTolerance);
}

INSTANTIATE_TEST_SUITE_P (Chart, CircuitLeafValues, ::testing::ValuesIn (leafCases),
                          tessel::test::byCaseName);

// The taper is the identity up to 79 and then steps up: 79.0001 already gives about 79.318, 80
// gives 84.2208 and 100 gives 256.
TEST (CircuitValues, TheTaperJumpsAbove79AndReaches256AtTheEnd)
{
    EXPECT_FLOAT_EQ (CircuitValues::potTaper (79.0f), 79.0f);
    EXPECT_NEAR (CircuitValues::potTaper (79.0001f), 79.318, 0.01);
    EXPECT_NEAR (CircuitValues::potTaper (80.0f), 84.2208, 1e-3);
    EXPECT_NEAR (CircuitValues::potTaper (100.0f), 256.0, 0.05);
}

TEST (CircuitValues, EachStepStoresItsInputAndTheSameValueTwiceChangesNothing)
{
    PassiveEqCircuit circuit;
    circuit.setLoBoost (7.3f);
    circuit.setHiBoostKHz (8000.0f);
    // The knob setter keeps ten times its argument, so 7.3 reads back as 73. The frequency control
    // keeps the 8000 it was given, and the untouched LO Hz stays at 20.
    EXPECT_FLOAT_EQ (circuit.getControl (PassiveEqCircuit::loBoost), 73.0f);
    EXPECT_FLOAT_EQ (circuit.getControl (PassiveEqCircuit::hiBoostKHz), 8000.0f);
    EXPECT_FLOAT_EQ (circuit.getControl (PassiveEqCircuit::loHz), 20.0f);

    // Exact equality: setting the same position again must leave the model bit for bit unchanged.
    const double before = responseDb (circuit, 60.0);
    circuit.setLoBoost (7.3f);
    EXPECT_EQ (responseDb (circuit, 60.0), before);
}

TEST (CircuitValues, BandSettingsGiveTheUnitsResponses)
{
    struct Case
    {
        const char* name;
        Step setup;
        double hz;
        double expectedDb;
    };
    // Each case sets the band's frequency and then its amount, and reads the level at that
    // frequency within 0.1 dB. CURVE 10 pulls HI BOOST 5 from 5.2 down to 1.9 dB.
    const Case cases[] {
        { "LO BOOST 10 at 60 Hz", [] (auto& c) { c.setLoHz (60.0f); c.setLoBoost (10.0f); }, 60.0, 14.4 },
        { "LO CUT 10 at 60 Hz", [] (auto& c) { c.setLoHz (60.0f); c.setLoCut (10.0f); }, 60.0, -17.2 },
        { "HI CUT 10 at 10 kHz", [] (auto& c) { c.setHiCutKHz (10000.0f); c.setHiCut (10.0f); }, 10000.0, -15.0 },
        { "HI BOOST 5 at 5 kHz", [] (auto& c) { c.setHiBoostKHz (5000.0f); c.setHiBoost (5.0f); }, 5000.0, 5.2 },
        { "HI BOOST 5 at 5 kHz, CURVE 10", [] (auto& c) { c.setHiBoostKHz (5000.0f); c.setHiBoost (5.0f); c.setHiBoostCurve (10.0f); }, 5000.0, 1.9 },
    };

    for (const auto& c : cases)
    {
        PassiveEqCircuit circuit;
        c.setup (circuit);
        EXPECT_NEAR (responseDb (circuit, c.hz), c.expectedDb, 0.1) << c.name;
    }

    PassiveEqCircuit peak;
    peak.setHiBoostKHz (10000.0f);
    peak.setHiBoost (10.0f);
    EXPECT_NEAR (responseDb (peak, 10000.0), 20.0, 0.5) << "HI BOOST 10 at 10 kHz";
}

TEST (CircuitValues, KnobsAtZeroAreFlatWhateverTheSelectors)
{
    struct Case
    {
        const char* name;
        Step setup;
    };
    // Every amount knob ends at zero, including HI BOOST set back to 0 after its frequency and
    // curve move, so the selectors and curve must add nothing on their own.
    const Case cases[] {
        { "starting values", [] (auto&) {} },
        { "selectors at their tops", [] (auto& c) { c.setLoHz (100.0f); c.setHiBoostKHz (28000.0f); c.setHiCutKHz (20000.0f); } },
        { "HI BOOST 0 with CURVE 10 at 3 kHz", [] (auto& c) { c.setHiBoostKHz (3000.0f); c.setHiBoostCurve (10.0f); c.setHiBoost (0.0f); } },
        { "HI BOOST 0 with CURVE 5 at 16 kHz", [] (auto& c) { c.setHiBoostKHz (16000.0f); c.setHiBoostCurve (5.0f); c.setHiBoost (0.0f); } },
    };

    // levels is sized from the grid so evaluate can write one float per point.
    CurvePointGrid grid;
    grid.setup ({ 10.0f, 35000.0f }, 300);
    std::vector<float> levels ((size_t) grid.size());

    for (const auto& c : cases)
    {
        PassiveEqCircuit circuit;
        c.setup (circuit);
        grid.evaluate (circuit.getModel(), levels.data());

        // Flat here means between -0.03 and -0.01 dB at every point. ASSERT stops at the first
        // point outside that band and names its case and frequency.
        for (size_t i = 0; i < levels.size(); ++i)
            ASSERT_NEAR (levels[i], -0.02, 0.01) << c.name << " at " << grid.frequencyAt ((int) i) << " Hz";
    }
}
