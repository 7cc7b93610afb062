/*
 * Maps one channel's hub controls onto parts of a passive EQ circuit model. Each setter converts
 * its input through CircuitValues, stores the result in controls, and writes one or two leaf
 * parts. Each write then recomputes only the elements above that leaf. setHubControl routes a hub
 * control id to its setter, and inputOf routes it to its slot in controls.
 */
#include "PassiveEqCircuit.h"

#include "CircuitValues.h"

#include <TesselModules.h>

namespace Leaf = PassiveEqLeaf;

// The model is set up on construction and freed on destruction; because copying is deleted, no two
// circuits ever free the same model.
PassiveEqCircuit::PassiveEqCircuit() { initializePassiveEq (model); }
PassiveEqCircuit::~PassiveEqCircuit() { freePassiveEq (model); }

float PassiveEqCircuit::getLeafValue (int leaf) const noexcept
{
    // The leaf index is not range-checked here. Each part type keeps its value in a different
    // coefficient slot, and any other element type reads as 0.
    const auto& e = model.elements[leaf];

    switch (e.type)
    {
        case passiveEqResistor: return e.numerator[0];
        case passiveEqCapacitor: return e.denominator[1];
        case passiveEqInductor: return e.numerator[1];
        default: return 0.0f;
    }
}

void PassiveEqCircuit::writeLeaf (int leaf, float value)
{
    auto& element = model.elements[leaf];
    // The leaf is written before its parents are recomputed, so each parent reads the new value;
    // null parent entries are skipped.
    setPassiveEqLeafValue (element, value);

    // Only what lies above the part is recomputed.
    for (auto* parent : element.parents)
        if (parent != nullptr)
            calculateElement (*parent);
}

void PassiveEqCircuit::setLoBoost (float knob)
{
    // The stored control is the converted track value, not the raw knob argument.
    const float x = CircuitValues::knobToTrack (knob);
    controls[loBoost] = x;
    writeLeaf (Leaf::loBoostPot, CircuitValues::loBoostPot (x));
}

void PassiveEqCircuit::setLoCut (float knob)
{
    const float x = CircuitValues::knobToTrack (knob);
    controls[loCut] = x;
    writeLeaf (Leaf::loCutPot, CircuitValues::loCutPot (x));
}

void PassiveEqCircuit::setLoHz (float hz)
{
    controls[loHz] = hz;
    // A single frequency sets both the cut capacitor and the boost capacitor, so the two LO bands
    // always move together.
    const auto caps = CircuitValues::loHzCaps (hz);
    writeLeaf (Leaf::loCutCap, caps.first);
    writeLeaf (Leaf::loBoostCap, caps.second);
}

void PassiveEqCircuit::setHiBoost (float knob)
{
    const float x = CircuitValues::knobToTrack (knob);
    controls[hiBoost] = x;
    // The pot is split into a series part and a shunt part, and both are written, each with its
    // own upward recompute.
    const auto pot = CircuitValues::hiBoostPot (x);
    writeLeaf (Leaf::hiBoostPotSeries, pot.first);
    writeLeaf (Leaf::hiBoostPotShunt, pot.second);
}

void PassiveEqCircuit::setHiBoostCurve (float knob)
{
    const float x = CircuitValues::knobToTrack (knob);
    controls[hiBoostCurve] = x;
    writeLeaf (Leaf::hiBoostCurveRes, CircuitValues::hiBoostCurveRes (x));
}

void PassiveEqCircuit::setHiBoostKHz (float hz)
{
    controls[hiBoostKHz] = hz;
    // The frequency sets both the capacitor and the coil of the resonator as a pair.
    const auto resonator = CircuitValues::hiBoostResonator (hz);
    writeLeaf (Leaf::hiBoostCap, resonator.first);
    writeLeaf (Leaf::hiBoostCoil, resonator.second);
}

void PassiveEqCircuit::setHiCut (float knob)
{
    const float x = CircuitValues::knobToTrack (knob);
    controls[hiCut] = x;
    const auto pot = CircuitValues::hiCutPot (x);
    writeLeaf (Leaf::hiCutPotSeries, pot.first);
    writeLeaf (Leaf::hiCutPotShunt, pot.second);
}

void PassiveEqCircuit::setHiCutKHz (float hz)
{
    controls[hiCutKHz] = hz;
    writeLeaf (Leaf::hiCutCap, CircuitValues::hiCutCap (hz));
}

void PassiveEqCircuit::setHubControl (int hubControl, float value)
{
    // An id with no step falls to default and leaves both the model and controls unchanged.
    switch (hubControl)
    {
        case ParamData::loBoost: setLoBoost (value); break;
        case ParamData::loCut: setLoCut (value); break;
        case ParamData::loHz: setLoHz (value); break;
        case ParamData::hiBoostCurve: setHiBoostCurve (value); break;
        case ParamData::hiBoost: setHiBoost (value); break;
        case ParamData::hiBoostKHz: setHiBoostKHz (value); break;
        case ParamData::hiCut: setHiCut (value); break;
        case ParamData::hiCutKHz: setHiCutKHz (value); break;
        default: break;
    }
}

PassiveEqCircuit::Control PassiveEqCircuit::inputOf (int hubControl) noexcept
{
    switch (hubControl)
    {
        case ParamData::loBoost: return loBoost;
        case ParamData::loCut: return loCut;
        case ParamData::loHz: return loHz;
        case ParamData::hiBoostCurve: return hiBoostCurve;
        case ParamData::hiBoost: return hiBoost;
        case ParamData::hiBoostKHz: return hiBoostKHz;
        case ParamData::hiCut: return hiCut;
        case ParamData::hiCutKHz: return hiCutKHz;
        // numControls is also the size of controls, so a caller has to check for it before passing
        // the result to getControl.
        default: return numControls;
    }
}
