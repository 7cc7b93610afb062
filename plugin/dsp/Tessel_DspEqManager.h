#pragma once

#include <core/ParamsManager.h>
#include "Tessel_DspEq.h"

// Turns the audition settings (AUDITING OPTION, FILTER AUDITION LEFT/RIGHT)
// and the band controls into filter targets for the audition chain. Everything
// that touches the hub runs on the message thread; the chain's audio side only
// sees the atomic targets.
class Tessel_DspEqManager : public juce::ZrParamsManager::AutomatableParamListener,
                            public juce::ZrParamsManager::NonAutomatableParamListener,
                            private juce::AsyncUpdater
{
public:
    explicit Tessel_DspEqManager (TesselParamsManager& hub);
    ~Tessel_DspEqManager() override;

    // Registers with the hub, each registration delivering the current value at
    // once. Called at every preparation, possibly on the host's preparation
    // thread: then the registration is posted to the message thread, and the
    // chain plays on with the targets it already holds.
    void addAllParamListeners();

    // Message thread.
    void removeAllParamListeners();
    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;
    void updateAuditionFilter (int channel, ParamData::AuditionFilterId band);

    Tessel_DspEq<float>& getAuditionChain() noexcept { return auditionChain; }
    int getAuditionBand (int channel) const noexcept;

private:
    void handleAsyncUpdate() override;
    void registerWithHub();

    void setAuditionBand (int channel, int band);
    void endAudition (int channel);
    void setMuted (int channel, bool shouldBeMuted);
    void setLowBandTargets (int channel);
    void setHiBoostTargets (int channel);
    void setHiCutTargets (int channel);
    float controlValue (int control, int channel) const;
    bool isLinked() const;

    TesselParamsManager* hub;
    Tessel_DspEq<float> auditionChain;
    std::atomic<int> auditionBands[2] {};
    bool registering = false; // message thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_DspEqManager)
};
