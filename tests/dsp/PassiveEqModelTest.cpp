/*
 * Checks the passive EQ model, an array of elements in which leaves hold single component values
 * and higher elements combine their children in series, in parallel or through a delta-to-star
 * step. initializePassiveEq builds and links the network. A leaf is changed with
 * setPassiveEqLeafValue, and its new value only counts once calculateElement has run on it or on
 * its parents. applyPassiveEqToGraphData then multiplies each grid value by the network's
 * magnitude at that grid point's angular frequency. The tests cover the built structure, known
 * responses, agreement with an independent nodal analysis in double precision, the order of leaf
 * writes, release and rebuild, and finiteness at the control extremes.
 */
#include <gtest/gtest.h>

#include <dsp/PassiveEqModel.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
using cd = std::complex<double>;
namespace Leaf = PassiveEqLeaf;

constexpr double twoPi = 6.283185307179586;

// Owns one model for the length of a test.
struct Model
{
    PassiveEqModel model;

    // Construction builds the network with its starting component values.
    Model() { initializePassiveEq (model); }

    PassiveEqElement& operator[] (int i) { return model.elements[i]; }

    // Writes a leaf and recomputes it in one step; the leaf write alone changes nothing
    // downstream, as a test below shows.
    void set (int leaf, float value)
    {
        setPassiveEqLeafValue (model.elements[leaf], value);
        calculateElement (model.elements[leaf]);
    }

    float leafValue (int leaf) const
    {
        // A component's value sits in the coefficient that carries it: a capacitor's in
        // denominator[1], an inductor's in numerator[1], and any other leaf's in numerator[0].
        const auto& e = model.elements[leaf];
        return e.type == passiveEqCapacitor  ? e.denominator[1]
               : e.type == passiveEqInductor ? e.numerator[1]
                                             : e.numerator[0];
    }

    std::vector<float> factors (const std::vector<double>& hz) const
    {
        // Every value starts at 1, so after the model scales it in place it is the factor itself;
        // omegas are 2πf in float, as the graph takes them.
        std::vector<float> omegas, values (hz.size(), 1.0f);

        for (double f : hz)
            omegas.push_back ((float) (twoPi * f));

        PassiveEqGraphData graph;
        graph.count = (int) hz.size();
        graph.values = values.data();
        graph.omegas = omegas.data();
        applyPassiveEqToGraphData (graph, model);
        return values;
    }

    float factorAt (double hz) const { return factors ({ hz })[0]; }
};

// An independent computation: nodal analysis in double precision of the
// network as drawn (input arm to node A; LO CUT section A-B; HI CUT section
// A-C; bridge resistor B-C; LO BOOST section C-ground; output at B,
// unloaded), built from the component values alone.
double nodalFactor (const Model& m, double hz)
{
    // Impedances are built per branch from the leaf values, then turned into admittances for three
    // node equations.
    const double w = twoPi * hz;
    const cd jw (0.0, w);
    auto v = [&m] (int leaf) { return (double) m.leafValue (leaf); };
    // Two impedances in parallel.
    auto par = [] (cd a, cd b) { return a * b / (a + b); };

    const cd resonant = jw * v (Leaf::hiBoostCoil) + 1.0 / (jw * v (Leaf::hiBoostCap))
                        + v (Leaf::hiBoostCurveRes) + v (Leaf::hiBoostFixedRes);
    // The input arm is the pot's series part in series with its shunt part, which is in parallel
    // with the resonant branch.
    const cd arm = v (Leaf::hiBoostPotSeries) + par (v (Leaf::hiBoostPotShunt), resonant);
    const cd loCut = 1.0 / (1.0 / v (Leaf::loCutPot) + jw * v (Leaf::loCutCap)) + v (Leaf::loCutFixedRes);
    const cd hiCut = v (Leaf::hiCutPotSeries)
                     + par (v (Leaf::hiCutPotShunt), v (Leaf::hiCutFixedRes) + 1.0 / (jw * v (Leaf::hiCutCap)));
    const cd bridge = v (Leaf::bridgeRes);
    const cd loBoost = 1.0 / (1.0 / v (Leaf::loBoostPot) + jw * v (Leaf::loBoostCap));

    // Row by row, g holds Kirchhoff's current law at A, B and C. The input's 1 V through the arm
    // appears as the source term yArm on the right of A's row.
    const cd yArm = 1.0 / arm, yAB = 1.0 / loCut, yAC = 1.0 / hiCut, yBC = 1.0 / bridge, yC = 1.0 / loBoost;

    // Unknowns A, B, C with the input held at 1 V.
    cd g[3][4] {
        { yArm + yAB + yAC, -yAB, -yAC, yArm },
        { -yAB, yAB + yBC, -yBC, 0.0 },
        { -yAC, -yBC, yAC + yBC + yC, 0.0 },
    };

    // Forward elimination without pivoting brings g to upper-triangular form; it needs every pivot
    // to be non-zero.
    for (int col = 0; col < 3; ++col)
        for (int row = col + 1; row < 3; ++row)
        {
            const cd f = g[row][col] / g[col][col];
            for (int k = col; k < 4; ++k)
                g[row][k] -= f * g[col][k];
        }

    // Back-substitution stops at B, the output node, so A is never solved.
    const cd c = g[2][3] / g[2][2];
    const cd b = (g[1][3] - g[1][2] * c) / g[1][1];
    return 12.5 * std::abs (b);
}

