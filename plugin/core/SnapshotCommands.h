#pragma once

#include <TesselModules.h>

class TesselParamsManager;
class TesselPluginInstance;
class TesselUndoManager;

// The commands that change the host parameters as a whole: copy, paste, paste
// to all snapshots, reset, undo and redo. Every value goes through the hub
// with no source, as a change gesture, so the host, the window, the undo
// history and the hardware link follow as for any other change.
class TesselSnapshotCommands
{
public:
    TesselSnapshotCommands (TesselParamsManager& hub, TesselPluginInstance& instance, TesselUndoManager& undoManager);

    // Carries out the command if it is one of these; returns true when it is
    // consumed (paste to all is passed on, as is every other command).
    bool handle (const juce::Identifier& command);

    void copy();
    void paste();
    void pasteToAll();
    void resetPreset();

private:
    TesselParamsManager& hub;
    TesselPluginInstance& instance;
    TesselUndoManager& undoManager;
};
