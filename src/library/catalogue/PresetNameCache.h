/// The one catalogue of presets behind the librarians: every preset id of the content and user
/// folders, the presets per folder, the user's lists, the tags and the content properties, kept in
/// step with the files on disk. Shared by all plug-in instances. The librarians use it on the
/// message thread; the look-ups of tags, likes, expansions and preset folders may come from any
/// thread but the audio thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "library/PresetPath.h"
#include "library/catalogue/PresetTable.h"
#include "library/lists/UserLists.h"
#include "library/tags/ContentProperties.h"
#include "library/tags/ServerRefresh.h"
#include "library/tags/TagTables.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace Kivo {

/// The action messages of the catalogue.
namespace CatalogueMessage {
inline constexpr char presetsScanned[] = "presetsScanned";
inline constexpr char tagsLoaded[] = "tagsLoaded";
inline constexpr char propertiesReady[] = "propertiesReady";
inline constexpr char tagsRefreshed[] = "tagsRefreshed";
} // namespace CatalogueMessage

class PresetNameCache final : public juce::ActionBroadcaster, private FolderWatcher::Listener {
public:
    class PresetScanner;

    /// Told on the message thread of what changed on disk.
    struct Listener {
        virtual ~Listener() = default;
        virtual void presetAdded(const PresetPath&) {}
        virtual void presetRemoved(const PresetPath&) {}
        virtual void likesChanged() {}
        virtual void bookmarksChanged() {}
        virtual void historyChanged() {}
        virtual void searchTermsChanged() {}
        virtual void favoritesChanged() {}
    };

    PresetNameCache();
    ~PresetNameCache() override;

    static std::shared_ptr<PresetNameCache> getInstance();

    /// Set by the first editor of the process, which then loads the lists and starts the scan.
    std::atomic<bool> libraryInitialised = false;

    /// Files changes reach the catalogue through this watcher only.
    void attachWatcher(std::shared_ptr<FolderWatcher> watcher);
    void detachWatcher();

    void addListener(Listener* listener);
    void removeListener(Listener* listener) { listeners.remove(listener); }

    // Scanning.
    /// Takes effect with the next full scan.
    void setPresetRoot(const juce::File& folder);
    juce::File getPresetRoot() const;
    /// A forced scan, or the first, lists everything; later ones only the user presets. Waits for
    /// a scan under way to end.
    void rescan(bool force);
    bool isScanned() const { return scanned; }

    // Entries and folders, on the message thread.
    const std::vector<PresetPath>& getPresets() const { return table.entries(); }
    const FolderCounts& getFolders() const { return table.folders(); }
    bool addUserPreset(const juce::String& name);
    bool addContentPreset(const juce::String& folder, const juce::String& name);
    /// Drops the preset's like, bookmarks and history marks with it.
    bool removePreset(const PresetPath& preset);
    /// After an editor deleted the preset's file itself: the entry goes as when the watcher sees
    /// the file go, and every listener hears of it now. False when it was not listed.
    bool forgetPreset(const PresetPath& preset);
    /// After its file was renamed or moved: likes, bookmarks and history follow.
    void movePreset(const PresetPath& from, const PresetPath& to);
    /// A folder that is known already stays as it is.
    void addFolder(const juce::String& folderId);
    void removeFolder(const juce::String& folderId);
    /// The number of entries renamed, or -1 when the folder is not known.
    int renameFolder(const juce::String& from, const juce::String& to);
    bool isKnownContentFolder(const juce::String& folderId) const;
    bool isExpansionFolder(const juce::String& folderId) const;
    /// The content folders that hold a preset of this name. Any thread.
    juce::StringArray findFoldersOfPreset(const juce::String& name) const;

