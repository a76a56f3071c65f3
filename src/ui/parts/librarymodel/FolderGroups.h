/// The folder list of the librarian: the catalogue's folders in the groups "User", "Favorites",
/// "Folders" and "Expansions", filtered by the "/" tokens of the search text, and the grid entries
/// made from them, with group headers and the "All Presets" item. Message thread, as the catalogue
/// is.
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Kivo {
class PresetNameCache;
}

namespace Kivo::Librarian {

enum class FolderGroup : int { user = 0, favorites = 1, folders = 2, expansions = 3 };
inline constexpr std::array<const char*, 4> folderGroupNames{"User", "Favorites", "Folders",
                                                             "Expansions"};
inline juce::String getGroupName(FolderGroup group) {
    return folderGroupNames[static_cast<size_t>(group)];
}

/// One listed folder.
struct FolderEntry {
    juce::String id;   ///< with its kind prefix
    uint64_t hash = 0; ///< XXH64 of the id's UTF-8, by which the view state keeps a selection
    int count = 0;     ///< presets in the folder, entries of a list
    FolderGroup group = FolderGroup::user;

    /// The hash follows the id, so it takes no part.
    bool operator==(const FolderEntry& other) const {
        return id == other.id && count == other.count && group == other.group;
    }
};

uint64_t hashOfId(const juce::String& id);

/// The name a folder is shown and filtered by: the catalogue's name of a content folder, else the
/// id without its prefix; without a leading "XP ".
juce::String getFolderDisplayName(const juce::String& id);

/// The catalogue's folders in group order, each group sorted naturally by name, keeping only those
/// whose names match every "/" token of the search text.
std::vector<FolderEntry> buildFolderGroups(const PresetNameCache& cache,
                                           const juce::String& searchText);

/// The first entry with that id, or -1.
int findFolder(const std::vector<FolderEntry>& entries, const juce::String& id);

/// One item of the folder grid.
struct GridEntry {
    enum Kind : int { header = 0, folder = 1 };

    juce::String id;    ///< folder id; empty for a header
    juce::String label; ///< a header's group name
    Kind kind = header;
    int count = 0;
    int folderIndex =
        -1;             ///< a folder's index into the entries (-1: "All Presets"); a header's group
    bool shown = true;  ///< its group is expanded
    bool tiled = false; ///< its group shows tiles

    bool isFolder() const { return kind == folder; }
};

inline constexpr char allPresetsId[] = "all/All Presets";

/// "All Presets", then each group's header before its first folder; the "Folders" header always,
/// in its place.
std::vector<GridEntry> buildGridEntries(const std::vector<FolderEntry>& folders,
                                        uint8_t expandedMask, uint8_t tilesMask);

/// The folder entries that Ctrl+A selects: no list, no history.
bool isSelectableByAll(const GridEntry& entry);

/// "dir/New folder", or with " (2)", " (3)" ... when taken.
juce::String makeUniqueFolderId(const std::vector<FolderEntry>& folders, const juce::String& base);

/// Writes up to max - 1 hashes of the selected entries and zeroes the rest, so the list ends in 0.
void storeFolderSelection(const std::vector<FolderEntry>& entries, const std::vector<int>& selected,
                          uint64_t* hashes, int max);
/// The entries of the stored hashes, up to the first 0; hashes that name no entry are skipped.
std::vector<int> findStoredFolders(const std::vector<FolderEntry>& entries, const uint64_t* hashes,
                                   int max);

} // namespace Kivo::Librarian
