/*
 * Keeps the user's likes, bookmarks, recent searches and favourite folders in memory and writes a
 * list to its file whenever it is changed. The load methods go through `locate`, which also sets
 * the file that later saves write to, so loading comes first. Writes end in `writeList`, which
 * notes a failure until the same file is saved successfully; `takeUnsavedMessage` reports such
 * notes once. Likes and notes have a mutex each, the other lists are used here without one.
 */
#include "library/lists/UserLists.h"

#include "base/files/Paths.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "library/lists/ListText.h"
#include "services/content/ListFiles.h"

#include <algorithm>

namespace Kivo {
namespace {

void sortNaturally(juce::StringArray& lines) {
    std::sort(lines.begin(), lines.end(), [](const juce::String& a, const juce::String& b) {
        const int order = compareNatural(utf8View(a), utf8View(b));
        // Texts that rank equal in natural order fall back to a plain comparison, so the order
        // does not depend on how they stood before.
        return order != 0 ? order < 0 : a.compare(b) < 0;
    });
}

void removeIgnoringCase(juce::StringArray& items, const juce::String& item) {
    // Backwards, so that a removal does not shift items still to be looked at.
    for (int i = items.size(); --i >= 0;)
        if (items[i].equalsIgnoreCase(item))
            items.remove(i);
}

constexpr char keptUntilClosed[] =
    "The change is kept until the instrument closes; free some disk space or allow writing to the "
    "folder, then change the list again to keep it.";

/// What the user calls each file, by its name, and what a failed write of it means.
struct ListTitle {
    const char* fileName;
    const char* title;
    const char* consequence;
};
constexpr ListTitle listTitles[] = {
    {ListFileNames::likes, "likes", keptUntilClosed},
    {ListFileNames::bookmarks, "bookmarks", keptUntilClosed},
    {ListFileNames::history, "history", keptUntilClosed},
    {ListFileNames::searchTerms, "recent searches", keptUntilClosed},
    {ListFileNames::favorites, "favourite folders", keptUntilClosed},
};

ListTitle describe(const juce::File& file) {
    for (const auto& entry : listTitles)
        if (file.getFileName() == entry.fileName)
            return entry;
    // For a file name not in the table, the message simply speaks of a "list".
    return {"", "list", keptUntilClosed};
}

} // namespace

bool UserLists::writeList(const juce::File& file, const juce::String& text) const {
    const auto written = ListText::write(file, text);
    const auto& [fileName, title, consequence] = describe(file);
    // Called after a success too, since that is what clears an earlier note.
    noteWrite(file, written, {.title = title, .consequence = consequence});
    return written.ok();
}

void UserLists::noteWrite(const juce::File& file, const Result<>& written, UnsavedFile what) const {
    const std::scoped_lock lock(unsavedMutex);
    const auto found = std::ranges::find(unsaved, file, &UnsavedList::file);
    if (written.ok()) {
        // With the note gone, a later failure of this file is told to the user afresh.
        if (found != unsaved.end())
            unsaved.erase(found);
    } else if (file != juce::File() && found == unsaved.end()) {
        // Only the first failure is noted. Further ones find the note, with its `told` mark, so
        // the user does not get a message for every edit. Without a user folder the file is empty
        // and nothing is noted.
        unsaved.push_back({file, written.error(), what});
    }
}

juce::String UserLists::takeUnsavedMessage() {
    const std::scoped_lock lock(unsavedMutex);
    juce::StringArray paragraphs;
    for (auto& list : unsaved) {
        if (list.told)
            continue;
        // The note is marked rather than removed, or the next failed write would add it again.
        list.told = true;
        // The error names the file too; the user is given the path once, and the reason.
        const auto reason = list.reason.fromLastOccurrenceOf(": ", false, false);
        paragraphs.add("Your " + juce::String(list.what.title) + " could not be saved to \"" +
                       list.file.getFullPathName() + "\" (" + reason + "). " +
                       list.what.consequence);
    }
    // Empty when there is nothing new to tell.
    return paragraphs.joinIntoString("\n\n");
}

std::optional<juce::File> UserLists::locate(juce::File& file, const char* name) {
    const auto folder = Paths::userFolder();
    // Sets the caller's member even without a user folder; it is empty then, and later writes to
    // it fail.
    file = folder == juce::File() ? juce::File() : folder.getChildFile(name);
    if (file == juce::File())
        return std::nullopt;
    return file;
}

bool UserLists::loadLikes() {
    const auto file = locate(likesFile, ListFileNames::likes);
    // A missing file leaves the likes in memory as they are.
    if (!file || !file->existsAsFile())
        return false;
    // Read before the lock is taken, so that `isLiked` on another thread does not wait for the
    // disk.
    const auto lines = readListFile(*file);
    const std::scoped_lock lock(likesMutex);
    likes.clear();
    for (const auto& line : lines)
        likes.insert(ListText::unquote(line));
    return true;
}

bool UserLists::isLiked(const juce::String& relativePath) const {
    const std::scoped_lock lock(likesMutex);
    return likes.contains(relativePath);
}

void UserLists::toggleLike(const juce::String& relativePath) {
    {
        const std::scoped_lock lock(likesMutex);
        // Nothing erased means it was not liked, so it is added; otherwise the erase was the
        // toggle.
        if (likes.erase(relativePath) == 0)
            likes.insert(relativePath);
    }
    saveLikes();
}

bool UserLists::removeLike(const juce::String& relativePath) {
    {
        // The block gives the lock back before `saveLikes`, which takes it again itself.
        const std::scoped_lock lock(likesMutex);
        if (likes.erase(relativePath) == 0)
            return false;
    }
    saveLikes();
    return true;
}

bool UserLists::renameLike(const juce::String& from, const juce::String& to) {
    {
        const std::scoped_lock lock(likesMutex);
        if (likes.erase(from) == 0)
            return false;
        likes.insert(to);
    }
    saveLikes();
    return true;
}

void UserLists::saveLikes() const {
    juce::StringArray lines;
    {
        // The likes are copied out under the lock; sorting and writing happen without it.
        const std::scoped_lock lock(likesMutex);
        for (const auto& like : likes)
            lines.add(ListText::quote(like));
    }
    sortNaturally(lines);
    writeList(likesFile, lines.joinIntoString("\n"));
}

bool UserLists::loadBookmarks() {
    const auto file = locate(bookmarksFile, ListFileNames::bookmarks);
    if (!file || !file->existsAsFile())
        return false;
    bookmarks.clear();
    for (const auto& line : readListFile(*file)) {
        const auto text = ListText::unquote(line);
        // The first slash parts the list from the item: "Pads/Factory/Warm" is the item
        // "Factory/Warm" in the list "Pads".
        const int slash = text.indexOfChar('/');
        // Creates the list even if no item follows, which is how "Pads/" brings back an empty
        // list.
        auto& items = bookmarks[slash < 0 ? text : text.substring(0, slash)];
        if (const auto item = slash < 0 ? juce::String() : text.substring(slash + 1);
            item.isNotEmpty())
            items.add(item);
    }
    return true;
}

void UserLists::addBookmarkItem(const juce::String& list, const juce::String& relativePath) {
    // Creates the list when it is new, and does not look whether the item is in it already.
    bookmarks[list].add(relativePath);
    saveBookmarks();
}

int UserLists::removeBookmarkItems(const juce::String& list, const juce::String& relativePath) {
    const auto found = bookmarks.find(list);
    if (found == bookmarks.end())
        return 0;
    // Every copy goes, whatever its letter case; the difference in size tells how many, and with 0
    // nothing is written.
    const int before = found->second.size();
    removeIgnoringCase(found->second, relativePath);
    const int removed = before - found->second.size();
    if (removed > 0)
        saveBookmarks();
    return removed;
}

bool UserLists::removeFromEveryList(const juce::String& relativePath) {
    // Gathered over all the lists, so the file is written once at most.
    bool changed = false;
    for (auto& [list, items] : bookmarks)
        for (int i = 0; i < items.size(); ++i)
            if (items[i].equalsIgnoreCase(relativePath)) {
                items.remove(i);
                changed = true;
                // Leaves the loop at once, as the removal has shifted the items behind `i`.
                break;
            }
    if (changed)
        saveBookmarks();
    return changed;
}

bool UserLists::renameInEveryList(const juce::String& from, const juce::String& to) {
    bool changed = false;
    for (auto& [list, items] : bookmarks)
        for (auto& item : items)
            if (item.equalsIgnoreCase(from)) {
                // Changes the item in place, so it keeps its position in the list.
                item = to;
                changed = true;
                break;
            }
    if (changed)
        saveBookmarks();
    return changed;
}

void UserLists::createList(const juce::String& list) {
    // A list that exists already keeps its items.
    bookmarks.try_emplace(list);
    saveBookmarks();
}

void UserLists::deleteList(const juce::String& list) {
    bookmarks.erase(list);
    saveBookmarks();
}

void UserLists::renameList(const juce::String& from, const juce::String& to) {
    if (from == to)
        return;
    // A copy, because the erase below destroys the original.
    auto items = bookmarks[from];
    bookmarks.erase(from);
    bookmarks[to] = std::move(items);
    saveBookmarks();
}

void UserLists::saveBookmarks() const {
    juce::StringArray lines;
    for (const auto& [list, items] : bookmarks) {
        // Without a line of its own an empty list would be gone after the next load.
        if (items.isEmpty())
            lines.add(ListText::quote(list + "/"));
        for (const auto& item : items)
            lines.add(ListText::quote(list + "/" + item));
    }
    // Items therefore come back from a load in natural order, not in the order they were added.
    sortNaturally(lines);
    writeList(bookmarksFile, lines.joinIntoString("\n"));
}

bool UserLists::loadSearchTerms() {
    const auto file = locate(searchTermsFile, ListFileNames::searchTerms);
    if (!file)
        return false;
    // Cleared before the file is looked for: unlike with likes, a missing file means no terms.
    searchTerms.clear();
    if (!file->existsAsFile())
        return false;
    searchTerms = readListFile(*file);
    return true;
}

void UserLists::addSearchTerm(const juce::String& term) {
    // A repeated term moves to the front in its new spelling: "pad", "bass" and then "Bass" gives
    // "Bass", "pad".
    removeIgnoringCase(searchTerms, term);
    searchTerms.insert(0, term);
    // The end holds the terms unused for longest, so they go first.
    while (searchTerms.size() > maxSearchTerms)
        searchTerms.remove(searchTerms.size() - 1);
    writeList(searchTermsFile, searchTerms.joinIntoString("\n"));
}

void UserLists::removeSearchTerm(const juce::String& term) {
    removeIgnoringCase(searchTerms, term);
    writeList(searchTermsFile, searchTerms.joinIntoString("\n"));
}

bool UserLists::loadFavorites() {
    const auto file = locate(favoritesFile, ListFileNames::favorites);
    if (!file || !file->existsAsFile())
        return false;
    favorites = readListFile(*file);
    return true;
}

bool UserLists::addFavoriteFolder(const juce::String& folderId) {
    // Compared by exact case, so two spellings of one id can stand side by side.
    if (favorites.contains(folderId))
        return false;
    favorites.add(folderId);
    writeList(favoritesFile, favorites.joinIntoString("\n"));
    // Tells that the list has changed, not that it was saved; `writeList` notes a failed write.
    return true;
}

void UserLists::removeFavoriteFolder(const juce::String& folderId) {
    // Ignores case, so every spelling of the id goes.
    removeIgnoringCase(favorites, folderId);
    writeList(favoritesFile, favorites.joinIntoString("\n"));
}

} // namespace Kivo
