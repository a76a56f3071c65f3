/// The user's own lists about presets: likes, bookmark lists, the history of loads, recent search
/// terms and favourite folders, each kept in a small file in the user folder. The catalogue drives
/// them on the message thread; the likes may also be asked on other threads.
#pragma once

#include "base/Result.h"
#include "library/PresetPath.h"

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Kivo {

namespace ListFileNames {
inline constexpr char likes[] = "likes.csv";
inline constexpr char bookmarks[] = "bookmarks.csv";
inline constexpr char history[] = "history.csv";
inline constexpr char searchTerms[] = "searchterms.csv";
inline constexpr char favorites[] = "favorites.csv";
} // namespace ListFileNames

struct HistoryRecord {
    juce::String path; ///< relative path of the preset
    int64_t time = 0;  ///< when it was loaded, in ms since 1970
};

/// Bookmark list name → relative paths of its presets, in the order added.
using BookmarkLists = std::map<juce::String, juce::StringArray>;

class UserLists {
public:
    static constexpr int maxHistory = 100;
    static constexpr int maxSearchTerms = 100;

    // Each loader takes its file from the user folder of the moment; without one it fails, and
    // later saves write nothing. A missing file leaves likes, bookmarks and favourites as they were
    // and empties the history and the search terms.
    bool loadLikes();
    bool loadBookmarks();
    bool loadHistory();
    bool loadSearchTerms();
    bool loadFavorites();

    bool isLiked(const juce::String& relativePath) const;
    void toggleLike(const juce::String& relativePath);
    /// These save when something changed, and say whether it did.
    bool removeLike(const juce::String& relativePath);
    bool renameLike(const juce::String& from, const juce::String& to);
    void saveLikes() const;

    const BookmarkLists& getBookmarks() const { return bookmarks; }
    bool hasBookmarkLists() const { return !bookmarks.empty(); }
    void addBookmarkItem(const juce::String& list, const juce::String& relativePath);
    /// Items of an existing list equal to the path ignoring case; the number removed.
    int removeBookmarkItems(const juce::String& list, const juce::String& relativePath);
    /// The first item equal to the path in every list. True when any list changed.
    bool removeFromEveryList(const juce::String& relativePath);
    bool renameInEveryList(const juce::String& from, const juce::String& to);
    /// An existing list keeps its items.
    void createList(const juce::String& list);
    void deleteList(const juce::String& list);
    void renameList(const juce::String& from, const juce::String& to);
    void saveBookmarks() const;

    const std::vector<HistoryRecord>& getHistory() const { return history; }
    const std::vector<PresetPath>& getHistoryIds() const { return historyIds; }
    void addToHistory(const juce::String& relativePath);
    bool historyContains(const juce::String& relativePath) const;
    bool renameInHistory(const juce::String& from, const juce::String& to);
    void clearHistory();
    /// Writes the records and, when that worked, reads them back, so that the ids follow the file.
    void saveHistory();

    const juce::StringArray& getSearchTerms() const { return searchTerms; }
    void addSearchTerm(const juce::String& term);
    void removeSearchTerm(const juce::String& term);

    const juce::StringArray& getFavorites() const { return favorites; }
    bool isFavoriteFolder(const juce::String& folderId) const {
        return favorites.contains(folderId);
    }
    bool addFavoriteFolder(const juce::String& folderId);
    void removeFavoriteFolder(const juce::String& folderId);

    /// What the user is to be told of lists that could not be saved since the last call, or an
    /// empty text. A list is named once when its file cannot be written, and again only after a
    /// write of it has worked in between.
    juce::String takeUnsavedMessage();
    /// What the user calls a file, and what a failed write of it means to them.
    struct UnsavedFile {
        const char* title;
        const char* consequence;
    };
    /// Notes how a write of another of the user's files went, so that a failure is told as a
    /// list's is. Any thread but the audio thread.
    void noteWrite(const juce::File& file, const Result<>& written, UnsavedFile what) const;

private:
    /// Writes a list's file whole, and notes a failure for the user.
    bool writeList(const juce::File& file, const juce::String& text) const;

    /// Remembers the file, and gives it when the user folder is set.
    static std::optional<juce::File> locate(juce::File& file, const char* name);

    mutable std::mutex likesMutex;
    std::unordered_set<juce::String> likes;
    BookmarkLists bookmarks;
    std::vector<HistoryRecord> history;
    std::vector<PresetPath> historyIds; ///< "his/" items, one per record
    juce::StringArray searchTerms;      ///< newest first
    juce::StringArray favorites;

    juce::File likesFile, bookmarksFile, historyFile, searchTermsFile, favoritesFile;

    struct UnsavedList {
        juce::File file;
        juce::String reason;
        UnsavedFile what;
        bool told = false;
    };
    mutable std::mutex unsavedMutex;          ///< the tags are written by preview workers too
    mutable std::vector<UnsavedList> unsaved; ///< files whose last write failed
};

} // namespace Kivo