double dB (double x) { return 20.0 * std::log10 (x); }

// Points run from `from` to `to` inclusive, evenly spaced on a log scale; points must be at least
// 2, or the exponent divides by zero.
std::vector<double> logGrid (double from, double to, int points)
{
    std::vector<double> hz;
    for (int i = 0; i < points; ++i)
        hz.push_back (from * std::pow (to / from, i / double (points - 1)));
    return hz;
}
} // namespace

TEST (PassiveEqModel, BuildsTheNetworkWithItsCoefficientCountsAndLinks)
{
    Model m;

    struct Expected
    {
        int index, type, numerator, denominator;
    };
    // Elements 16 to 31 are all series, parallel or delta-to-star elements; the table gives the
    // coefficient counts each one keeps.
    const Expected table[] {
        { 16, passiveEqSeries, 3, 2 },
        { 17, passiveEqSeries, 1, 1 },
        { 18, passiveEqSeries, 3, 2 },
        { 19, passiveEqParallel, 3, 3 },
        { 20, passiveEqSeries, 3, 3 },
        { 21, passiveEqSeries, 2, 2 },
        { 22, passiveEqParallel, 2, 2 },
        { 23, passiveEqSeries, 2, 2 },
        { 24, passiveEqParallel, 1, 2 },
        { 25, passiveEqSeries, 2, 2 },
        { 26, passiveEqParallel, 1, 2 },
        { 27, passiveEqDeltaToStar, 3, 3 },
        { 28, passiveEqDeltaToStar, 3, 3 },
        { 29, passiveEqDeltaToStar, 3, 3 },
        { 30, passiveEqSeries, 5, 5 },
        { 31, passiveEqSeries, 4, 4 },
    };

    for (const auto& e : table)
    {
        EXPECT_EQ (m[e.index].type, e.type) << e.index;
        EXPECT_EQ (m[e.index].numeratorLength, e.numerator) << e.index;
        EXPECT_EQ (m[e.index].denominatorLength, e.denominator) << e.index;
    }

    // Elements 25, 23 and 15 are the sides of the delta, so each lists all three delta-to-star
    // elements 27, 28 and 29 as parents.
    for (int side : { 25, 23, 15 })
    {
        EXPECT_EQ (m[side].parents[0], &m[27]) << side;
        EXPECT_EQ (m[side].parents[1], &m[28]) << side;
        EXPECT_EQ (m[side].parents[2], &m[29]) << side;
    }

    // Elements 28, 30 and 31 have no parent at all.
    for (int top : { 28, 30, 31 })
        for (auto* parent : m[top].parents)
            EXPECT_EQ (parent, nullptr) << top;

    EXPECT_EQ (m[27].children[0], &m[25]);
    EXPECT_EQ (m[27].children[1], &m[23]);
    EXPECT_EQ (m[27].children[2], &m[15]);
    EXPECT_EQ (m[29].children[0], &m[15]);
    // The starting capacitor and coil values, read from the coefficients that hold them.
    EXPECT_EQ (m[Leaf::hiBoostCap].denominator[1], 1.44e-8f);
    EXPECT_EQ (m[Leaf::hiBoostCoil].numerator[1], 0.175f);
}

TEST (PassiveEqModel, MatchesTheKnownResponsesOfSimpleSettings)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, float>> leaves;
        double hz;
        double factor;
        double tolerance; // the figures are rounded
    };

    // The starting values give a flat 0.99749 from DC to 20 kHz. With the LO BOOST pot at 7801 the
    // factor is 3.306 at 20 Hz and 1.439 at 100 Hz. The resonance of 0.175 H with 14.4 nF is
    // 1/(2π√(2.52e-9)) ≈ 3170 Hz, where full HI BOOST gives 10.24.
    const Case cases[] {
        { "starting values, DC", {}, 0.0, 0.99749, 5e-5 },
        { "starting values", {}, 20.0, 0.99749, 5e-5 },
        { "starting values", {}, 1000.0, 0.99749, 5e-5 },
        { "starting values", {}, 20000.0, 0.99749, 5e-5 },
        { "LO BOOST pot up", { { Leaf::loBoostPot, 7801.0f } }, 20.0, 3.306, 5e-4 },
        { "LO BOOST pot up", { { Leaf::loBoostPot, 7801.0f } }, 100.0, 1.439, 5e-4 },
        { "HI BOOST full, at the resonance",
          { { Leaf::hiBoostPotSeries, 111.0f }, { Leaf::hiBoostPotShunt, 19891.0f } },
          1.0 / (twoPi * std::sqrt (0.175 * 1.44e-8)),
          10.24,
          5e-3 },
        { "HI BOOST full", { { Leaf::hiBoostPotSeries, 111.0f }, { Leaf::hiBoostPotShunt, 19891.0f } }, 10000.0, 2.21, 5e-3 },
    };

    for (const auto& c : cases)
    {
        Model m;
        for (auto [leaf, value] : c.leaves)
            m.set (leaf, value);

        EXPECT_NEAR (m.factorAt (c.hz), c.factor, c.tolerance) << c.what << " at " << c.hz << " Hz";
    }
}

