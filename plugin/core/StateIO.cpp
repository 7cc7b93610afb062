// The host's project state: all 32 snapshots and the saved settings, written
// as a tree in the framework's binary format. The same bytes make a preset
// file, and one reader serves both.
#include "Main.h"
#include "SettingRanges.h"
#include "StateTreeReader.h"

#include <cfloat>
#include <optional>

namespace
{
const juce::Identifier rootType { "ZR_TESSEL_1_0_0_BUILD" };
const juce::Identifier snapshotType { "SNAPSHOT" };
const juce::Identifier settingsType { "SETTINGS" };
const juce::Identifier paramType { "PARAM" };
const juce::Identifier settingType { "NA_PARAM" };
const juce::Identifier snapNoProperty { "SNAP_NO" };
const juce::Identifier nameProperty { "NAME" };
const juce::Identifier paramIdProperty { "PARAM_ID" };
const juce::Identifier valueProperty { "VALUE" };

using SettingMask = juce::uint64;
static_assert (ParamData::numNotAutomatableParams <= 64, "one bit per setting");

constexpr SettingMask maskOf (std::initializer_list<ParamData::NotAutomatableParamEnum> ids)
{
    SettingMask mask = 0;

    for (auto id : ids)
        mask |= SettingMask (1) << id;

    return mask;
}

// Settings that are not saved: the bus count, which the host layout
// decides, and what only lives while the window is used (levels, mouse,
// drags, audition, hint text, cursor).
constexpr SettingMask notSavedMask = maskOf ({
    ParamData::processorBusCount,
    ParamData::hardwareInLevelL,
    ParamData::hardwareInLevelR,
    ParamData::hardwareOutLevelL,
    ParamData::hardwareOutLevelR,
    ParamData::mouseOverEditor,
    ParamData::mouseOverFilter,
    ParamData::mouseDragFilter,
    ParamData::mouseOverChart,
    ParamData::mouseOverParam,
    ParamData::analyserSettingsWindowOpen,
    ParamData::filterAuditionLeft,
    ParamData::filterAuditionRight,
    ParamData::handleXDragHpfLeft,
    ParamData::handleXDragHpfRight,
    ParamData::handleXDragLpfLeft,
    ParamData::handleXDragLpfRight,
    ParamData::handleXYDragLoCutLeft,
    ParamData::handleXYDragLoCutRight,
    ParamData::handleXYDragLoBoostLeft,
    ParamData::handleXYDragLoBoostRight,
    ParamData::handleXYDragHiCutLeft,
    ParamData::handleXYDragHiCutRight,
    ParamData::handleXYQDragHiBoostLeft,
    ParamData::handleXYQDragHiBoostRight,
    ParamData::hintDescription,
    ParamData::automatableParamId,
    ParamData::nonAutomatableParamId,
    ParamData::chartCursorXYCoord,
});

// IS CONNECTED is saved for information only: the link decides it. CAN
// UNDO, CAN REDO and CAN PASTE describe this session's history and
// clipboard, which a state does not carry, so they are never read back.
constexpr SettingMask notReadMask = notSavedMask | maskOf ({ ParamData::isConnected, ParamData::canUndo, ParamData::canRedo, ParamData::canPaste });

bool isBitSet (SettingMask mask, int id) { return ((mask >> id) & 1u) != 0; }

// A snapshot number from a saved value, truncated toward zero; nothing when
// it names no row.
std::optional<int> rowFromNumber (double number)
{
    if (! (number > -1.0 && number < (double) TesselSnapshotStore::numRows))
        return std::nullopt;

    return (int) number;
}

std::optional<int> rowFromVar (const juce::var& v)
{
    if (v.isInt() || v.isInt64() || v.isBool())
        return rowFromNumber ((double) (juce::int64) v);

    if (v.isDouble())
        return rowFromNumber ((double) v);

    if (v.isString())
        return rowFromNumber (v.toString().getDoubleValue());

    return std::nullopt;
}

// The hub keeps host parameter values as floats; a number they cannot
// hold is as damaged as NaN.
std::optional<float> paramValueFromVar (const juce::var& v)
{
    const auto number = (double) v;

    if (! (std::abs (number) <= (double) FLT_MAX))
        return std::nullopt;

    return (float) number;
}

int findParamId (const juce::String& name)
{
    if (name.isEmpty())
        return -1;

    for (const auto* names : { ParamData::paramName, ParamData::paramNameMono })
        for (int id = 0; id < ParamData::numParams; ++id)
            if (name == names[id])
                return id;

    return -1;
}

int findSettingId (const juce::String& name)
{
    for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
        if (name == ParamData::naParamName[id])
            return id;

    return -1;
}

// Every hub operation belongs to the message thread; a host that saves or
// restores from another thread waits until the message thread is idle.
template <typename Function>
void onMessageThread (Function&& function)
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();

