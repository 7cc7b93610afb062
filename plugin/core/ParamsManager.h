#pragma once

#include "SnapshotCommands.h"
#include "SnapshotStore.h"
#include "UndoManager.h"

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
    // Not while a state is being restored: the host is inside its state call.
    bool hostHearsGestures() const override;

    bool commandListenerCallback (juce::ZrCommand* command) override;

    // Value ranges and choice mapping. A knob's range follows QUANTIZE KNOBS.
    static bool isKnobId (int id);
    juce::NormalisableRange<double> getRangeForId (int id) const;
    static juce::NormalisableRange<double> getQuantizedRangeForId (int id, bool quantized);
    static int getIdFromChoiceValue (int id, float value);

    juce::ZrDawParameter* getDawParameter (int id) const;
    juce::ThreadBarierNonAutomatableParameter* getSettingMailbox (int id) const { return settingMailboxes[id]; }

    TesselSnapshotStore& getSnapshotStore() noexcept { return snapshotStore; }
    TesselUndoManager& getUndoManager() noexcept { return undoManager; }
    TesselSnapshotCommands& getSnapshotCommands() noexcept { return snapshotCommands; }
    int getCurrentSnapshot() const noexcept { return snapshotStore.currentSnapshot; }

    // Gives every host parameter its mono or stereo name.
    void applyParameterNames (int busCount);

    // Cancels a pending re-application of the selected snapshot.
    void cancelSnapshotReapplication() { cancelPendingUpdate(); }

    // Saved state: the 32 snapshots and the saved settings as the host keeps
    // them. The reader applies nothing from data that is not a whole state;
    // fromPresetFile keeps the connected unit and the preset name.
    void getStateInformation (juce::MemoryBlock& destination);
    void setStateInformation (const void* data, int size, bool fromPresetFile);

    // The same restore from a tree already read (a preset file's, which is
    // read once to check its type); a tree of any other type is ignored.
    void restoreState (const juce::ValueTree& root, bool fromPresetFile);

    // Applies value to id as one whole gesture (begin, set, end) from source.
    void applyValueAsGesture (int id, float value, AutomatableParamListener* source = nullptr);

    // Brings CHANNEL LINKED to 0 for any layout but stereo, in one whole
    // gesture that marks no preset modified and opens no undo step.
    void releaseChannelLinkInMono (int busCount);

    std::atomic<juce::uint8> restoring { 0 };
    std::atomic<juce::uint8> bulkLoading { 0 };

private:
    void handleAsyncUpdate() override;
    void copyLinkedChannel();
    void markPresetModified (AutomatableParamListener* source);
    juce::ValueTree createStateTree() const;
    void readSnapshot (const juce::ValueTree& snapshot);
    void readSettings (const juce::ValueTree& settings, bool fromPresetFile);
    void applySelectedSnapshot();

    TesselPluginInstance& pluginInstance;
    TesselUndoManager undoManager;
    TesselSnapshotCommands snapshotCommands;
    TesselSnapshotStore snapshotStore;
    juce::OwnedArray<juce::ThreadBarierNonAutomatableParameter> settingMailboxes;
    juce::OwnedArray<juce::ZrStereoParameterLinker> linkers;
    juce::Array<juce::ZrDawParameter*> hostParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselParamsManager)
};
