#pragma once

#include "Tessel_ResponseCircuits.h"

#include <TesselModules.h>

#include <functional>
#include <memory>

// Keeps the analyser's circuit records in step with the twenty EQ controls.
// Lives on the message thread, owned by the analyser view, and registers with
// the hub for as long as it lives; the curve in the engine only shares the
// records. A change that alters a record asks for a new curve.
class Tessel_ResponseFollower : public juce::ZrParamsManager::AutomatableParamListener
{
public:
    // Registering delivers every control's current value, so the records are
    // complete when the constructor returns.
    Tessel_ResponseFollower (juce::ZrParamsManager& hub, std::shared_ptr<Tessel_ResponseCircuits> circuits);

    // Called after every change that alters the curve; none until set.
    void setRecalculationRequest (std::function<void()> request) { requestRecalculation = std::move (request); }

    const std::shared_ptr<Tessel_ResponseCircuits>& getCircuits() const noexcept { return circuits; }

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;

private:
    static constexpr int numFollowedParams = ParamData::snapshot; // ENGAGE .. GAIN of both channels
    static constexpr float unset = -1.0f;

    // The last value each control was applied with; a repeat costs nothing.
    struct Applied
    {
        float loBoost = unset, loCut = unset, loHz = unset;
        float hiBoostCurve = unset, hiBoost = unset, hiBoostKHz = unset;
        float hiCut = unset, hiCutKHz = unset;
        float gain = -10000.0f;
    };

    // Returns false when the value is the one already applied.
    static bool changes (float& applied, float value) noexcept;
    void apply (int control, int channel, float value);

    std::shared_ptr<Tessel_ResponseCircuits> circuits;
    std::array<Applied, Tessel_ResponseCircuits::numChannels> applied;
    std::function<void()> requestRecalculation;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions;

    JUCE_DECLARE_NON_COPYABLE (Tessel_ResponseFollower)
};
