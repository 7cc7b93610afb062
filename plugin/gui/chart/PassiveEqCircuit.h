#pragma once

#include <dsp/PassiveEqModel.h>

#include <array>

// One channel's controls applied to a circuit model of its own. Each step
// stores its input, writes its one or two parts and brings everything above
// them up to date; the model is evaluated only when a curve is rebuilt.
// A channel curve runs every step, a band curve only its band's, so the other
// parts keep their starting values (every knob at 0). Message thread only.
class PassiveEqCircuit
{
public:
    // The order of the stored inputs: frequencies in Hz, knobs as 10 x position.
    enum Control : int
    {
        loHz = 0,
        loBoost,
        loCut,
        hiBoostKHz,
        hiBoost,
        hiBoostCurve,
        hiCutKHz,
        hiCut,
        numControls
    };

    PassiveEqCircuit();
    ~PassiveEqCircuit();

    // Knobs in positions 0..10, frequencies in Hz; no clamping here.
    void setLoBoost (float knob);
    void setLoCut (float knob);
    void setLoHz (float hz);
    void setHiBoost (float knob);
    void setHiBoostCurve (float knob);
    void setHiBoostKHz (float hz);
    void setHiCut (float knob);
    void setHiCutKHz (float hz);

    // The step of a hub control (ParamData::ControlEnum); one without a step changes nothing.
    void setHubControl (int hubControl, float value);
    // The stored input of a hub control; numControls for one without a step.
    static Control inputOf (int hubControl) noexcept;

    float getControl (Control c) const noexcept { return controls[(std::size_t) c]; }
    const PassiveEqModel& getModel() const noexcept { return model; }

    // The value of a part as stored in its coefficient.
    float getLeafValue (int leaf) const noexcept;

private:
    void writeLeaf (int leaf, float value);

    PassiveEqModel model;
    std::array<float, numControls> controls { 20.0f, 0.0f, 0.0f, 3000.0f, 0.0f, 0.0f, 5000.0f, 0.0f };

    PassiveEqCircuit (const PassiveEqCircuit&) = delete;
    PassiveEqCircuit& operator= (const PassiveEqCircuit&) = delete;
};
