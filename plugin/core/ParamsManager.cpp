/*
 * Builds and runs the parameter hub. Each id gets one host parameter, registered as an automatable
 * parameter with the undo manager listening, and its initial value is copied into every snapshot
 * row; then each setting gets a mailbox and each control a stereo linker. Every automatable change
 * passes through setParamValue. It may first copy the selected channel into the other, then
 * records the value in the current snapshot row and marks the preset modified with a leading "*".
 * Choosing a snapshot defers, through the async updater, applying that row's values as gestures on
 * the message thread.
 */
#include "ParamsManager.h"

#include "CommandIds.h"
#include "Main.h"

namespace
{
// Picks the parameter class by id. The snapshot id gets a snapshot parameter defaulting to 0.
// CHANNEL LINKED and each engage control get a bool over the off/on choices with 1 as default. The
// three frequency controls get a ranged choice with their labels. Every other id gets a plain
// parameter. The ranged ones take getRangeForId, which at this point still gives knobs their fine
// ranges.
std::unique_ptr<juce::ZrDawParameter> makeHostParameter (TesselParamsManager& hub, int id)
{
    using namespace ParamData;
    const juce::String name (paramName[id]);

    if (id == snapshot)
        return std::make_unique<juce::ZrSnapshotParameter> (hub, id, name, getSnapshotChoices(), 0);

    if (id == channelLinked || controlOf (id) == engage)
        return std::make_unique<juce::ZrDawParameterBool> (hub, id, name, getChoices (offOnChoices), 1);

    const auto ranged = [&] (const juce::StringArray& choices) {
        return std::make_unique<juce::ZrDawParameterRangedChoice> (hub, id, name, hub.getRangeForId (id),
                                                                   paramDefault[id], choices);
    };

    switch (controlOf (id))
    {
        case loHz: return ranged (getChoices (loHzChoices));
        case hiBoostKHz: return ranged (getChoices (hiBoostKHzChoices));
        case hiCutKHz: return ranged (getChoices (hiCutKHzChoices));
        default: return std::make_unique<juce::ZrDawParameter> (hub, id, name, hub.getRangeForId (id), paramDefault[id]);
    }
}

// Changes made by a channel linker do not mark the preset as modified.
bool isChannelLinkerSource (juce::ZrParamsManager::AutomatableParamListener* source)
{
    // A null source fails the cast, so it counts as not a linker.
    return dynamic_cast<juce::ZrStereoParameterLinker*> (source) != nullptr;
}
} // namespace

// undoManager is declared before snapshotCommands, so it is already constructed when it is handed
// to them.
TesselParamsManager::TesselParamsManager (TesselPluginInstance& owner)
    : juce::ZrParamsManager (owner),
      pluginInstance (owner),
      undoManager (*this, TesselUndoManager::defaultMinimumIntervalMs, TesselUndoManager::defaultMaximumEntries),
      snapshotCommands (*this, owner, undoManager)
{
    // Host parameters first, in id order; the settings do not exist yet, so
    // the knob parameters take their fine ranges for good.
    for (int id = 0; id < ParamData::numParams; ++id)
    {
        auto parameter = makeHostParameter (*this, id);
        // The initial value is read back in plain units rather than 0..1. These are the units
        // setParamValue stores, so the undo start values and every snapshot row begin at the
        // defaults.
        const auto initial = parameter->convertFrom0to1 (parameter->getValue());

        // The processor takes ownership when the instance publishes the parameters.
        auto* raw = parameter.release();
        // Ids are added in order, so hostParameters[id] matches the id used by getDawParameter and
        // applyParameterNames.
        hostParameters.add (raw);
        // The undo history listens second, right after the host parameter.
        addAutomatableParam (raw, raw, initial).listeners.add (&undoManager);
        undoManager.setInitialValue (id, initial);

        // Every row starts as a copy of the defaults, so an untouched snapshot recalls them.
        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
            snapshotStore.at (row, id) = initial;
    }

    for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
    {
        // Settings are added in id order too, so settingMailboxes[id] matches the setting id used
        // everywhere else.
        addNonAutomatableParam (ParamData::getNotAutomatableDefault (id));
        settingMailboxes.add (new juce::ThreadBarierNonAutomatableParameter (*this, id));
    }

    // Last, so that every other listener of the ids is told before them.
    for (int control = 0; control < ParamData::numControls; ++control)
        linkers.add (new juce::ZrStereoParameterLinker (*this, ParamData::idFor (control, ParamData::channel1),
                                                        ParamData::idFor (control, ParamData::channel2),
                                                        ParamData::channelLinked));
}

