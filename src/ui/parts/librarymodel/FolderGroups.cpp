/*
 * Turns the catalogue's folder table into a filtered, sorted list of entries, and that list into
 * grid items with a header per group. buildFolderGroups comes first, as buildGridEntries relies on
 * its group order. The grid's folder indices, like the selected indices to be stored, are
 * positions in that list, so they hold only until it is built anew. A selection outlives a rebuild
 * as hashes of the folder ids, which are looked up again in the new list.
 */
#include "ui/parts/librarymodel/FolderGroups.h"

#include "base/codec/Hashes.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "library/catalogue/PresetNameCache.h"
#include "ui/parts/librarymodel/SearchText.h"

#include <algorithm>

namespace Kivo::Librarian {
namespace {

constexpr int prefixLength = PresetKind::prefixLength;

// The array's size counts its closing zero, hence the - 1. A name without the prefix comes back
// unchanged.
juce::String withoutExpansionPrefix(const juce::String& name) {
    return name.startsWith(PresetNames::expansionPrefix)
               ? name.substring(int(std::size(PresetNames::expansionPrefix)) - 1)
               : name;
}

bool isContentKind(const juce::String& id) {
    return id.startsWith(PresetKind::content);
}

// The order of the tests decides: a favourite expansion folder is listed with the favourites,
// while user folders, the history and the bookmark lists stay under "User" whatever the cache says
// of them.
FolderGroup groupOf(const PresetNameCache& cache, const juce::String& id) {
    if (id.startsWith(PresetKind::user) || id.startsWith(PresetKind::history) ||
        id.startsWith(PresetKind::bookmark))
        return FolderGroup::user;
    if (cache.isFavoriteFolder(id.substring(prefixLength)))
        return FolderGroup::favorites;
    return cache.isExpansionFolder(id) ? FolderGroup::expansions : FolderGroup::folders;
}

/// Within "User": the user folders, then the history, then the bookmark lists.
int rankInUser(const juce::String& id) {
    if (id.startsWith(PresetKind::user))
        return 0;
    return id.startsWith(PresetKind::history) ? 1 : 2;
}

// A content folder is sorted by the cache's display name, looked up without the kind prefix,
// whereas getFolderDisplayName passes the whole id.
juce::String sortName(const PresetNameCache& cache, const juce::String& id) {
    const auto rest = id.substring(prefixLength);
    return isContentKind(id) ? cache.getExpansionDisplayName(rest) : withoutExpansionPrefix(rest);
}

} // namespace

uint64_t hashOfId(const juce::String& id) {
    return xxHash64(utf8View(id));
}

juce::String getFolderDisplayName(const juce::String& id) {
    if (isContentKind(id))
        return PresetNameCache::getExpansionName(id);
    return withoutExpansionPrefix(id.substring(prefixLength));
}

std::vector<FolderEntry> buildFolderGroups(const PresetNameCache& cache,
                                           const juce::String& searchText) {
    const auto tokens = folderTokens(searchText);
    struct Candidate {
        FolderEntry entry;
        int rank = 0;
        std::string name;
    };
    std::vector<Candidate> candidates;
    for (const auto& [id, count] : cache.getFolders()) {
        if (!folderMatchesFilters(tokens, getFolderDisplayName(id)))
            continue;
        Candidate candidate;
        candidate.entry.id = id;
        candidate.entry.hash = hashOfId(id);
        candidate.entry.group = groupOf(cache, id);
        // The history's number comes from the history list itself, not from the folder table.
        candidate.entry.count =
            id.startsWith(PresetKind::history) ? int(cache.getHistory().size()) : count;
        candidate.rank = candidate.entry.group == FolderGroup::user ? rankInUser(id) : 0;
        candidate.name = sortName(cache, id).toStdString();
        candidates.push_back(std::move(candidate));
    }
    // Each key counts only when those before it tie. The rank is 0 outside "User", so in the other
    // groups the name decides next.
    std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.entry.group != b.entry.group)
            return a.entry.group < b.entry.group;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (const int order = compareNatural(a.name, b.name); order != 0)
            return order < 0;
        return a.entry.id < b.entry.id; // the folder table has no order of its own
    });
    std::vector<FolderEntry> entries;
    entries.reserve(candidates.size());
    for (auto& candidate : candidates)
        entries.push_back(std::move(candidate.entry));
    return entries;
}

