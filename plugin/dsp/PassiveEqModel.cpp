/*
 * Builds and evaluates the equaliser's impedance tree. Each element keeps N(s)/D(s) in one buffer.
 * Leaves get their shape and starting value; combining elements are sized from their children's
 * lengths and computed from them, and calculateElement then walks the parent pointers upward. The
 * three delta sides each point at all three star legs. Evaluation reads only the two legs at s = j
 * omega for each grid point and scales the caller's values, so the model must be built first.
 */
#include "PassiveEqModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

namespace
{
// The longest polynomial of the network (the upper leg) has five coefficients.
constexpr int maxCoefficients = 5;

// A leaf's part type and starting value in ohm, farad or henry. The table below has one row per
// leaf in PassiveEqLeaf order; each split pot's halves add up to its track, 20001 + 1 = 20002 and
// 2107 + 1 = 2108 ohm.
struct LeafStart
{
    int type;
    float value;
};

// Starting values: every pot at its knob-0 position, the frequency parts at
// their lowest setting.
constexpr LeafStart leafStarts[PassiveEqLeaf::numLeaves] {
    { passiveEqResistor, 20001.0f },
    { passiveEqResistor, 1.0f },
    { passiveEqCapacitor, 1.44e-8f },
    { passiveEqInductor, 0.175f },
    { passiveEqResistor, 1.0f },
    { passiveEqResistor, 100.0f },
    { passiveEqResistor, 2107.0f },
    { passiveEqResistor, 1.0f },
    { passiveEqResistor, 150.0f },
    { passiveEqCapacitor, 1.27e-7f },
    { passiveEqResistor, 1.0f },
    { passiveEqCapacitor, 4.7e-8f },
    { passiveEqResistor, 2000.0f },
    { passiveEqCapacitor, 1e-6f },
    { passiveEqResistor, 1.0f },
    { passiveEqResistor, 20000.0f },
};

// One zeroed buffer holds the numerator and then the denominator, and both pointers go into it;
// calling this again replaces the buffer, so pointers taken earlier go stale.
void allocate (PassiveEqElement& e, int numeratorLength, int denominatorLength)
{
    e.numeratorLength = numeratorLength;
    e.denominatorLength = denominatorLength;
    e.coefficients.assign ((size_t) (numeratorLength + denominatorLength), 0.0f);
    e.numerator = e.coefficients.data();
    e.denominator = e.coefficients.data() + numeratorLength;
}

struct Poly
{
    const float* c;
    int length;
};

Poly num (const PassiveEqElement* e) { return { e->numerator, e->numeratorLength }; }
Poly den (const PassiveEqElement* e) { return { e->denominator, e->denominatorLength }; }

// out[i + j] += p[i] * q[j], each product rounded to single precision.
void accumulate (float* out, [[maybe_unused]] int outLength, Poly p, Poly q)
{
    for (int i = 0; i < p.length; ++i)
        for (int j = 0; j < q.length; ++j)
        {
            assert (i + j < outLength);
            out[i + j] += p.c[i] * q.c[j];
        }
}

// out[i + j + k] += (p[i] * q[j]) * r[k].
void accumulate (float* out, [[maybe_unused]] int outLength, Poly p, Poly q, Poly r)
{
    for (int i = 0; i < p.length; ++i)
        for (int j = 0; j < q.length; ++j)
            for (int k = 0; k < r.length; ++k)
            {
                assert (i + j + k < outLength);
                out[i + j + k] += (p.c[i] * q.c[j]) * r.c[k];
            }
}

// Series and parallel need exactly the first two child slots filled; delta-to-star needs all
// three.
bool hasTwoChildren (const PassiveEqElement& e)
{
    return e.children[0] != nullptr && e.children[1] != nullptr && e.children[2] == nullptr;
}

bool hasThreeChildren (const PassiveEqElement& e)
{
    return e.children[0] != nullptr && e.children[1] != nullptr && e.children[2] != nullptr;
}

// Rewrites the element from its children's current polynomials. An element whose type or children
// fit no case, a leaf among them, is left as it is. Each case zeroes its output first, because
// accumulate only adds.
void recombine (PassiveEqElement& e)
{
    const auto* a = e.children[0];
    const auto* b = e.children[1];
    const auto* c = e.children[2];
    float* n = e.numerator;
    float* d = e.denominator;
    const int nl = e.numeratorLength;
    const int dl = e.denominatorLength;

    switch (e.type)
    {
        case passiveEqSeries:
            if (! hasTwoChildren (e))
                return;
            std::fill_n (n, nl, 0.0f);
            // Za + Zb = (Na Db + Nb Da) / (Da Db).
            accumulate (n, nl, num (a), den (b));
            accumulate (n, nl, num (b), den (a));
            std::fill_n (d, dl, 0.0f);
            accumulate (d, dl, den (a), den (b));
            return;

        case passiveEqParallel:
            if (! hasTwoChildren (e))
                return;
            std::fill_n (n, nl, 0.0f);
            // Za Zb / (Za + Zb) = Na Nb / (Na Db + Nb Da) once the denominators cancel.
            accumulate (n, nl, num (a), num (b));
            std::fill_n (d, dl, 0.0f);
            accumulate (d, dl, num (a), den (b));
            accumulate (d, dl, num (b), den (a));
            return;

        case passiveEqDeltaToStar:
            // The star leg at the corner where delta sides a and b meet.
            if (! hasThreeChildren (e))
                return;
            std::fill_n (n, nl, 0.0f);
            // Za Zb / (Za + Zb + Zc), multiplied through by Da Db Dc: the numerator is Na Nb Dc,
            // and the denominator sums the three terms that take one N and two Ds.
            accumulate (n, nl, num (a), num (b), den (c));
            std::fill_n (d, dl, 0.0f);
            accumulate (d, dl, num (a), den (b), den (c));
            accumulate (d, dl, den (a), den (b), num (c));
            accumulate (d, dl, den (a), num (b), den (c));
            return;

        default:
            return;
    }
}

// The children are linked upward through their first parent slot. The element's own parents are
// cleared, so the calculation stops at it until a later build links it further up.
void initializeCombination (PassiveEqElement& e, PassiveEqElement& a, PassiveEqElement& b, int type,
                            int numeratorLength, int denominatorLength)
{
    allocate (e, numeratorLength, denominatorLength);
    e.children[0] = &a;
    e.children[1] = &b;
    e.children[2] = nullptr;
    std::fill (std::begin (e.parents), std::end (e.parents), nullptr);
    a.parents[0] = &e;
    b.parents[0] = &e;
    e.type = type;
    calculateElement (e);
}

// A product of three polynomials of lengths l1, l2 and l3 has l1 + l2 + l3 - 2 coefficients, and
// the denominator takes the longest of its three terms. Nothing is linked upward or computed here;
// initializePassiveEq does both once all three star legs exist.
void initializeDeltaToStar (PassiveEqElement& e, PassiveEqElement& a, PassiveEqElement& b, PassiveEqElement& c)
{
    const int numeratorLength = a.numeratorLength + b.numeratorLength + c.denominatorLength - 2;
    const int denominatorLength = std::max ({ a.numeratorLength + b.denominatorLength + c.denominatorLength,
                                              a.denominatorLength + b.denominatorLength + c.numeratorLength,
                                              a.denominatorLength + b.numeratorLength + c.denominatorLength })
                                  - 2;
    allocate (e, numeratorLength, denominatorLength);
    e.children[0] = &a;
    e.children[1] = &b;
    e.children[2] = &c;
    std::fill (std::begin (e.parents), std::end (e.parents), nullptr);
    e.type = passiveEqDeltaToStar;
}

// A polynomial at s = jx, zero-padded to a fixed length so the point loop
// has constant trip counts; a zero coefficient adds an exact zero.
struct PaddedPoly
{
    float c[maxCoefficients] {};