    // The user lists.
    bool loadLikes();
    bool loadBookmarks();
    bool loadHistory();
    bool loadSearchTerms();
    bool loadFavorites();
    void toggleLike(const juce::String& relativePath) { lists.toggleLike(relativePath); }
    bool isLiked(const juce::String& relativePath) const { return lists.isLiked(relativePath); }
    /// A text of list name, "/" and relative path. False when it is bookmarked already.
    bool addBookmark(const juce::String& bookmark);
    void removeBookmark(const juce::String& bookmark);
    /// Also true for a list name alone, when that list exists.
    bool isBookmarked(const juce::String& bookmark) const;
    bool hasBookmarkLists() const { return lists.hasBookmarkLists(); }
    const BookmarkLists& getBookmarks() const { return lists.getBookmarks(); }
    /// Makes the "fav/" entries and folders again from the bookmark lists.
    void rebuildBookmarkEntries();
    void addToHistory(const juce::String& relativePath) { lists.addToHistory(relativePath); }
    void clearHistory() { lists.clearHistory(); }
    const std::vector<HistoryRecord>& getHistory() const { return lists.getHistory(); }
    const std::vector<PresetPath>& getHistoryIds() const { return lists.getHistoryIds(); }
    void addSearchTerm(const juce::String& term) { lists.addSearchTerm(term); }
    void removeSearchTerm(const juce::String& term) { lists.removeSearchTerm(term); }
    const juce::StringArray& getSearchTerms() const { return lists.getSearchTerms(); }
    bool addFavoriteFolder(const juce::String& id) { return lists.addFavoriteFolder(id); }
    void removeFavoriteFolder(const juce::String& id) { lists.removeFavoriteFolder(id); }
    bool isFavoriteFolder(const juce::String& id) const { return lists.isFavoriteFolder(id); }
    const juce::StringArray& getFavorites() const { return lists.getFavorites(); }
    /// Once per failure, what the user is to be told of lists that could not be saved; the browser
    /// that made the edit shows it. Empty when every list was saved.
    juce::String takeUnsavedListsMessage() { return lists.takeUnsavedMessage(); }
    static constexpr char unsavedListsTitle[] = "Lists not saved";

    // Tags and content properties.
    /// The factory tags and the content properties of the product data folder.
    void loadTags();
    void parseTags();
    void loadUserTags();
    void loadContentProperties();
    void updateUserTags(const std::function<void(UserTagScores&)>& edit) const;
    /// The letters of a relative path; for a name with the unknown-category prefix that has none,
    /// those stored under its file's name.
    juce::String getPresetTags(const juce::String& presetKey) const;
    static juce::String getCategoryEntry(const juce::String& code);
    static juce::String decodeTagScores(const juce::String& scores);

    /// The shown name of a content folder id.
    static juce::String getExpansionName(const juce::String& folderId);
    /// The key by which the librarian sorts a content folder.
    juce::String getExpansionDisplayName(const juce::String& folder) const;
    std::optional<ExpansionInfo> findExpansionByName(const juce::String& name) const;
    std::optional<ExpansionInfo> findExpansionBySampleFolder(const juce::String& folder) const;
    std::optional<ExpansionInfo> findExpansionByPresetFolder(const juce::String& folder) const;
    /// The packs of the content properties with their sample folders, in the file's order.
    std::vector<PackSampleFolder> listPackSampleFolders() const {
        return properties.listSampleFolders();
    }
    /// The preset folders of the pack whose record lists this one, this one among them.
    juce::StringArray findPackPresetFolders(const juce::String& folder) const {
        return properties.findPresetFoldersOfPack(folder);
    }

    // The account server.
    void setServerIdentity(ServerRefresh::Identity identity);
    void refreshTags();
    void refreshContentProperties();

    static juce::File tagsFile();
    static juce::File contentPropertiesFile();
    static juce::File userTagsFile();

private:
    void fileChanged(const juce::File& file) override;
    void presetFileChanged(const juce::File& file);
    void listFileChanged(const juce::File& file);
    /// A file renamed in letter case only: the entry and its lists follow.
    void replaceEntry(const PresetPath& from, const PresetPath& to);
    void takeScanResult(const std::vector<PresetPath>& results, const FolderCounts& counts);
    void removeFromLists(const juce::String& relativePath);

    PresetTable table;
    UserLists lists;
    TagTables tags;
    ContentProperties properties;
    bool scanned = false;

    mutable std::mutex rootMutex;
    juce::File presetRoot;

    juce::ListenerList<Listener> listeners;
    std::shared_ptr<FolderWatcher> watcher;
    std::unique_ptr<PresetScanner> scanner;
    ServerRefresh server; ///< goes first, so that no reply arrives at a half-destroyed catalogue
};

} // namespace Kivo
