// The user lists as the catalogue shows them: bookmark lists become "fav/" folders and entries.

#include "library/catalogue/PresetNameCache.h"

namespace Kivo {
namespace {

struct Bookmark {
    juce::String list, relativePath;
};

// Cuts at the first "/" alone, so the path keeps its own slashes: "Live/Pads/Glow" gives the list
// "Live" and the path "Pads/Glow". A text without a slash becomes the list name, with an empty
// path.
Bookmark splitBookmark(const juce::String& text) {
    return {text.upToFirstOccurrenceOf("/", false, false),
            text.fromFirstOccurrenceOf("/", false, false)};
}

juce::String listFolderId(const juce::String& list) {
    return PresetKind::bookmark + list;
}

} // namespace

bool PresetNameCache::loadLikes() {
    return lists.loadLikes();
}

bool PresetNameCache::loadBookmarks() {
    // When loading fails, the entries already in the table stay as they are.
    if (!lists.loadBookmarks())
        return false;
    rebuildBookmarkEntries();
    return true;
}

bool PresetNameCache::loadHistory() {
    return lists.loadHistory();
}

bool PresetNameCache::loadSearchTerms() {
    return lists.loadSearchTerms();
}

bool PresetNameCache::loadFavorites() {
    return lists.loadFavorites();
}

bool PresetNameCache::addBookmark(const juce::String& text) {
    const auto id = PresetKind::bookmark + text;
    const auto [list, relativePath] = splitBookmark(text);
    // A bare list name or a bookmark already in the table is turned away before the count, the
    // table or the lists change.
    if (relativePath.isEmpty() || table.contains(id))
        return false;
    table.append(PresetPath(id));
    ++table.count(listFolderId(list));
    lists.addBookmarkItem(list, relativePath);
    return true;
}

void PresetNameCache::removeBookmark(const juce::String& text) {
    const auto [list, relativePath] = splitBookmark(text);
    // The folder's count falls by as many entries as left the table; the lists are told even when
    // there were none.
    if (const int removed = table.removeAll(PresetKind::bookmark + text); removed > 0)
        table.count(listFolderId(list)) -= removed;
    lists.removeBookmarkItems(list, relativePath);
}

bool PresetNameCache::isBookmarked(const juce::String& text) const {
    const auto id = PresetKind::bookmark + text;
    // A text without a slash can name a list, so it is also looked up as a folder.
    return table.contains(id) || (!text.containsChar('/') && table.hasFolder(id));
}

void PresetNameCache::rebuildBookmarkEntries() {
    // Folders and entries both go first, so repeated calls leave no duplicates and a deleted list
    // disappears.
    table.removeFoldersWithPrefix(PresetKind::bookmark);
    table.removeWithPrefix(PresetKind::bookmark);
    for (const auto& [list, items] : lists.getBookmarks()) {
        const auto folder = listFolderId(list);
        // Setting the count before the loop lists a folder for an empty bookmark list too.
        auto& count = table.count(folder) = 0;
        for (const auto& item : items) {
            table.append(PresetPath(folder + "/" + item));
            ++count;
        }
    }
}

} // namespace Kivo
