/*
 * Keeps the catalogue's entries in a list and two lower-cased indexes in step with it, so that
 * look-ups need no walk. Adding, removing and renaming pass through `indexEntry` and
 * `unindexEntry`, while `replace` builds the indexes anew. The mutex is not recursive: code that
 * holds it, predicates included, must not call a method that locks. Folder counts stand apart;
 * `addOnce` raises one, but removing or renaming entries leaves them to the caller.
 */
#include "library/catalogue/PresetTable.h"

#include <algorithm>

namespace Kivo {
namespace {

bool isContentEntry(const PresetPath& entry) {
    return entry.path.startsWith(PresetKind::content);
}

juce::String nameKey(const PresetPath& entry) {
    return PresetPath::getItemName(entry.path).toLowerCase();
}

} // namespace

bool PresetTable::contains(const juce::String& id) const {
    const std::scoped_lock lock(mutex);
    return idsIgnoringCase.contains(id.toLowerCase());
}

std::optional<PresetPath> PresetTable::find(const juce::String& id) const {
    const std::scoped_lock lock(mutex);
    const auto found = idsIgnoringCase.find(id.toLowerCase());
    if (found == idsIgnoringCase.end())
        return std::nullopt;
    return PresetPath(found->second.front());
}

bool PresetTable::addOnce(const PresetPath& entry) {
    // The check and the append lock separately; nothing slips in between because the table is
    // changed on one thread.
    if (contains(entry.path))
        return false;
    append(entry);
    ++count(PresetPath::getParentId(entry.path));
    return true;
}

void PresetTable::append(const PresetPath& entry) {
    const std::scoped_lock lock(mutex);
    list.push_back(entry);
    indexEntry(entry);
}

template <typename Predicate>
int PresetTable::removeWhere(Predicate predicate) {
    const std::scoped_lock lock(mutex);
    // `remove_if` asks the predicate once per entry, before that entry is overwritten, so its text
    // can still be unindexed here.
    const auto gone = std::ranges::remove_if(list, [&](const PresetPath& entry) {
        if (!predicate(entry))
            return false;
        unindexEntry(entry);
        return true;
    });
    const auto removed = static_cast<int>(gone.size());
    list.erase(gone.begin(), gone.end());
    return removed;
}

int PresetTable::removeAll(const juce::String& id) {
    // Spares the walk over the list when the index does not know the id.
    if (!contains(id))
        return 0;
    return removeWhere([&](const PresetPath& entry) { return entry.path.equalsIgnoreCase(id); });
}

int PresetTable::removeWithPrefix(const juce::String& prefix) {
    return removeWhere([&](const PresetPath& entry) { return entry.path.startsWith(prefix); });
}

int PresetTable::removeChildrenOf(const juce::String& folderId) {
    return removeWhere([&](const PresetPath& entry) {
        return PresetPath::getParentId(entry.path).equalsIgnoreCase(folderId);
    });
}

int PresetTable::renamePrefix(const juce::String& oldPrefix, const juce::String& newPrefix) {
    const std::scoped_lock lock(mutex);
    int renamed = 0;
    for (auto& entry : list) {
        if (!entry.path.startsWith(oldPrefix))
            continue;
        // Must come before the new text is set, as the index is searched by the old one. Renaming
        // "A/" to "B/" turns "A/Pad" into "B/Pad".
        unindexEntry(entry);
        entry = PresetPath(newPrefix + entry.path.substring(oldPrefix.length()));
        indexEntry(entry);
        ++renamed;
    }
    return renamed;
}

void PresetTable::replace(std::vector<PresetPath> entries, FolderCounts folders) {
    const std::scoped_lock lock(mutex);
    list = std::move(entries);
    counts = std::move(folders);
    // Still under the lock, so no reader meets the new list with the old indexes.
    rebuildIndexes();
}

void PresetTable::removeFoldersWithPrefix(const juce::String& prefix) {
    // Drops counts only; the entries of these folders stay in the list.
    std::erase_if(counts, [&](const auto& folder) { return folder.first.startsWith(prefix); });
}

juce::StringArray PresetTable::foldersOfPreset(const juce::String& name) const {
    const std::scoped_lock lock(mutex);
    juce::StringArray folders;
    if (const auto found = contentByName.find(name.toLowerCase()); found != contentByName.end())
        for (const auto& id : found->second)
            folders.add(PresetPath::getFolderName(id));
    return folders;
}

namespace {

/// Removes one copy of the text from a list of the index.
template <typename Index>
void unindex(Index& index, const juce::String& key, const juce::String& text) {
    const auto found = index.find(key);
    if (found == index.end())
        return;
    auto& texts = found->second;
    // One copy only, so that another entry with the same text can still be found.
    if (const auto same = std::ranges::find(texts, text); same != texts.end())
        texts.erase(same);
    // An empty list must not stay: `contains` goes by the key alone, and `find` takes the first
    // text without a check.
    if (texts.empty())
        index.erase(found);
}

} // namespace

void PresetTable::indexEntry(const PresetPath& entry) {
    idsIgnoringCase[entry.path.toLowerCase()].push_back(entry.path);
    if (isContentEntry(entry))
        contentByName[nameKey(entry)].push_back(entry.path);
}

void PresetTable::unindexEntry(const PresetPath& entry) {
    unindex(idsIgnoringCase, entry.path.toLowerCase(), entry.path);
    if (isContentEntry(entry))
        unindex(contentByName, nameKey(entry), entry.path);
}

void PresetTable::rebuildIndexes() {
    idsIgnoringCase.clear();
    contentByName.clear();
    // Walking the list from the front gives `foldersOfPreset` its entry order.
    for (const auto& entry : list)
        indexEntry(entry);
}

} // namespace Kivo
