/*
 * Counts, moves and deletes preset files and their folders on disk. Paths and ids are first turned
 * into files; an empty juce::File stands for a place outside the preset folders, and nothing on
 * disk is touched for it. An empty FileError means success or nothing to do, otherwise it holds
 * the message. To remove a whole folder, deleteFolderPresetFiles has to run before
 * removeEmptyFolder, which refuses a folder that still holds anything.
 */
#include "ui/parts/librarymodel/LibraryFiles.h"

#include "library/previews/PresetPreviews.h"

namespace Kivo::Librarian {
namespace {

bool isPresetFile(const juce::File& file) {
    return file.getFileExtension().equalsIgnoreCase(PresetNames::extension);
}

juce::String quoted(const juce::File& file) {
    return "\"" + file.getFullPathName() + "\"";
}

// The extension is tested here without regard to case, not by the search pattern. The list is
// complete before it is returned, so a caller can delete the files while going through it.
juce::Array<juce::File> presetFilesIn(const juce::File& folder, bool recursive) {
    juce::Array<juce::File> found;
    for (const auto& entry :
         juce::RangedDirectoryIterator(folder, recursive, "*", juce::File::findFiles))
        if (isPresetFile(entry.getFile()))
            found.add(entry.getFile());
    return found;
}

} // namespace

bool holdsPresetFiles(const juce::File& folder) {
    return countPresetFiles(folder) > 0;
}

// Presets in subfolders count too; a folder that does not exist gives 0.
int countPresetFiles(const juce::File& folder) {
    return folder.isDirectory() ? presetFilesIn(folder, true).size() : 0;
}

FileError movePresetFile(const PresetPath& from, const PresetPath& to) {
    const auto source = PresetPath::getPresetFile(from.path);
    const auto target = PresetPath::getPresetFile(to.path);
    if (source == juce::File() || target == juce::File())
        return juce::String("The preset lies outside the preset folders.");
    if (!source.existsAsFile())
        return "The preset " + quoted(source) + " is no longer there.";
    // moveFileTo would replace an existing target, so this check keeps another preset from being
    // overwritten. A target equal to the source passes: where JUCE compares paths without case,
    // "pad" can thus become "Pad".
    if (target.exists() && target != source)
        return "A preset named \"" + target.getFileNameWithoutExtension() +
               "\" exists already in that folder.";
    // Succeeds when the folder exists already, and otherwise makes missing parents as well.
    if (!target.getParentDirectory().createDirectory())
        return "The folder " + quoted(target.getParentDirectory()) + " can not be made.";
    if (!source.moveFileTo(target))
        return "The preset " + quoted(source) + " can not be renamed.";
    return std::nullopt;
}

FileError deletePresetFile(const PresetPath& preset, PresetPreviews* previews) {
    // A row of a list is resolved to the preset it stands for, so the file and the preview removed
    // belong together.
    const auto own = PresetPath::resolveListEntry(preset);
    const auto file = PresetPath::getPresetFile(own.path);
    if (file == juce::File())
        return juce::String("The preset lies outside the preset folders.");
    // A file that is already gone is no error, and its preview is still removed. One that cannot
    // be deleted keeps its preview.
    if (file.exists() && !file.deleteFile())
        return "The preset " + quoted(file) + " can not be deleted.";
    if (previews != nullptr)
        previews->deletePreview(own);
    return std::nullopt;
}

FileError deleteFolderPresetFiles(const juce::String& folderId, PresetPreviews* previews) {
    const auto folder = PresetPath::toFolder(folderId);
    if (folder == juce::File())
        return juce::String("The folder lies outside the preset folders.");
    juce::StringArray stayed;
    // Subfolders are left alone. A failure does not end the loop; the names that stayed are
    // gathered into one message.
    for (const auto& file : presetFilesIn(folder, false)) {
        if (!file.deleteFile()) {
            stayed.add(file.getFileName());
            continue;
        }
        if (previews != nullptr)
            previews->deletePreview(PresetPath(
                folderId + "/" + PresetPath::catalogueName(file.getFileNameWithoutExtension())));
    }
    if (stayed.isEmpty())
        return std::nullopt;
    return "These presets can not be deleted:\n" + stayed.joinIntoString("\n");
}

FileError removeEmptyFolder(const juce::String& folderId) {
    if (!folderId.startsWith(PresetKind::content))
        return std::nullopt;
    const auto folder = PresetPath::toFolder(folderId);
    if (folder == juce::File() || !folder.isDirectory())
        return std::nullopt;
    // A default-constructed iterator marks the end, so being unequal to it means that at least one
    // file or subfolder was found.
    if (juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFilesAndDirectories) !=
        juce::RangedDirectoryIterator())
        return "The folder " + quoted(folder) + " still holds other files, so it stays.";
    if (!folder.deleteFile())
        return "The folder " + quoted(folder) + " can not be removed.";
    return std::nullopt;
}

FileError createContentFolder(const juce::String& folderId) {
    const auto folder = PresetPath::toFolder(folderId);
    if (folder == juce::File() || !folderId.startsWith(PresetKind::content))
        return juce::String("That folder lies outside the preset folders.");
    // A plain file of that name blocks the new folder too.
    if (folder.exists())
        return "A folder named \"" + folder.getFileName() + "\" exists already.";
    if (!folder.createDirectory())
        return "The folder " + quoted(folder) + " can not be made.";
    return std::nullopt;
}

FileError renameContentFolder(const juce::String& from, const juce::String& to) {
    // For other kinds of folder nothing is moved on disk, and that counts as success.
    if (!from.startsWith(PresetKind::content))
        return std::nullopt;
    const auto source = PresetPath::toFolder(from);
    const auto target = PresetPath::toFolder(to);
    if (source == juce::File() || target == juce::File())
        return juce::String("That folder lies outside the preset folders.");
    // The same guard as in movePresetFile, against moveFileTo replacing what is there.
    if (target.exists() && target != source)
        return "A folder named \"" + target.getFileName() + "\" exists already.";
    if (!source.moveFileTo(target))
        return "The folder " + quoted(source) + " can not be renamed.";
    return std::nullopt;
}

} // namespace Kivo::Librarian