int findFolder(const std::vector<FolderEntry>& entries, const juce::String& id) {
    const auto found =
        std::ranges::find_if(entries, [&id](const FolderEntry& entry) { return entry.id == id; });
    return found == entries.end() ? -1 : int(found - entries.begin());
}

std::vector<GridEntry> buildGridEntries(const std::vector<FolderEntry>& folders,
                                        uint8_t expandedMask, uint8_t tilesMask) {
    std::vector<GridEntry> grid;
    // User folders count towards "All Presets"; the history and the bookmark lists do not.
    int total = 0;
    for (const auto& folder : folders)
        if (!folder.id.startsWith(PresetKind::history) &&
            !folder.id.startsWith(PresetKind::bookmark))
            total += folder.count;
    grid.push_back({.id = allPresetsId, .kind = GridEntry::folder, .count = total});

    std::array<bool, folderGroupNames.size()> placed{};
    // Adds a group's header on the first call for it and returns its two mask bits on each call.
    // Bit n belongs to group n: with expandedMask 5 (binary 101), "User" (0) and "Folders" (2) are
    // expanded and "Favorites" (1) is not.
    auto place = [&](FolderGroup group) {
        const int n = static_cast<int>(group);
        const bool shown = (expandedMask >> n) & 1, tiled = (tilesMask >> n) & 1;
        if (!placed[size_t(n)]) {
            grid.push_back({.label = getGroupName(group),
                            .kind = GridEntry::header,
                            .folderIndex = n,
                            .shown = shown,
                            .tiled = tiled});
            placed[size_t(n)] = true;
        }
        return std::pair(shown, tiled);
    };
    // Folders of a collapsed group are added too, with `shown` false. The entries must come sorted
    // by group, since a header is not repeated.
    for (size_t r = 0; r < folders.size(); ++r) {
        const auto group = folders[r].group;
        // Only "Expansions" ranks above "Folders", so this puts the "Folders" header before the
        // first expansion even when that group has no folder.
        if (group > FolderGroup::folders)
            place(FolderGroup::folders);
        const auto [shown, tiled] = place(group);
        grid.push_back({.id = folders[r].id,
                        .kind = GridEntry::folder,
                        .count = folders[r].count,
                        .folderIndex = int(r),
                        .shown = shown,
                        .tiled = tiled});
    }
    // Also when no group follows it, as when every content folder is a favourite: its header holds
    // the button that makes a new folder.
    if (!folders.empty())
        place(FolderGroup::folders);
    return grid;
}

bool isSelectableByAll(const GridEntry& entry) {
    // Drops the headers by their kind and "All Presets" by its folderIndex of -1.
    if (!entry.isFolder() || entry.folderIndex < 0)
        return false;
    for (const char* kind :
         {"all/", PresetKind::bookmark, PresetKind::separator, PresetKind::history})
        if (entry.id.startsWith(kind))
            return false;
    return true;
}

juce::String makeUniqueFolderId(const std::vector<FolderEntry>& folders, const juce::String& base) {
    auto taken = [&](const juce::String& id) { return findFolder(folders, id) >= 0; };
    if (!taken(base))
        return base;
    // The first free number wins: with "dir/New folder" and "dir/New folder (2)" taken, n = 3 is
    // returned. Only the given entries are checked, not the disk.
    for (int n = 2;; ++n)
        if (const auto id = base + " (" + juce::String(n) + ")"; !taken(id))
            return id;
}

void storeFolderSelection(const std::vector<FolderEntry>& entries, const std::vector<int>& selected,
                          uint64_t* hashes, int max) {
    std::fill(hashes, hashes + max, uint64_t{0});
    int written = 0;
    for (const int index : selected) {
        // One slot is held back for the closing 0: with max 4 and five folders selected, three
        // hashes are written and the last slot keeps its 0 from the fill.
        if (written >= max - 1)
            break;
        hashes[written++] =
            juce::isPositiveAndBelow(index, entries.size()) ? entries[size_t(index)].hash : 0;
    }
}

std::vector<int> findStoredFolders(const std::vector<FolderEntry>& entries, const uint64_t* hashes,
                                   int max) {
    std::vector<int> found;
    // `max` bounds the scan even if no 0 is stored. The result follows the order of the hashes,
    // not that of the list.
    for (int i = 0; i < max && hashes[i] != 0; ++i) {
        const auto match = std::ranges::find_if(
            entries, [hash = hashes[i]](const FolderEntry& entry) { return entry.hash == hash; });
        if (match != entries.end())
            found.push_back(int(match - entries.begin()));
    }
    return found;
}

} // namespace Kivo::Librarian