TEST (PassiveEqModel, AgreesWithANodalAnalysisOverRandomSettings)
{
    struct Range
    {
        int leaf;
        double low, high;
    };

    // Every leaf a control sets, over the span its control covers.
    const Range ranges[] {
        { Leaf::hiBoostCap, 1.0e-9, 1.5e-8 },
        { Leaf::hiBoostCoil, 0.03, 0.19 },
        { Leaf::hiBoostCurveRes, 1.0, 13027.0 },
        { Leaf::hiCutCap, 2.5e-8, 1.3e-7 },
        { Leaf::loCutPot, 1.0, 199681.0 },
        { Leaf::loCutCap, 6.0e-9, 4.7e-8 },
        { Leaf::loBoostCap, 1.2e-7, 1.0e-6 },
        { Leaf::loBoostPot, 1.0, 19969.0 },
    };

    // A fixed seed makes all 300 settings the same on every run.
    std::mt19937 rng (20240611);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    // 241 points over five decades, 48 intervals per decade.
    const auto hz = logGrid (10.0, 100000.0, 241);
    double worst = 0.0;

    for (int setting = 0; setting < 300; ++setting)
    {
        Model m;

        for (const auto& r : ranges)
            m.set (r.leaf, (float) (r.low * std::pow (r.high / r.low, unit (rng))));

        // The two pots divide fixed tracks between their parts.
        const float hiBoost = (float) (1.0 + 19890.0 * unit (rng));
        m.set (Leaf::hiBoostPotShunt, hiBoost);
        m.set (Leaf::hiBoostPotSeries, 20002.0f - hiBoost);
        const float hiCut = (float) (1.0 + 2106.0 * unit (rng));
        m.set (Leaf::hiCutPotSeries, hiCut);
        m.set (Leaf::hiCutPotShunt, 2108.0f - hiCut);

        const auto factors = m.factors (hz);

        for (size_t i = 0; i < hz.size(); ++i)
        {
            // Errors are compared in dB; any point off by 0.01 dB or more fails, and the largest
            // error is reported in milli-dB, rounded up.
            const double error = std::abs (dB (factors[i]) - dB (nodalFactor (m, hz[i])));
            worst = std::max (worst, error);
            ASSERT_LT (error, 0.01) << "setting " << setting << " at " << hz[i] << " Hz";
        }
    }

    RecordProperty ("worstErrorMilliDb", (int) std::ceil (worst * 1000.0));
}

TEST (PassiveEqModel, ScalesTheGridInPlaceAndLeavesEdgeCasesAlone)
{
    Model m;
    m.set (Leaf::loBoostPot, 7801.0f);

    // The values 0, 2 and -1 at 20 Hz show that each value is multiplied in place: 0 stays 0 and
    // the sign of -1 is kept.
    std::vector<float> values { 0.0f, 2.0f, -1.0f };
    const std::vector<float> omegas (3, (float) (twoPi * 20.0));
    PassiveEqGraphData graph;
    graph.count = 3;
    graph.values = values.data();
    graph.omegas = omegas.data();
    applyPassiveEqToGraphData (graph, m.model);

    const float factor = m.factorAt (20.0);
    EXPECT_EQ (values[0], 0.0f);
    EXPECT_FLOAT_EQ (values[1], 2.0f * factor);
    EXPECT_FLOAT_EQ (values[2], -factor);

    // With count 0 no value is changed, although the pointers still point at the vectors.
    graph.count = 0;
    values = { 5.0f, 5.0f, 5.0f };
    applyPassiveEqToGraphData (graph, m.model);
    EXPECT_EQ (values, (std::vector<float> { 5.0f, 5.0f, 5.0f }));
}