    if (mm == nullptr || mm->isThisTheMessageThread())
    {
        function();
        return;
    }

    const juce::MessageManagerLock lock;
    function();
}
} // namespace

//==============================================================================
juce::ValueTree TesselParamsManager::createStateTree() const
{
    juce::ValueTree root (rootType);

    for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
    {
        juce::ValueTree snapshot (snapshotType);
        snapshot.setProperty (snapNoProperty, row, nullptr);

        for (int id = 0; id < ParamData::numParams; ++id)
        {
            juce::ValueTree param (paramType);
            param.setProperty (nameProperty, juce::String (ParamData::paramName[id]), nullptr);
            param.setProperty (paramIdProperty, id, nullptr);
            param.setProperty (valueProperty, (double) snapshotStore.at (row, id), nullptr);
            snapshot.appendChild (param, nullptr);
        }

        root.appendChild (snapshot, nullptr);
    }

    juce::ValueTree settings (settingsType);

    for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
    {
        if (isBitSet (notSavedMask, id))
            continue;

        juce::ValueTree setting (settingType);
        setting.setProperty (nameProperty, juce::String (ParamData::naParamName[id]), nullptr);
        setting.setProperty (paramIdProperty, id, nullptr);
        setting.setProperty (valueProperty, getNonAutomatableParamValue (id), nullptr);
        settings.appendChild (setting, nullptr);
    }

    root.appendChild (settings, nullptr);
    return root;
}

void TesselParamsManager::getStateInformation (juce::MemoryBlock& destination)
{
    juce::ValueTree root;

    // A value the host set just before asking may still wait for the
    // poller's next look: it goes to the hub first, so the state holds it.
    onMessageThread ([&] {
        deliverHostChanges();
        root = createStateTree();
    });

    destination.reset();
    juce::MemoryOutputStream stream (destination, false);
    root.writeToStream (stream);
}

void TesselParamsManager::setStateInformation (const void* data, int size, bool fromPresetFile)
{
    if (size <= 0)
        return;

    restoreState (TesselStateTreeReader::read (data, (size_t) size), fromPresetFile);
}

void TesselParamsManager::restoreState (const juce::ValueTree& root, bool fromPresetFile)
{
    if (! root.hasType (rootType))
        return;

    onMessageThread ([&] {
        for (const auto& child : root)
        {
            if (child.hasType (snapshotType))
                readSnapshot (child);
            else if (child.hasType (settingsType))
                readSettings (child, fromPresetFile);
        }

        applySelectedSnapshot();
    });
}

void TesselParamsManager::readSnapshot (const juce::ValueTree& snapshot)
{
    const auto row = rowFromVar (snapshot[snapNoProperty]);

    if (! row.has_value())
        return;

    // Entries are matched by name; the position only picks the default of an
    // entry that has no value.
    for (int position = 0; position < snapshot.getNumChildren(); ++position)
    {
        const auto entry = snapshot.getChild (position);
        const auto id = findParamId (entry[nameProperty].toString());

        if (id < 0)
            continue;

        const auto* stored = entry.getPropertyPointer (valueProperty);
        const auto fallback = ParamData::isValidParamId (position) ? (double) ParamData::paramDefault[position] : 0.0;
        const auto value = stored != nullptr ? *stored : juce::var (fallback);

        const auto number = paramValueFromVar (value);

        // Column 20 holds the selection; a number that names no snapshot is damaged.
        if (! number.has_value() || (id == ParamData::snapshot && ! rowFromNumber (*number).has_value()))
            continue;

        snapshotStore.at (*row, id) = *number;
    }
}

