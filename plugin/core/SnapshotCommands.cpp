/*
 * Carries out the snapshot commands against the hub. Each bulk command walks every host parameter
 * id except the snapshot selector and applies a value as a gesture, while a bridge pause holds
 * back the hardware link until the walk ends. Copy fills the store's clipboard from the hub's
 * current values and marks it valid. Paste and paste to all read a local copy of that clipboard,
 * and paste to all also writes each value into every snapshot row before applying it. Undo and
 * redo defer to the undo manager.
 */
#include "SnapshotCommands.h"

#include "CommandIds.h"
#include "Main.h"
#include "UndoManager.h"

namespace
{
// Keeps the hardware link quiet while many values are applied, then has it
// send every field the change left pending in its next answer.
struct ScopedBridgePause
{
    explicit ScopedBridgePause (TesselPluginInstance& i) : instance (i) { instance.pauseBridges(); }
    ~ScopedBridgePause() { instance.releaseBridges(); }
    TesselPluginInstance& instance;
};

struct ScopedFlag
{
    // Sets the flag to 1 for the object's lifetime and to 0 when it ends, whatever the flag held
    // before it was raised.
    explicit ScopedFlag (std::atomic<juce::uint8>& f) : flag (f) { flag.exchange (1); }
    ~ScopedFlag() { flag.exchange (0); }
    std::atomic<juce::uint8>& flag;
};
} // namespace

TesselSnapshotCommands::TesselSnapshotCommands (TesselParamsManager& hubIn, TesselPluginInstance& instanceIn,
                                                TesselUndoManager& undoManagerIn)
    : hub (hubIn), instance (instanceIn), undoManager (undoManagerIn)
{
}

bool TesselSnapshotCommands::handle (const juce::Identifier& command)
{
    namespace ids = Ids::zrTessel;

    if (command == ids::resetPreset)
    {
        resetPreset();
        return true;
    }
    if (command == ids::copy)
    {
        copy();
        return true;
    }
    if (command == ids::paste)
    {
        paste();
        return true;
    }
    if (command == ids::pasteToAll)
    {
        pasteToAll();
        return false;
    }
    if (command == ids::undo || command == ids::redo)
    {
        // Both channels are applied again only when the manager reports that it moved through its
        // history; with nothing to undo or redo, the command is still consumed.
        if (command == ids::undo ? undoManager.undo() : undoManager.redo())
            instance.bothChannelsApplied();

        return true;
    }

    return false;
}

void TesselSnapshotCommands::resetPreset()
{
    {
        ScopedBridgePause pause (instance);

        {
            // Not marked as modified: the result is the "Default" preset.
            ScopedFlag loading (hub.bulkLoading);

            // The snapshot selector is left out, so the reset does not change which row is
            // selected.
            for (int id = 0; id < ParamData::numParams; ++id)
                if (id != ParamData::snapshot)
                    hub.applyValueAsGesture (id, ParamData::paramDefault[id]);
        }

        hub.setNonAutomatableParamValue (nullptr, ParamData::selectedChannel, 0);
        hub.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset, "Default");
    }
}

void TesselSnapshotCommands::copy()
{
    auto& store = hub.getSnapshotStore();

    // Every id is captured, the snapshot selector included, although paste leaves that entry
    // unused.
    for (int id = 0; id < ParamData::numParams; ++id)
        store.clipboard[(size_t) id] = hub.getParamValue (id);

    store.clipboardValid = true;
    hub.setNonAutomatableParamValue (nullptr, ParamData::canPaste, true);
}

void TesselSnapshotCommands::paste()
{
    const auto& store = hub.getSnapshotStore();

    if (! store.clipboardValid)
        return;

    // The hub may run listeners that copy again; apply from a copy.
    const auto clipboard = store.clipboard;
    ScopedBridgePause pause (instance);

    for (int id = 0; id < ParamData::numParams; ++id)
        if (id != ParamData::snapshot)
            hub.applyValueAsGesture (id, clipboard[(size_t) id]);
}

void TesselSnapshotCommands::pasteToAll()
{
    auto& store = hub.getSnapshotStore();

    if (! store.clipboardValid)
        return;

    const auto clipboard = store.clipboard;
    ScopedBridgePause pause (instance);

    for (int id = 0; id < ParamData::numParams; ++id)
    {
        if (id == ParamData::snapshot)
            continue;

        const auto value = clipboard[(size_t) id];

        // Every row first, so that whatever listens to this value already
        // finds it in all snapshots.
        hub.beginParamGesture (nullptr, id);

        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
            store.at (row, id) = value;

        hub.setParamValue (nullptr, id, value);
        hub.endParamGesture (nullptr, id);
    }
}
