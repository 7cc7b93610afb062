/*
 * Loads and saves preset files for the plug-in instance. A load checks the file's size and the
 * tree's type, restores the hub's state with the bridges paused, and names the preset after the
 * file. A save writes the instance state to a hidden temporary beside the target, swaps it in, and
 * sets the preset name only on success. Chooser and dialog callbacks hold a weak reference, so an
 * answer arriving after the manager is gone does nothing. Folder listings go depth-first, each
 * level sorted by path ignoring case.
 */
#include "PresetManager.h"

#include "Main.h"
#include "StateTreeReader.h"

#include <filesystem>
#include <set>

namespace
{
// The root type a preset file's tree must have to be loaded.
const juce::Identifier presetType { "ZR_TESSEL_1_0_0_BUILD" };

// A preset is a few dozen kilobytes; anything far bigger is not one, and
// is not read into memory.
constexpr juce::int64 maximumPresetSize = 16 * 1024 * 1024;

void sortByPathIgnoringCase (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}

// Folders already listed, by their real path, so that a link back to a
// parent folder cannot make the listing run forever.
void addPresetFiles (const juce::File& folder, juce::Array<juce::File>& results, std::set<std::string>& visited)
{
    std::error_code error;
    // canonical resolves links, so two paths to one folder share a key. A folder that cannot be
    // resolved is skipped, along with everything below it.
    const auto real = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);

    if (error || ! visited.insert (real.string()).second)
        return;

    // Subfolders are listed before this folder's own files.
    auto folders = folder.findChildFiles (juce::File::findDirectories, false, "*");
    sortByPathIgnoringCase (folders);

    for (const auto& sub : folders)
        addPresetFiles (sub, results, visited);

    auto files = folder.findChildFiles (juce::File::findFiles, false, TesselPresetManager::filePattern);
    sortByPathIgnoringCase (files);
    results.addArray (files);
}
} // namespace

TesselPresetManager::TesselPresetManager (TesselPluginInstance& instanceIn)
    : instance (instanceIn),
      presetFolder (getDefaultPresetFolder()),
      dialogs (std::make_unique<TesselPresetDialogs>())
{
}

TesselPresetManager::~TesselPresetManager() = default;

juce::File TesselPresetManager::getDefaultPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Audio/Presets/Zorvane/ZR Tessel");
}

void TesselPresetManager::setDialogs (std::unique_ptr<TesselPresetDialogs> newDialogs)
{
    // A null replacement is ignored, so dialogs never becomes null.
    if (newDialogs != nullptr)
        dialogs = std::move (newDialogs);
}

void TesselPresetManager::addPresetFilesFromDirectory (const juce::File& folder, juce::Array<juce::File>& results)
{
    std::set<std::string> visited;
    addPresetFiles (folder, results, visited);
}

void TesselPresetManager::loadPresetFromFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    const auto expectedSize = file.getSize();

    // The size is taken before reading and compared after it. A file that changes size in between
    // is dropped, as is any file over 16 MiB.
    if (expectedSize > maximumPresetSize)
        return;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() != expectedSize)
        return;

    const auto tree = TesselStateTreeReader::read (bytes.getData(), bytes.getSize());

    // An unreadable tree is ignored silently; only a readable tree of the wrong type gets a
    // warning.
    if (! tree.isValid())
        return;

    if (! tree.hasType (presetType))
    {
        dialogs->showWarning ("The preset file could not be opened.",
                              "It could be corrupt, from another Zorvane plug-in, or it was written by an "
                              "incompatible version of this plug-in.");
        return;
    }

    // The restore and the name change run between pauseBridges and releaseBridges. The name is the
    // file name without its extension, so a file "Bass Lift" with the preset extension gives "Bass
    // Lift".
    instance.pauseBridges();
    instance.paramsManager.restoreState (tree, true);
    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset,
                                                        file.getFileNameWithoutExtension());
    instance.releaseBridges();
}

void TesselPresetManager::loadChosenFile (const juce::File& chosen)
{
    if (chosen.getFullPathName().isNotEmpty())
        loadPresetFromFile (chosen);
}

void TesselPresetManager::saveChosenFile (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    const auto presetName = chosen.getFileNameWithoutExtension();

    if (presetName.isEmpty())
    {
        showSaveFailure ("The preset needs a name.");
        return;
    }

    // Any typed extension is replaced, so "Lead.txt" is saved as "Lead" with the preset extension.
    const auto target = chosen.withFileExtension (fileExtension);

    // The chooser asked about the file the user typed; a different file that
    // the new extension points at has not been confirmed yet.
    if (target != chosen && target.exists())
    {
        // If the manager is destroyed before the answer arrives, the save is dropped.
        dialogs->askToReplace (target, [weak = juce::WeakReference<TesselPresetManager> (this), target, presetName] (bool replace) {
            if (replace && weak != nullptr)
                weak->saveTo (target, presetName);
        });
        return;
    }

    saveTo (target, presetName);
}

void TesselPresetManager::saveTo (const juce::File& target, const juce::String& presetName)
{
    juce::String reason;

    if (! writeState (target, reason))
    {
        showSaveFailure (reason);
        return;
    }

    // The name is set only after a successful write, and without a "*", since the file now matches
    // the state.
    instance.paramsManager.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset, presetName);
}

bool TesselPresetManager::writeState (const juce::File& target, juce::String& reason)
{
    // A folder at the target path fails at once with its own message instead of a write error.
    if (target.isDirectory())
    {
        reason = "\"" + target.getFullPathName() + "\" is a folder.";
        return false;
    }

    juce::MemoryBlock state;
    instance.getStateInformation (state);

    if (state.isEmpty())
    {
        reason = "There was no state to write.";
        return false;
    }

    // Written beside the target first, so a failed write leaves the old file.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
        {
            reason = out.getStatus().getErrorMessage();
            return false;
        }

        // Errors from write and flush are both caught through the stream status checked below.
        out.write (state.getData(), state.getSize());
        out.flush();

        if (out.getStatus().failed())
        {
            reason = out.getStatus().getErrorMessage();
            return false;
        }
    }

    // Only this step touches the target. On any earlier return, the TemporaryFile destructor
    // deletes the temporary file.
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        reason = "\"" + target.getFullPathName() + "\" could not be replaced.";
        return false;
    }

    return true;
}

void TesselPresetManager::showSaveFailure (const juce::String& reason)
{
    dialogs->showWarning ("The preset file could not be saved.", reason);
}

void TesselPresetManager::openSaveChooser()
{
    // Saving starts in the preset folder, while loading below starts on the desktop.
    dialogs->chooseFile (TesselPresetDialogs::ChooserMode::save, "Save preset...", presetFolder, filePattern,
                         [weak = juce::WeakReference<TesselPresetManager> (this)] (const juce::File& chosen) {
                             if (weak != nullptr)
                                 weak->saveChosenFile (chosen);
                         });
}

void TesselPresetManager::openLoadChooser()
{
    dialogs->chooseFile (TesselPresetDialogs::ChooserMode::load, "Load preset...",
                         juce::File::getSpecialLocation (juce::File::userDesktopDirectory), filePattern,
                         [weak = juce::WeakReference<TesselPresetManager> (this)] (const juce::File& chosen) {
                             if (weak != nullptr)
                                 weak->loadChosenFile (chosen);
                         });
}
