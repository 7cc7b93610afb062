#pragma once

#include "PresetDialogs.h"

class TesselPluginInstance;

// Preset files: the preset folder and its listing for the preset menu,
// loading a file, and the save and load actions behind the file choosers.
// A preset file holds the saved state stream; a file written from the
// built-in bank holds one snapshot and two settings. Message thread only.
class TesselPresetManager
{
public:
    static constexpr const char* fileExtension = ".zrrp";
    static constexpr const char* filePattern = "*.zrrp";

    explicit TesselPresetManager (TesselPluginInstance& instance);
    ~TesselPresetManager();

    // "Audio/Presets/Zorvane/ZR Tessel" below the user's application data.
    static juce::File getDefaultPresetFolder();

    const juce::File& getPresetFolder() const noexcept { return presetFolder; }
    void setPresetFolder (const juce::File& folder) { presetFolder = folder; }

    // Appends the preset files below folder, depth first: each sub-folder's
    // files (sorted by path, ignoring case) before the folder's own files.
    static void addPresetFilesFromDirectory (const juce::File& folder, juce::Array<juce::File>& results);

    // Loads a preset file into the hub. A missing, unreadable or empty file is
    // ignored; a file of another kind shows an alert and changes nothing.
    void loadPresetFromFile (const juce::File& file);

    // The actions of the "Save preset" and "Load preset" choosers; a file
    // with an empty path means the user cancelled.
    void saveChosenFile (const juce::File& chosen);
    void loadChosenFile (const juce::File& chosen);

    // Open the choosers (from the command fallback).
    void openSaveChooser();
    void openLoadChooser();

    void setDialogs (std::unique_ptr<TesselPresetDialogs> newDialogs);

private:
    bool writeState (const juce::File& target, juce::String& reason);
    void saveTo (const juce::File& target, const juce::String& presetName);
    void showSaveFailure (const juce::String& reason);

    TesselPluginInstance& instance;
    juce::File presetFolder;
    std::unique_ptr<TesselPresetDialogs> dialogs;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TesselPresetManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselPresetManager)
};
