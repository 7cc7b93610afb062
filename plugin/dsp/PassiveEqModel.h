#pragma once

// Circuit model of the unit's passive equaliser. The network is a tree of
// impedances N(s)/D(s) with single-precision coefficients: sixteen leaves
// (the parts the controls set, plus a few fixed ones) combined by series,
// parallel and one delta-to-star conversion into the two legs of the output
// divider. The functions keep no state and take no lock; the owner of a model
// (a chart node, the analyser's response provider) serialises its use.

#include <vector>

enum PassiveEqElementType : int
{
    passiveEqReleased = 0,
    passiveEqResistor = 1,
    passiveEqCapacitor = 2,
    passiveEqInductor = 3,
    passiveEqSeries = 4,
    passiveEqParallel = 5,
    passiveEqDeltaToStar = 6
};

// Element positions that callers address; the leaves carry the names of the
// parts they stand for.
namespace PassiveEqLeaf
{
enum : int
{
    hiBoostPotSeries = 0, // HI BOOST pot, input side; with hiBoostPotShunt sums to hiBoostTrackOhms
    hiBoostPotShunt, // HI BOOST pot, across the resonant branch
    hiBoostCap, // HI BOOST KHz
    hiBoostCoil, // HI BOOST KHz
    hiBoostCurveRes, // HI BOOST CURVE
    hiBoostFixedRes,
    hiCutPotSeries, // HI CUT pot; with hiCutPotShunt sums to hiCutTrackOhms
    hiCutPotShunt,
    hiCutFixedRes,
    hiCutCap, // HI CUT KHz
    loCutPot, // LO CUT
    loCutCap, // LO Hz
    loCutFixedRes,
    loBoostCap, // LO Hz
    loBoostPot, // LO BOOST
    bridgeRes, // third side of the delta
    numLeaves
};

// The whole tracks of the two pots that split between a series and a shunt part.
constexpr float hiBoostTrackOhms = 20002.0f;
constexpr float hiCutTrackOhms = 2108.0f;
} // namespace PassiveEqLeaf

// The combining elements above the leaves, in the order the network is built.
namespace PassiveEqNode
{
enum : int
{
    hiBoostLc = PassiveEqLeaf::numLeaves, // LC pair of the high-boost branch
    hiBoostResistance, // resistance of the high-boost branch
    hiBoostBranch,
    hiBoostShunted, // the branch shunted by its pot part
    inputArm,
    hiCutBranch,
    hiCutShunted, // the branch shunted by its pot part
    hiCutSide, // delta side: high cut
    loCutParallel,
    loCutSide, // delta side: low cut
    loBoost,
    starLoCutHiCut, // star legs at the corners of the delta
    starLoCutBridge, // leads to the unloaded output, no part in H
    starBridgeHiCut,
    upperLeg, // the output divider's two legs
    lowerLeg,
    numElements
};
}

constexpr int passiveEqElementCount = PassiveEqNode::numElements;
constexpr int passiveEqUpperLeg = PassiveEqNode::upperLeg;
constexpr int passiveEqLowerLeg = PassiveEqNode::lowerLeg;
static_assert (passiveEqElementCount == 32);

// The make-up gain after the passive network: the evaluated response is the
// divider's transfer function times this.
constexpr float passiveEqOutputScale = 12.5f;

// Coefficient k multiplies s^k. A leaf keeps its value in one coefficient:
// resistor numerator[0], capacitor denominator[1], inductor numerator[1].
struct PassiveEqElement
{
    float* numerator = nullptr;
    float* denominator = nullptr;
    int numeratorLength = -1;
    int denominatorLength = -1;
    PassiveEqElement* parents[3] {};
    PassiveEqElement* children[3] {};
    int type = passiveEqReleased;

    // The memory numerator and denominator point into, released with the element.
    std::vector<float> coefficients;
};

// The elements point at each other, so a model is never copied. It owns the
// coefficient memory of its elements and releases it when it goes.
struct PassiveEqModel
{
    PassiveEqModel() = default;
    PassiveEqModel (const PassiveEqModel&) = delete;
    PassiveEqModel& operator= (const PassiveEqModel&) = delete;

    PassiveEqElement elements[passiveEqElementCount];
};

// A grid of values that the evaluator scales in place; the caller owns both arrays.
struct PassiveEqGraphData
{
    int lowFrequency = 0; // Hz, for the caller's bookkeeping
    int highFrequency = 0; // Hz, for the caller's bookkeeping
    int count = 0;
    float* values = nullptr;
    const float* omegas = nullptr; // 2 pi f of each point, rad/s
};

// Builds the network with its starting values (every knob at 0: a flat response).
void initializePassiveEq (PassiveEqModel& model);

// Recomputes a combining element from its children, then its parents depth first.
// Called on a leaf it brings everything above the leaf up to date.
void calculateElement (PassiveEqElement& element);

// Multiplies each value by passiveEqOutputScale |H(j omega)|, H = Z31 / (Z30 + Z31).
void applyPassiveEqToGraphData (PassiveEqGraphData& graph, const PassiveEqModel& model);

// Releases the coefficient buffers and resets every element ahead of the
// model's own end, which does the same.
void freePassiveEq (PassiveEqModel& model);

// Used by initializePassiveEq only.
void initializeSeries (PassiveEqElement& element, PassiveEqElement& first, PassiveEqElement& second);
void initializeParallel (PassiveEqElement& element, PassiveEqElement& first, PassiveEqElement& second);

// Writes a component value (ohm, farad, henry) into the leaf's value coefficient;
// other element types are left alone. The caller then recomputes with calculateElement.
void setPassiveEqLeafValue (PassiveEqElement& leaf, float value);