TesselParamsManager::~TesselParamsManager()
{
    // Drops any pending snapshot application before the hub is torn down. It then detaches the
    // undo manager from every id it was added to in the constructor.
    cancelPendingUpdate();

    for (int id = 0; id < getNumAutomatableParams(); ++id)
        removeParamListener (&undoManager, id);
}

juce::ZrDawParameter* TesselParamsManager::getDawParameter (int id) const
{
    return hostParameters[id];
}

bool TesselParamsManager::hostHearsGestures() const
{
    return restoring.load() == 0 && juce::ZrParamsManager::hostHearsGestures();
}

void TesselParamsManager::applyValueAsGesture (int id, float value, AutomatableParamListener* source)
{
    // A null source passes through unchanged. setParamValue then treats the change as coming
    // neither from a host parameter nor from a linker, so it can start a link copy and mark the
    // preset.
    beginParamGesture (source, id);
    setParamValue (source, id, value);
    endParamGesture (source, id);
}

void TesselParamsManager::setParamValue (AutomatableParamListener* source, int id, float value)
{
    // Invalid ids are dropped before anything, the snapshot store included, is touched.
    if (! ParamData::isValidParamId (id))
        return;

    // The link copy runs only when CHANNEL LINKED goes from 0 to 1, from a source that is not a
    // host parameter, and outside a restore. It is applied before the link value itself changes.
    if (id == ParamData::channelLinked
        && juce::roundToInt (getParamValue (id)) == 0
        && juce::roundToInt (value) == 1
        && dynamic_cast<juce::ZrDawParameter*> (source) == nullptr
        && restoring.load() == 0)
    {
        copyLinkedChannel();
    }

    juce::ZrParamsManager::setParamValue (source, id, value);

    if (id == ParamData::snapshot)
    {
        // The snapshot value picks the row. For example, 5.0 or 5.7 gives row 5, values past
        // either end clamp to 0 or numRows-1, and NaN or infinity gives row 0.
        snapshotStore.currentSnapshot = std::isfinite (value) ? juce::jlimit (0, TesselSnapshotStore::numRows - 1, (int) value) : 0;

        // The snapshot id holds the same value in every row and is never reapplied from a row,
        // because handleAsyncUpdate skips it.
        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
            snapshotStore.at (row, id) = value;

        // The row is applied later in handleAsyncUpdate. Several selections before then collapse
        // into one application of the last row chosen.
        triggerAsyncUpdate();
    }
    else
    {
        // Any other id is written only into the current row, so each snapshot keeps its own edits.
        snapshotStore.at (snapshotStore.currentSnapshot, id) = value;
    }

    markPresetModified (source);
}

void TesselParamsManager::copyLinkedChannel()
{
    const auto selected = (int) getNonAutomatableParamValue (ParamData::selectedChannel);

    // Only channel 0 or 1 can be a source; any other selectedChannel value copies nothing.
    if (selected != 0 && selected != 1)
        return;

    // Each control from loBoost up is copied to the other channel as its own gesture. These nested
    // calls start no further copy, because only CHANNEL LINKED triggers one.
    for (int control = ParamData::loBoost; control < ParamData::numControls; ++control)
    {
        const auto from = ParamData::idFor (control, selected);
        applyValueAsGesture (ParamData::otherChannelId (from), getParamValue (from));
    }
}

