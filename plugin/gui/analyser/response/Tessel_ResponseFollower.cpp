/*
 * Turns each followed control change into updates of the shared circuit records. Control ids come
 * in pairs with the channel varying fastest. Each value is mapped through ResponseTables to
 * component values and compared with the last value applied for that control and channel. The
 * records are written only when it differs. Every write then calls the recalculation request, if
 * one is set. Engage skips the comparison.
 */
#include "Tessel_ResponseFollower.h"

#include "Tessel_ResponseTables.h"

Tessel_ResponseFollower::Tessel_ResponseFollower (juce::ZrParamsManager& hubToFollow,
                                                  std::shared_ptr<Tessel_ResponseCircuits> circuitsToSet)
    : circuits (std::move (circuitsToSet)), subscriptions (hubToFollow)
{
    for (int id = 0; id < numFollowedParams; ++id)
        subscriptions.addParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

bool Tessel_ResponseFollower::changes (float& appliedValue, float value) noexcept
{
    // The comparison is exact, so any difference counts, and the stored value is updated only when
    // one is found.
    if (appliedValue == value)
        return false;

    appliedValue = value;
    return true;
}

void Tessel_ResponseFollower::paramValueChanged (int id, float value)
{
    if (id < 0 || id >= numFollowedParams)
        return;

    // Example: id 5 gives control 2 on channel 1, and id 4 gives control 2 on channel 0.
    apply (id / 2, id % 2, value);
}

void Tessel_ResponseFollower::apply (int control, int channel, float v)
{
    namespace T = ResponseTables;
    namespace L = PassiveEqLeaf;
    auto& a = applied[(size_t) channel];
    auto& c = *circuits;

    switch (control)
    {
        case ParamData::engage:
            // Engage keeps no previous value, so every notice rewrites the flag and asks for a
            // recalculation. Values above 0.5 count as engaged.
            c.setEngaged (channel, v > 0.5f);
            break;

        case ParamData::loBoost:
            // The mapped resistance is compared here, not the knob value. Two knob values that
            // land on the same taper step therefore cost nothing.
            if (! changes (a.loBoost, T::loBoostPot (v)))
                return;
            c.setLeaves (channel, { { L::loBoostPot, a.loBoost } });
            break;

        case ParamData::loCut:
            if (! changes (a.loCut, T::loCutPot (v)))
                return;
            c.setLeaves (channel, { { L::loCutPot, a.loCut } });
            break;

        case ParamData::loHz:
        {
            // The raw value is compared here, as for HI BOOST kHz, HI CUT kHz and GAIN. A
            // different value that selects the same choice still rewrites the leaves.
            if (! changes (a.loHz, v))
                return;
            const auto caps = T::loHzCaps (v);
            c.setLeaves (channel, { { L::loCutCap, caps.first }, { L::loBoostCap, caps.second } });
            break;
        }

        case ParamData::hiBoostCurve:
            if (! changes (a.hiBoostCurve, T::hiBoostCurveRes (v)))
                return;
            c.setLeaves (channel, { { L::hiBoostCurveRes, a.hiBoostCurve } });
            break;

        case ParamData::hiBoost:
        {
            const auto pot = T::hiBoostPot (v);
            // Only the shunt half is compared. The series half is the track resistance minus the
            // shunt, so it changes exactly when the shunt does.
            if (! changes (a.hiBoost, pot.second))
                return;
            c.setLeaves (channel, { { L::hiBoostPotSeries, pot.first }, { L::hiBoostPotShunt, pot.second } });
            break;
        }

        case ParamData::hiBoostKHz:
        {
            if (! changes (a.hiBoostKHz, v))
                return;
            const auto resonator = T::hiBoostResonator (v);
            c.setLeaves (channel, { { L::hiBoostCap, resonator.first }, { L::hiBoostCoil, resonator.second } });
            break;
        }

        case ParamData::hiCut:
        {
            const auto pot = T::hiCutPot (v);
            // Here the series half is compared, because the shunt half is derived from it.
            if (! changes (a.hiCut, pot.first))
                return;
            c.setLeaves (channel, { { L::hiCutPotSeries, pot.first }, { L::hiCutPotShunt, pot.second } });
            break;
        }

        case ParamData::hiCutKHz:
            if (! changes (a.hiCutKHz, v))
                return;
            c.setLeaves (channel, { { L::hiCutCap, T::hiCutCap (v) } });
            break;

        case ParamData::gain:
            if (! changes (a.gain, v))
                return;
            c.setGain (channel, v);
            break;

        default:
            // An unknown control leaves the records alone and asks for no recalculation.
            return;
    }

    if (requestRecalculation)
        requestRecalculation();
}
