/// The entries of the preset catalogue and the number of entries per folder, with indexes that
/// spare a walk over all of them. Changed on the message thread; `foldersOfPreset` and `contains`
/// may be asked on any thread but the audio thread.
#pragma once

#include "library/PresetPath.h"

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Kivo {

/// Folder id → number of entries whose parent it is. Looked up by exact text.
using FolderCounts = std::unordered_map<juce::String, int>;

class PresetTable {
public:
    const std::vector<PresetPath>& entries() const { return list; }
    const FolderCounts& folders() const { return counts; }

    /// Ignoring letter case.
    bool contains(const juce::String& id) const;
    /// The first entry equal to the id ignoring case, as it is spelt in the table.
    std::optional<PresetPath> find(const juce::String& id) const;

    /// Appends the entry unless it is present already, ignoring case, and counts it in its parent
    /// folder. True when it was appended.
    bool addOnce(const PresetPath& entry);
    /// Appends without a check and without counting.
    void append(const PresetPath& entry);
    /// Every entry equal to the id, ignoring case; folders are not counted down. The number gone.
    int removeAll(const juce::String& id);
    /// Every entry whose text begins with the prefix (exact case), or whose parent is the id.
    int removeWithPrefix(const juce::String& prefix);
    int removeChildrenOf(const juce::String& folderId);
    /// Moves every entry below the old folder prefix (exact case) to the new one, in place.
    int renamePrefix(const juce::String& oldPrefix, const juce::String& newPrefix);

    /// Replaces everything: the result of a scan.
    void replace(std::vector<PresetPath> entries, FolderCounts folders);

    /// The count of a folder, made 0 when it was not known.
    int& count(const juce::String& folderId) { return counts[folderId]; }
    bool hasFolder(const juce::String& folderId) const { return counts.contains(folderId); }
    void removeFolder(const juce::String& folderId) { counts.erase(folderId); }
    void removeFoldersWithPrefix(const juce::String& prefix);

    /// The folders of the content entries whose item name equals the name ignoring case, in entry
    /// order; a folder that holds the name twice is listed twice.
    juce::StringArray foldersOfPreset(const juce::String& name) const;

private:
    void indexEntry(const PresetPath& entry);
    void unindexEntry(const PresetPath& entry);
    void rebuildIndexes();
    template <typename Predicate>
    int removeWhere(Predicate predicate);

    std::vector<PresetPath> list;
    FolderCounts counts;

    mutable std::mutex mutex; ///< guards the indexes and the list against readers on other threads
    /// Lower-cased id → the entries' own texts.
    std::unordered_map<juce::String, std::vector<juce::String>> idsIgnoringCase;
    /// Lower-cased item name → the ids of the content entries, in entry order.
    std::unordered_map<juce::String, std::vector<juce::String>> contentByName;
};

} // namespace Kivo
