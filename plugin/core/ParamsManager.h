#pragma once

#include "SnapshotStore.h"

class TesselPluginInstance;

// The product's hub: the 22 host parameters and 53 settings, with the 32
// snapshots, the "*" mark of a modified preset, the link copy when CHANNEL
// LINKED is switched on, the mono/stereo names and one mailbox per setting.
class TesselParamsManager : public juce::ZrParamsManager,
                            public juce::CommandListener,
                            private juce::AsyncUpdater
{
public:
    explicit TesselParamsManager (TesselPluginInstance& owner);
    ~TesselParamsManager() override;

    void setParamValue (AutomatableParamListener* source, int id, float value) override;
    void setNonAutomatableParamValue (NonAutomatableParamListener* source, int id, juce::var value) override;

    bool commandListenerCallback (juce::ZrCommand* command) override;

    // Value ranges and choice mapping.
    juce::NormalisableRange<double> getRangeForId (int id) const;
    static juce::NormalisableRange<double> getQuantizedRangeForId (int id, bool quantized);
    static int getIdFromChoiceValue (int id, float value);

    juce::ZrDawParameter* getDawParameter (int id) const;
    juce::ThreadBarierNonAutomatableParameter* getSettingMailbox (int id) const { return settingMailboxes[id]; }

    TesselSnapshotStore& getSnapshotStore() noexcept    { return snapshotStore; }
    int getCurrentSnapshot() const noexcept             { return snapshotStore.currentSnapshot; }

    // Gives every host parameter its mono or stereo name.
    void applyParameterNames (int busCount);

    // Cancels a pending re-application of the selected snapshot.
    void cancelSnapshotReapplication()                  { cancelPendingUpdate(); }

    // Applies v to id as one gesture with no source.
    void applyValueAsGesture (int id, float value);

    std::atomic<juce::uint8> restoring { 0 };
    std::atomic<juce::uint8> bulkLoading { 0 };

private:
    void handleAsyncUpdate() override;
    void copyLinkedChannel();
    void markPresetModified (AutomatableParamListener* source);

    TesselPluginInstance& pluginInstance;
    TesselSnapshotStore snapshotStore;
    juce::OwnedArray<juce::ThreadBarierNonAutomatableParameter> settingMailboxes;
    juce::Array<juce::ZrDawParameter*> hostParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselParamsManager)
};