TEST (PassiveEqModel, AWrittenLeafCountsOnlyOnceItsParentsAreRecomputed)
{
    Model m;
    const float before = m.factorAt (20.0);

    setPassiveEqLeafValue (m[Leaf::loBoostPot], 7801.0f);
    // The factor stays bit for bit the same until something recomputes the leaf or its parents.
    EXPECT_EQ (m.factorAt (20.0), before);

    // Recomputing through the parent slots does the same as recomputing the leaf.
    for (auto* parent : m[Leaf::loBoostPot].parents)
        if (parent != nullptr)
            calculateElement (*parent);

    // 3.306 is the figure the known-response test expects for this pot at 20 Hz.
    EXPECT_NEAR (m.factorAt (20.0), 3.306f, 0.005f);
}

TEST (PassiveEqModel, TheOrderOfLeafWritesDoesNotMatter)
{
    // The bridge resistor is a side of the delta and feeds all three star legs.
    Model first, second;
    first.set (Leaf::loCutPot, 150000.0f);
    first.set (Leaf::bridgeRes, 5000.0f);
    second.set (Leaf::bridgeRes, 5000.0f);
    second.set (Leaf::loCutPot, 150000.0f);

    // The star legs from 27 to passiveEqLowerLeg must match coefficient by coefficient, and the
    // whole response must match exactly, not merely within a tolerance.
    for (int leg = 27; leg <= passiveEqLowerLeg; ++leg)
        for (int k = 0; k < first[leg].numeratorLength; ++k)
            EXPECT_EQ (first[leg].numerator[k], second[leg].numerator[k]) << leg << " " << k;

    const auto hz = logGrid (10.0, 40000.0, 31);
    EXPECT_EQ (first.factors (hz), second.factors (hz));
}

TEST (PassiveEqModel, ReleasingResetsEveryElementAndLeavesGridsUntouched)
{
    Model m;
    // Releasing leaves every element with lengths of -1, the released type, no numerator and no
    // child links.
    freePassiveEq (m.model);

    for (const auto& e : m.model.elements)
    {
        EXPECT_EQ (e.numeratorLength, -1);
        EXPECT_EQ (e.denominatorLength, -1);
        EXPECT_EQ (e.type, passiveEqReleased);
        EXPECT_EQ (e.numerator, nullptr);
        for (auto* link : e.children)
            EXPECT_EQ (link, nullptr);
    }

    // A released model leaves the grid value of 1 as it is.
    EXPECT_EQ (m.factorAt (1000.0), 1.0f);

    // A released model builds again.
    initializePassiveEq (m.model);
    // Rebuilt, it gives exactly what a new model gives.
    EXPECT_EQ (m.factorAt (1000.0), Model().factorAt (1000.0));
}

TEST (PassiveEqModel, BuildingABuiltModelAgainStartsItAfresh)
{
    Model m;
    m.set (PassiveEqLeaf::loBoostPot, 7801.0f);
    // Building again discards the LO BOOST write, so the response equals that of a new model.
    initializePassiveEq (m.model);

    EXPECT_EQ (m.factorAt (100.0), Model().factorAt (100.0));
}

TEST (PassiveEqModel, StaysFiniteAtTheEndsOfEveryControlAndTheGridsEnds)
{
    // Extreme corners of the control space, from DC up to a 192 kHz analyser's Nyquist.
    std::vector<double> hz { 0.0, 0.01, 1.0 };
    // Adds 50 log-spaced points from 2 Hz to 96 kHz after DC, 0.01 Hz and 1 Hz.
    for (double f : logGrid (2.0, 96000.0, 50))
        hz.push_back (f);

    // Each of the six low bits of corner picks the low or high end of one control, so the 64
    // values cover every combination.
    for (int corner = 0; corner < 64; ++corner)
    {
        Model m;
        auto pick = [corner] (int bit, float low, float high) { return (corner >> bit) & 1 ? high : low; };
        const float hiBoost = pick (0, 1.0f, 19891.0f);
        m.set (Leaf::hiBoostPotShunt, hiBoost);
        m.set (Leaf::hiBoostPotSeries, 20002.0f - hiBoost);
        const float hiCut = pick (1, 1.0f, 2107.0f);
        m.set (Leaf::hiCutPotSeries, hiCut);
        m.set (Leaf::hiCutPotShunt, 2108.0f - hiCut);
        m.set (Leaf::loCutPot, pick (2, 1.0f, 199681.0f));
        m.set (Leaf::loBoostPot, pick (3, 1.0f, 19969.0f));
        m.set (Leaf::hiBoostCurveRes, pick (4, 1.0f, 13027.0f));
        m.set (Leaf::hiBoostCap, pick (5, 1.0e-9f, 1.5e-8f));

        for (float factor : m.factors (hz))
        {
            EXPECT_TRUE (std::isfinite (factor)) << corner;
            // Factors are magnitudes, so they must be finite and never negative.
            EXPECT_GE (factor, 0.0f) << corner;
        }
    }
}
