/// What the librarians do to preset files and folders on disk: rename, move and delete presets
/// with their previews, make, rename and remove folders. Each operation changes nothing it does not
/// name and says what went wrong in words for the user. Message thread.
#pragma once

#include "library/PresetPath.h"

#include <optional>

namespace Kivo {
class PresetPreviews;
}

namespace Kivo::Librarian {

/// Empty when the operation succeeded, else the text for the user.
using FileError = std::optional<juce::String>;

/// Whether the folder holds a preset file, in any letter case of the extension, at any depth.
bool holdsPresetFiles(const juce::File& folder);
/// How many preset files the folder holds, counted as `holdsPresetFiles` looks for them.
int countPresetFiles(const juce::File& folder);

/// Moves the preset file of `from` to that of `to`; bookmark and history ids are resolved to
/// their presets first. Refuses a target that exists and is not the source's own file.
FileError movePresetFile(const PresetPath& from, const PresetPath& to);

/// Deletes the preset file of the id (resolved), then its preview. A file that is gone already
/// counts as deleted; a file that stays keeps its preview.
FileError deletePresetFile(const PresetPath& preset, PresetPreviews* previews);

/// Deletes the preset files directly in the folder of a folder id, each preview after its preset.
/// Goes on past a failure; the error names the files that stayed.
FileError deleteFolderPresetFiles(const juce::String& folderId, PresetPreviews* previews);

/// Removes the folder of a "dir/" id when nothing is left in it; never anything inside it.
FileError removeEmptyFolder(const juce::String& folderId);

/// Makes the directory of a new "dir/" id inside the content's preset folder.
FileError createContentFolder(const juce::String& folderId);

/// Renames the directory of a "dir/" id; other kinds have none.
FileError renameContentFolder(const juce::String& from, const juce::String& to);

} // namespace Kivo::Librarian