    explicit PaddedPoly (Poly p)
    {
        std::copy_n (p.c, std::min (p.length, maxCoefficients), c);
    }
};

inline void evaluateAtJx (const PaddedPoly& p, const float (&powers)[maxCoefficients], float& re, float& im)
{
    // s^k = (jx)^k cycles through 1, j, -1, -j.
    re = p.c[0];
    im = 0.0f;
    im += p.c[1] * powers[1];
    re -= p.c[2] * powers[2];
    im -= p.c[3] * powers[3];
    re += p.c[4] * powers[4];
    static_assert (maxCoefficients == 5);
}
} // namespace

// Only the value coefficient changes. The shape's fixed 1 and 0 from initializePassiveEq stay, and
// nothing above the leaf is touched.
void setPassiveEqLeafValue (PassiveEqElement& leaf, float value)
{
    switch (leaf.type)
    {
        case passiveEqResistor: leaf.numerator[0] = value; break;
        case passiveEqCapacitor: leaf.denominator[1] = value; break;
        case passiveEqInductor: leaf.numerator[1] = value; break;
        default: break;
    }
}

// The recursion follows every non-null parent slot, so an element reached along several paths is
// recomputed once per path. A change under a delta side recomputes all three star legs, and then
// each leg's parent.
void calculateElement (PassiveEqElement& element)
{
    recombine (element);

    for (auto* parent : element.parents)
        if (parent != nullptr)
            calculateElement (*parent);
}