void TesselParamsManager::markPresetModified (AutomatableParamListener* source)
{
    const auto name = getNonAutomatableParamValue (ParamData::selectedPreset).toString();

    // The mark is added once: a name already starting with "*" is left alone. Nothing is marked
    // during a bulk load, a restore or a linker change. For example, "Warm" becomes "*Warm",
    // written through the setting's mailbox.
    if (name.startsWith ("*") || bulkLoading.load() != 0 || restoring.load() != 0)
        return;

    if (isChannelLinkerSource (source))
        return;

    settingMailboxes[ParamData::selectedPreset]->setValue ("*" + name);
}

void TesselParamsManager::handleAsyncUpdate()
{
    const auto row = snapshotStore.currentSnapshot;

    // Every id of the current row except the snapshot id is applied as a gesture with no source.
    // Each change therefore reaches the host and can mark the preset. Each value is also written
    // back into the same row unchanged.
    for (int id = 0; id < ParamData::numParams; ++id)
        if (id != ParamData::snapshot)
            applyValueAsGesture (id, snapshotStore.at (row, id));

    pluginInstance.bothChannelsApplied();
}

void TesselParamsManager::setNonAutomatableParamValue (NonAutomatableParamListener* source, int id, juce::var value)
{
    if (! ParamData::isValidNotAutomatableId (id))
        return;

    // On disconnection the four level meters are set to -100 and the device info is cleared.
    if (id == ParamData::isConnected && ! (bool) value)
    {
        for (auto level : { ParamData::hardwareInLevelL, ParamData::hardwareInLevelR,
                            ParamData::hardwareOutLevelL, ParamData::hardwareOutLevelR })
            settingMailboxes[level]->setValue (-100.0);

        settingMailboxes[ParamData::connectedDeviceInfo]->setValue (juce::String());
    }

    // Only a bus count that differs from the stored one triggers the following steps, all before
    // the base class stores the new value: renaming, telling the host its parameter info changed,
    // disconnecting and releasing the link.
    if (id == ParamData::processorBusCount && value != getNonAutomatableParamValue (id))
    {
        applyParameterNames ((int) value);
        pluginInstance.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withParameterInfoChanged (true));
        pluginInstance.disconnect();

        // Before anyone hears of the new layout, so that a window following
        // it finds the channels already unlinked and writes nothing.
        releaseChannelLinkInMono ((int) value);
    }

    juce::ZrParamsManager::setNonAutomatableParamValue (source, id, std::move (value));
}

void TesselParamsManager::releaseChannelLinkInMono (int busCount)
{
    // Only a bus count of 2 keeps the link; nothing happens when the link is already off.
    if (busCount == 2 || juce::roundToInt (getParamValue (ParamData::channelLinked)) == 0)
        return;

    // A mono instance drives one hardware channel, so there is nothing to
    // link. The host hears the release in a gesture, as any change (inside
    // its own restore it hears none). Nobody asked for it, so it marks no
    // preset modified and joins the current undo step.
    const auto wasBulkLoading = bulkLoading.exchange (1);
    undoManager.changeInCurrentStep (ParamData::channelLinked, [this] { applyValueAsGesture (ParamData::channelLinked, 0.0f); });
    bulkLoading.exchange (wasBulkLoading);
}

void TesselParamsManager::applyParameterNames (int busCount)
{
    // A bus count of 1 takes the mono names; any other count, 0 included, takes the stereo names.
    // Both tables are indexed by id.
    const auto* names = busCount == 1 ? ParamData::paramNameMono : ParamData::paramName;

    for (int id = 0; id < hostParameters.size(); ++id)
        hostParameters[id]->setName (names[id]);
}

bool TesselParamsManager::commandListenerCallback (juce::ZrCommand* command)
{
    if (command == nullptr)
        return false;

    // A channel-configuration change only renames the parameters from the stored bus count and
    // returns false, reporting it as unhandled. Every other command goes to the snapshot commands.
    if (command->id == Ids::zrTessel::channelConfigChanged)
    {
        applyParameterNames ((int) getNonAutomatableParamValue (ParamData::processorBusCount));
        return false;
    }

    return snapshotCommands.handle (command->id);
}