void TesselParamsManager::readSettings (const juce::ValueTree& settings, bool fromPresetFile)
{
    // An instance bound to no unit, fresh or parked by a damaged identity,
    // takes a restored one; a bound instance keeps its unit.
    const auto serial = getNonAutomatableParamValue (ParamData::connectedDevSn);
    const auto parked = serial == juce::var (TesselSettingRanges::serialOfNoUnit);
    const auto bound = serial != juce::var ((juce::int64) 0) && ! parked;
    TesselSettingRanges::UnitIdentity savedUnit;

    for (const auto& entry : settings)
    {
        const auto id = findSettingId (entry[nameProperty].toString());

        if (id < 0 || isBitSet (notReadMask, id))
            continue;

        // The unit an instance already talks to is never replaced, and a
        // preset never chooses a unit or renames the current preset.
        if (id == ParamData::connectedDevSn || id == ParamData::connectedDevChannel)
            if (fromPresetFile || bound)
                continue;

        // Whether to connect, and what the unit is, belong to this slot's
        // hardware, not to someone else's preset.
        if (fromPresetFile && (id == ParamData::selectedPreset || id == ParamData::shouldBeConnected || id == ParamData::connectedDeviceInfo))
            continue;

        const auto* stored = entry.getPropertyPointer (valueProperty);
        const auto value = stored != nullptr ? *stored : getNonAutomatableParamValue (id);

        if (id == ParamData::connectedDevSn)
            savedUnit.serial = value;
        else if (id == ParamData::connectedDevChannel)
            savedUnit.channel = value;
        else if (const auto inRange = TesselSettingRanges::fromSaved (id, value))
            settingMailboxes[id]->setValue (*inRange);
    }

    // The unit's serial number and channel only mean something together.
    auto unit = TesselSettingRanges::unitIdentityFromSaved (savedUnit);

    // A parked instance takes an identity whole, as a fresh one does: a part
    // the state leaves out is the default, not what named no unit.
    if (parked && (unit.serial.has_value() || unit.channel.has_value()))
    {
        unit.serial = unit.serial.value_or (ParamData::getNotAutomatableDefault (ParamData::connectedDevSn));
        unit.channel = unit.channel.value_or (ParamData::getNotAutomatableDefault (ParamData::connectedDevChannel));
    }

    if (unit.serial.has_value())
        settingMailboxes[ParamData::connectedDevSn]->setValue (*unit.serial);

    if (unit.channel.has_value())
        settingMailboxes[ParamData::connectedDevChannel]->setValue (*unit.channel);

    // Its attempts ended until a unit was chosen: they start again for one
    // that names a unit. Nothing is attached to a parked instance to stop.
    if (parked && unit.serial.has_value() && *unit.serial != juce::var (TesselSettingRanges::serialOfNoUnit))
        pluginInstance.disconnect();
}

void TesselParamsManager::applySelectedSnapshot()
{
    restoring.exchange (1);

    const auto index = rowFromNumber ((double) snapshotStore.at (0, ParamData::snapshot));
    const auto rowToApply = [&] { return index.value_or (snapshotStore.currentSnapshot); };

    applyValueAsGesture (ParamData::snapshot, snapshotStore.at (rowToApply(), ParamData::snapshot));
    cancelSnapshotReapplication();

    applyValueAsGesture (ParamData::channelLinked, snapshotStore.at (rowToApply(), ParamData::channelLinked));

    for (int id = 0; id < ParamData::snapshot; ++id)
        applyValueAsGesture (id, snapshotStore.at (rowToApply(), id));

    // A state saved by a stereo instance may link the channels of a mono one.
    releaseChannelLinkInMono ((int) getNonAutomatableParamValue (ParamData::processorBusCount));

    pluginInstance.bothChannelsApplied();
    restoring.exchange (0);
}

//==============================================================================
void TesselPluginInstance::getStateInformation (juce::MemoryBlock& destination)
{
    paramsManager.getStateInformation (destination);
}

void TesselPluginInstance::setStateInformation (const void* data, int size)
{
    paramsManager.setStateInformation (data, size, false);
}

void TesselPluginInstance::getCurrentProgramStateInformation (juce::MemoryBlock& destination)
{
    getStateInformation (destination);
}

void TesselPluginInstance::setCurrentProgramStateInformation (const void* data, int size)
{
    setStateInformation (data, size);
}