void initializeSeries (PassiveEqElement& e, PassiveEqElement& a, PassiveEqElement& b)
{
    // Example: a capacitor [1]/[0, c] in series with an inductor [0, l]/[1]. The numerator has
    // max(1 + 1, 2 + 2) - 1 = 3 coefficients, [1, 0, l c]; the denominator has 2 + 1 - 1 = 2, [0,
    // c]. That is (1 + s^2 l c) / (s c).
    initializeCombination (e, a, b, passiveEqSeries,
                           std::max (a.numeratorLength + b.denominatorLength, b.numeratorLength + a.denominatorLength) - 1,
                           a.denominatorLength + b.denominatorLength - 1);
}

void initializeParallel (PassiveEqElement& e, PassiveEqElement& a, PassiveEqElement& b)
{
    initializeCombination (e, a, b, passiveEqParallel,
                           a.numeratorLength + b.numeratorLength - 1,
                           std::max (b.denominatorLength + a.numeratorLength, b.numeratorLength + a.denominatorLength) - 1);
}

void initializePassiveEq (PassiveEqModel& model)
{
    using namespace PassiveEqLeaf;
    using namespace PassiveEqNode;
    auto& el = model.elements;

    for (int i = 0; i < PassiveEqLeaf::numLeaves; ++i)
    {
        auto& e = el[i];
        const auto start = leafStarts[i];

        if (start.type == passiveEqCapacitor)
            allocate (e, 1, 2);
        else if (start.type == passiveEqInductor)
            allocate (e, 2, 1);
        else
            allocate (e, 1, 1);

        // A capacitor 1/(s c) is [1] / [0, c]; an inductor s l is [0, l] / [1].
        e.numerator[0] = start.type == passiveEqInductor ? 0.0f : 1.0f;
        e.denominator[0] = start.type == passiveEqCapacitor ? 0.0f : 1.0f;
        e.type = start.type;
        setPassiveEqLeafValue (e, start.value);
        std::fill (std::begin (e.parents), std::end (e.parents), nullptr);
        std::fill (std::begin (e.children), std::end (e.children), nullptr);
    }

    // Each combination reads its children's lengths and values, so these lines run in dependency
    // order, each child built before the element above it.
    initializeSeries (el[hiBoostLc], el[hiBoostCap], el[hiBoostCoil]);
    initializeSeries (el[hiBoostResistance], el[hiBoostCurveRes], el[hiBoostFixedRes]);
    initializeSeries (el[hiBoostBranch], el[hiBoostLc], el[hiBoostResistance]);
    initializeParallel (el[hiBoostShunted], el[hiBoostBranch], el[hiBoostPotShunt]);
    initializeSeries (el[inputArm], el[hiBoostPotSeries], el[hiBoostShunted]);
    initializeSeries (el[hiCutBranch], el[hiCutFixedRes], el[hiCutCap]);
    initializeParallel (el[hiCutShunted], el[hiCutPotShunt], el[hiCutBranch]);
    initializeSeries (el[hiCutSide], el[hiCutPotSeries], el[hiCutShunted]);
    initializeParallel (el[loCutParallel], el[loCutPot], el[loCutCap]);
    initializeSeries (el[loCutSide], el[loCutParallel], el[loCutFixedRes]);
    initializeParallel (el[loBoost], el[loBoostCap], el[loBoostPot]);

    // Star legs at the corners (low cut, high cut), (low cut, bridge) and
    // (bridge, high cut) of the delta; the second one leads to the unloaded
    // output and takes no part in H.
    initializeDeltaToStar (el[starLoCutHiCut], el[loCutSide], el[hiCutSide], el[bridgeRes]);
    initializeDeltaToStar (el[starLoCutBridge], el[loCutSide], el[bridgeRes], el[hiCutSide]);
    initializeDeltaToStar (el[starBridgeHiCut], el[bridgeRes], el[hiCutSide], el[loCutSide]);

    // All three parent slots of each side point at the star legs, so a change below any side
    // reaches every leg. The legs are computed only now, once the sides and links exist.
    for (int side : { (int) loCutSide, (int) hiCutSide, (int) bridgeRes })
    {
        el[side].parents[0] = &el[starLoCutHiCut];
        el[side].parents[1] = &el[starLoCutBridge];
        el[side].parents[2] = &el[starBridgeHiCut];
    }

    calculateElement (el[starLoCutHiCut]);
    calculateElement (el[starLoCutBridge]);
    calculateElement (el[starBridgeHiCut]);

    // The legs come last, because they are sized from the star legs. Linking a star leg here uses
    // its first parent slot.
    initializeSeries (el[upperLeg], el[inputArm], el[starLoCutHiCut]);
    initializeSeries (el[lowerLeg], el[loBoost], el[starBridgeHiCut]);
}

