#include "UndoManager.h"

#include "ParamsManager.h"

TesselUndoManager::TesselUndoManager (TesselParamsManager& hubIn, int minimumIntervalMs, int maximumEntriesIn)
    : hub (hubIn),
      minimumInterval ((juce::uint32) juce::jmax (0, minimumIntervalMs)),
      maximumEntries (juce::jmax (1, maximumEntriesIn)),
      clock ([] { return juce::Time::getMillisecondCounter(); }),
      entries (1)
{
    entries.front().fill (0.0f);
    lastGestureTime = clock();
}

void TesselUndoManager::setClock (Clock newClock)
{
    clock = std::move (newClock);
    lastGestureTime = clock();
}

void TesselUndoManager::startAfresh()
{
    UndoSnapshot current;

    for (int id = 0; id < ParamData::numParams; ++id)
        current[(size_t) id] = hub.getParamValue (id);

    entries.assign (1, current);
    index = 0;
    lastGestureTime = clock();
    publish();
}

void TesselUndoManager::setInitialValue (int id, float value)
{
    if (ParamData::isValidParamId (id))
        entries.front()[(size_t) id] = value;
}

void TesselUndoManager::paramValueChanged (int id, float value)
{
    if (ParamData::isValidParamId (id))
        entries[(size_t) index][(size_t) id] = value;
}

void TesselUndoManager::paramGestureChanged (int id, bool starting)
{
    if (applying || id == quietId)
        return;

    // Unsigned difference, so the 32-bit counter may wrap.
    const auto now = clock();

    if (openGestures == 0 && now - lastGestureTime > minimumInterval)
        openEntry();

    lastGestureTime = now;
    openGestures += starting ? 1 : -1;
    publish();
}

void TesselUndoManager::openEntry()
{
    // A new step drops whatever could still be redone.
    entries.resize ((size_t) index + 1);

    const auto countBefore = (int) entries.size();
    entries.push_back (entries[(size_t) index]);
    ++index;

    if (countBefore >= maximumEntries)
    {
        entries.erase (entries.begin());
        --index;
    }
}

bool TesselUndoManager::undo()
{
    if (! canUndo())
        return false;

    --index;
    applyEntry (entries[(size_t) index]);
    return true;
}

bool TesselUndoManager::redo()
{
    if (! canRedo())
        return false;

    ++index;
    applyEntry (entries[(size_t) index]);
    return true;
}

void TesselUndoManager::applyEntry (const UndoSnapshot& stored)
{
    // The hub's changes write back into the entry being applied; work on a copy.
    const auto entry = stored;
    applying = true;

    // The snapshot goes first, so that the other values land in the entry's
    // own snapshot row rather than overwriting the row that was selected.
    // Its re-application is not wanted: the values follow right here, and a
    // later re-application would open a new step and drop the redo entries.
    if (entry[ParamData::snapshot] != hub.getParamValue (ParamData::snapshot))
    {
        hub.applyValueAsGesture (ParamData::snapshot, entry[ParamData::snapshot]);
        hub.cancelSnapshotReapplication();
    }

    const auto row = hub.getCurrentSnapshot();
    const auto& store = hub.getSnapshotStore();

    for (int id = 0; id < ParamData::numParams; ++id)
    {
        if (id == ParamData::snapshot)
            continue;

        const auto value = entry[(size_t) id];

        if (value != hub.getParamValue (id) || value != store.at (row, id))
            hub.applyValueAsGesture (id, value);
    }

    applying = false;
    publish();
}

void TesselUndoManager::publish()
{
    hub.setNonAutomatableParamValue (nullptr, ParamData::canUndo, canUndo());
    hub.setNonAutomatableParamValue (nullptr, ParamData::canRedo, canRedo());
}
