/*
 * Seeds the preset folder from the embedded bank. Each entry's parent path and name must lead to a
 * file below that folder, and the entry is written there as a value-tree stream only when nothing
 * exists at that path. Failed writes remove their partial file, and seed returns the count of
 * files written.
 */
#include "PresetBank.h"

#include "PresetBankData.h"
#include "PresetManager.h"

namespace
{
// One folder or file name: not empty, no separator, not "." or "..".
bool isPlainName (const juce::String& name)
{
    // Any name containing ".." is refused, so "a..b" fails as well as "..".
    return name.isNotEmpty() && name != "." && ! name.contains ("..") && ! name.containsAnyOf ("/\\");
}

juce::File folderBelow (const juce::File& presetFolder, const juce::String& path)
{
    // Absolute paths and paths starting with '~' are refused before splitting. An empty path also
    // yields an empty file, which callers treat as a rejection.
    if (path.isEmpty() || juce::File::isAbsolutePath (path) || path.startsWithChar ('~'))
        return {};

    auto folder = presetFolder;

    // The path is split on "/" only; a backslash inside a part fails isPlainName. For example,
    // "Artist/Bass" leads to presetFolder/Artist/Bass.
    for (const auto& part : juce::StringArray::fromTokens (path, "/", {}))
    {
        if (! isPlainName (part))
            return {};

        folder = folder.getChildFile (part);
    }

    return folder;
}

bool writeExactly (const juce::File& target, const juce::MemoryBlock& bytes)
{
    // Missing parent folders are created; a folder that already exists counts as success.
    if (! target.getParentDirectory().createDirectory())
        return false;

    bool written = false;
    {
        juce::FileOutputStream out (target, 32768);
        // The stream status is checked again after flushing, so a failure reported only at flush
        // also counts as unwritten. The stream closes at the end of the block, before any
        // deleteFile.
        written = out.openedOk() && out.write (bytes.getData(), bytes.getSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }

    // A half-written preset would never be replaced; leave nothing behind.
    if (! written)
        target.deleteFile();

    return written;
}
} // namespace

namespace TesselPresetBank
{
juce::ValueTree read()
{
    return juce::ValueTree::readFromData (TesselPresetBankData::data, (size_t) TesselPresetBankData::size);
}

juce::File getTargetFile (const juce::File& presetFolder, const juce::ValueTree& entry)
{
    const auto name = entry[presetName].toString();
    const auto folder = folderBelow (presetFolder, entry[parentPath].toString());

    if (folder == juce::File() || ! isPlainName (name))
        return {};

    const auto target = folder.getChildFile (name + TesselPresetManager::fileExtension);
    // A final check on the joined path: the file must still lie below the preset folder.
    return target.isAChildOf (presetFolder) ? target : juce::File();
}

int seed (const juce::File& presetFolder, const juce::ValueTree& bank)
{
    if (! bank.hasType (bankType))
        return 0;

    int written = 0;

    for (const auto& entry : bank)
    {
        const auto target = getTargetFile (presetFolder, entry);

        // Never overwrite: not a user's file, and not a folder of that name.
        if (target == juce::File() || target.exists())
            continue;

        juce::MemoryOutputStream stream;
        // The whole entry, including its path and name properties, becomes the file's contents.
        entry.writeToStream (stream);

        if (writeExactly (target, stream.getMemoryBlock()))
            ++written;
    }

    return written;
}
} // namespace TesselPresetBank