void applyPassiveEqToGraphData (PassiveEqGraphData& graph, const PassiveEqModel& model)
{
    const auto& upper = model.elements[passiveEqUpperLeg];
    const auto& lower = model.elements[passiveEqLowerLeg];

    // A released or never-built model changes nothing.
    for (int length : { upper.numeratorLength, upper.denominatorLength, lower.numeratorLength, lower.denominatorLength })
        if (length < 1 || length > maxCoefficients)
            return;

    // A length of -1 marks a released element, and a length above maxCoefficients would not fit a
    // PaddedPoly. Past the guard every polynomial fits whole.
    const PaddedPoly a (num (&upper)), b (den (&upper)), p (num (&lower)), q (den (&lower));
    const int count = graph.count;
    const float* omegas = graph.omegas;
    float* values = graph.values;

    for (int i = 0; i < count; ++i)
    {
        const float x = omegas[i];
        float powers[maxCoefficients];
        powers[0] = 1.0f;

        for (int k = 1; k < maxCoefficients; ++k)
            powers[k] = powers[k - 1] * x;

        float ar, ai, br, bi, pr, pi, qr, qi;
        evaluateAtJx (a, powers, ar, ai);
        evaluateAtJx (b, powers, br, bi);
        evaluateAtJx (p, powers, pr, pi);
        evaluateAtJx (q, powers, qr, qi);

        // H = Z31 / (Z30 + Z31) = P B / (A Q + P B), with Z30 = A/B and Z31 = P/Q.
        const float nr = pr * br - pi * bi;
        const float ni = pr * bi + pi * br;
        const float dr = (ar * qr - ai * qi) + nr;
        const float di = (ar * qi + ai * qr) + ni;

        // |n/d|^2 in double; a vanishing denominator counts as no output rather than inf or NaN.
        const double n2 = (double) nr * nr + (double) ni * ni;
        const double d2 = (double) dr * dr + (double) di * di;
        const float ratio = d2 > 0.0 ? (float) (n2 / d2) : 0.0f;

        // The caller's value is scaled in place, so a grid that already holds a gain gets this
        // stage multiplied in.
        values[i] *= std::sqrt (ratio) * passiveEqOutputScale;
    }
}

void freePassiveEq (PassiveEqModel& model)
{
    // A default element has no buffer and lengths of -1, so a freed model stops at the evaluator's
    // guard until initializePassiveEq builds it again.
    for (auto& e : model.elements)
        e = PassiveEqElement {};
}
