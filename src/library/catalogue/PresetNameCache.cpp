/*
 * Keeps the preset table, the user lists and the listeners in agreement with the files on disk. A
 * scan hands its whole result to takeScanResult; between scans, the watcher's reports enter at
 * fileChanged, which either updates one preset entry or reloads one list. Bookmarks share the
 * table with the presets but are derived from the lists, so they are rebuilt when a scan replaces
 * the table or an edit touches a bookmark list. removePreset and movePreset change table and lists
 * without telling the listeners; forgetPreset, replaceEntry and presetFileChanged do that
 * afterwards.
 */
#include "library/catalogue/PresetNameCache.h"

#include "base/SharedInstance.h"
#include "base/files/Paths.h"
#include "library/catalogue/PresetScanner.h"

namespace Kivo {
namespace {

// The first operand must be a juce::String, because two character arrays cannot be added.
juce::String userFolderId() {
    return juce::String(PresetKind::user) + PresetNames::userFolder;
}

} // namespace

PresetNameCache::PresetNameCache() = default;

// The watcher is detached first so that it no longer calls this object. The scanner holds a
// reference to the catalogue, so it goes while the table and lists still exist.
PresetNameCache::~PresetNameCache() {
    detachWatcher();
    scanner.reset();
}

std::shared_ptr<PresetNameCache> PresetNameCache::getInstance() {
    return sharedInstance<PresetNameCache>();
}

void PresetNameCache::attachWatcher(std::shared_ptr<FolderWatcher> newWatcher) {
    // Leaving the old watcher first keeps the catalogue from being registered with two. A null
    // watcher simply leaves it detached.
    detachWatcher();
    watcher = std::move(newWatcher);
    if (watcher != nullptr)
        watcher->addListener(this);
}

void PresetNameCache::detachWatcher() {
    if (watcher != nullptr)
        watcher->removeListener(this);
    watcher.reset();
}

void PresetNameCache::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void PresetNameCache::setPresetRoot(const juce::File& folder) {
    const std::scoped_lock lock(rootMutex);
    presetRoot = folder;
}

juce::File PresetNameCache::getPresetRoot() const {
    const std::scoped_lock lock(rootMutex);
    return presetRoot;
}

void PresetNameCache::rescan(bool force) {
    // A new scanner makes the next scan a first one, which lists everything; keeping the old one
    // limits the scan to the user presets. The root is read at each start.
    if (scanner == nullptr || force)
        scanner = std::make_unique<PresetScanner>(*this);
    scanner->start({getPresetRoot(), Paths::userFolder()});
}

void PresetNameCache::takeScanResult(const std::vector<PresetPath>& results,
                                     const FolderCounts& counts) {
    table.replace(results, counts);
    scanned = true;
    // The bookmark entries are put back before the message goes out, so its receivers find them
    // beside the new presets.
    rebuildBookmarkEntries();
    sendActionMessage(CatalogueMessage::presetsScanned);
}

bool PresetNameCache::addUserPreset(const juce::String& name) {
    return table.addOnce(PresetPath(userFolderId() + "/" + name));
}

bool PresetNameCache::addContentPreset(const juce::String& folder, const juce::String& name) {
    return table.addOnce(PresetPath(PresetKind::content + folder + "/" + name));
}

bool PresetNameCache::removePreset(const PresetPath& preset) {
    // The lists and folders know the preset as the catalogue spells it.
    const auto listed = table.find(preset.path);
    if (!listed)
        return false;
    // The parent's count falls by the number of entries that removeAll reports, which keeps the
    // two in step.
    table.count(PresetPath::getParentId(listed->path)) -= table.removeAll(listed->path);
    removeFromLists(PresetPath::getRelativePath(listed->path));
    return true;
}

bool PresetNameCache::forgetPreset(const PresetPath& preset) {
    // This is a copy of the entry, so the listeners can still be given the catalogue's spelling
    // after the entry has left the table.
    const auto listed = table.find(preset.path);
    if (!listed || !removePreset(*listed))
        return false;
    listeners.call([&](Listener& l) { l.presetRemoved(*listed); });
    return true;
}

void PresetNameCache::removeFromLists(const juce::String& relativePath) {
    lists.removeLike(relativePath);
    if (lists.removeFromEveryList(relativePath))
        rebuildBookmarkEntries();
    // The history marks the preset as gone when it reads the file again.
    if (lists.historyContains(relativePath))
        lists.loadHistory();
}

void PresetNameCache::movePreset(const PresetPath& from, const PresetPath& to) {
    const auto oldPath = PresetPath::getRelativePath(from.path);
    const auto newPath = PresetPath::getRelativePath(to.path);

    // The old entry goes before the new one is appended: in a rename of letter case alone the two
    // ids compare as equal, and removing afterwards could take the new entry too.
    table.count(PresetPath::getParentId(from.path)) -= table.removeAll(from.path);
    // An id that came without a mask gets one here, since searches use it to skip entries.
    table.append(to.hash == PresetPath::noHash ? PresetPath(to.path) : to);
    ++table.count(PresetPath::getParentId(to.path));

    lists.renameLike(oldPath, newPath);
    if (lists.renameInEveryList(oldPath, newPath))
        rebuildBookmarkEntries();
    lists.renameInHistory(oldPath, newPath);
}

void PresetNameCache::addFolder(const juce::String& folderId) {
    // Without this check, the next step would reset the count of a filled folder to 0.
    if (table.hasFolder(folderId))
        return;
    table.count(folderId) = 0;
    if (folderId.startsWith(PresetKind::bookmark))
        lists.createList(folderId.substring(PresetKind::prefixLength));
}

void PresetNameCache::removeFolder(const juce::String& folderId) {
    // The user preset folder stays listed with a count of 0, while other folders disappear. The
    // entries below it go in both cases.
    if (folderId.startsWith(PresetKind::user))
        table.count(folderId) = 0;
    else
        table.removeFolder(folderId);
    table.removeChildrenOf(folderId);
    if (folderId.startsWith(PresetKind::bookmark))
        lists.deleteList(folderId.substring(PresetKind::prefixLength));
}

int PresetNameCache::renameFolder(const juce::String& from, const juce::String& to) {
    if (!table.hasFolder(from))
        return -1;
    // This comparison heeds case, so a rename that changes letter case alone still goes on.
    if (from == to)
        return 0;

    // Into a folder that exists, the two are joined.
    const int moved = table.count(from);
    // The count was read before the folder goes and is then added to the target's: 3 presets
    // joined to a folder of 5 make 8.
    table.removeFolder(from);
    table.count(to) += moved;
    // The closing "/" keeps neighbours out: renaming "fav/Live" must not touch the entries of
    // "fav/Live 2".
    const int renamed = table.renamePrefix(from + "/", to + "/");
    if (to.startsWith(PresetKind::bookmark))
        lists.renameList(from.substring(PresetKind::prefixLength),
                         to.substring(PresetKind::prefixLength));
    return renamed;
}

bool PresetNameCache::isKnownContentFolder(const juce::String& folderId) const {
    return properties.listsFolder(folderId.substring(PresetKind::prefixLength));
}

bool PresetNameCache::isExpansionFolder(const juce::String& folderId) const {
    return isKnownContentFolder(folderId) &&
           folderId.substring(PresetKind::prefixLength)
               .startsWithIgnoreCase(PresetNames::expansionPrefix);
}

juce::StringArray PresetNameCache::findFoldersOfPreset(const juce::String& name) const {
    return table.foldersOfPreset(name);
}

void PresetNameCache::fileChanged(const juce::File& file) {
    if (PresetNames::isPresetFileName(file.getFileName()))
        presetFileChanged(file);
    else
        listFileChanged(file);
}

void PresetNameCache::presetFileChanged(const juce::File& file) {
    // Where the scan looks: at any depth below the user presets, or directly in a content folder.
    const auto folder = file.getParentDirectory();
    const auto userPresets = Paths::folder(Paths::InUserFolder::presets);
    const auto root = getPresetRoot();
    const bool isUser = userPresets != juce::File() && file.isAChildOf(userPresets);
    // A content preset must lie exactly one folder below the root; deeper files are ignored, as is
    // any content file while no root is set.
    if (!isUser && (root == juce::File() || folder.getParentDirectory() != root))
        return;
    const auto below = file.getRelativePathFrom(isUser ? userPresets : root);
    if (below.startsWithChar('.') || below.contains("/."))
        return;

    // Subfolders of the user presets do not show in the id: "Pads/Glow.fxp" there becomes
    // "usr/User presets/-- Glow", while in a content folder "Pads" it becomes "dir/Pads/-- Glow".
    const auto kind = isUser ? PresetKind::user : PresetKind::content;
    const auto listFolder = isUser ? juce::String(PresetNames::userFolder) : folder.getFileName();
    const auto idOf = [&](const juce::File& preset) {
        return PresetPath(kind + listFolder + "/" +
                          PresetPath::catalogueName(preset.getFileNameWithoutExtension()));
    };
    const auto preset = idOf(file);
    const auto listed = table.find(preset.path);
    // Names that differ only in case are one entry, whose file may have been renamed to the other.
    const bool listedFileExists =
        listed.has_value() && PresetPath::getPresetFile(listed->path).existsAsFile();

    if (file.existsAsFile()) {
        // The entry already has this exact spelling, so a file that was merely written again
        // causes no notice.
        if (listed && listed->path == preset.path)
            return;
        // The entry is spelled in another case and its own file is gone, so this is a rename:
        // moving the entry keeps its likes, bookmarks and history.
        if (listed && !listedFileExists)
            replaceEntry(*listed, preset);
        else if (table.addOnce(preset))
            listeners.call([&](Listener& l) { l.presetAdded(preset); });
    } else if (listed && (listed->path == preset.path || !listedFileExists)) {
        // A report of a missing file can be half of a rename in letter case. If "Glow.fxp" is gone
        // but "glow.fxp" is there, the entry is moved; removing it would drop the preset from the
        // user's lists.
        if (const auto renamed = withCaseOnDisk(file); renamed.existsAsFile())
            replaceEntry(*listed, idOf(renamed));
        else if (removePreset(*listed))
            listeners.call([&](Listener& l) { l.presetRemoved(*listed); });
    }
}

// Table and lists are changed before anyone is told. Removal is announced before addition, so a
// listener that compares ids without case does not drop the new entry.
void PresetNameCache::replaceEntry(const PresetPath& from, const PresetPath& to) {
    movePreset(from, to);
    listeners.call([&](Listener& l) { l.presetRemoved(from); });
    listeners.call([&](Listener& l) { l.presetAdded(to); });
}

void PresetNameCache::listFileChanged(const juce::File& file) {
    struct ListFile {
        const char* name;
        bool (PresetNameCache::*load)();
        void (Listener::*changed)();
    };
    // Each row ties a file name to its loader and its notice, so another list file needs just one
    // more row. Files with other names are ignored.
    static constexpr ListFile listFiles[] = {
        {ListFileNames::likes, &PresetNameCache::loadLikes, &Listener::likesChanged},
        {ListFileNames::bookmarks, &PresetNameCache::loadBookmarks, &Listener::bookmarksChanged},
        {ListFileNames::history, &PresetNameCache::loadHistory, &Listener::historyChanged},
        {ListFileNames::searchTerms, &PresetNameCache::loadSearchTerms,
         &Listener::searchTermsChanged},
        {ListFileNames::favorites, &PresetNameCache::loadFavorites, &Listener::favoritesChanged},
    };
    for (const auto& list : listFiles)
        if (file.getFileName().equalsIgnoreCase(list.name)) {
            (this->*list.load)();
            // The listeners are called whatever the loader returned, and after it has run, so they
            // read the current lists.
            listeners.call(list.changed);
            return;
        }
}

} // namespace Kivo
