// The librarian's folder groups and what it does to folders and presets.

#include "ui/pages/librarian/GUI_Librarian.h"

#include "library/history/LibrarianHistory.h"
#include "library/previews/PresetPreviews.h"
#include "ui/dialogs/DialogService.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/parts/librarymodel/ViewState.h"

using namespace Kivo;
using namespace Kivo::Librarian;
namespace L = Kivo::Librarian;

// Folder groups -------------------------------------------------------------------------------

void GUI_Librarian::refreshFolderGroups() {
    // The stored search text takes part in building the groups, so callers store a new text before
    // they come here.
    auto entries = L::buildFolderGroups(services.catalogue, storedSearchText(settings));
    // An unchanged list keeps its selection. Only a changed one has its selection restored from
    // the stored hashes, since the row numbers may have shifted.
    if (entries == folders->records) {
        folders->repaint();
        return;
    }
    folders->records = std::move(entries);
    folders->updateContent();
    restoreFolderSelection(settings.selectedFolderHashes.data(), numFolderHashes);
    folders->repaint();
}

void GUI_Librarian::restoreFolderSelection(const uint64_t* hashes, int max) {
    // Selecting rows here must not run folderSelectionChanged, which would filter and store the
    // view. The former value is put back rather than true, so a caller that has already cleared
    // built, such as applyHistoryItem, stays in its quiet state.
    const bool wasBuilt = std::exchange(built, false);
    const auto found = L::findStoredFolders(folders->records, hashes, max);
    // When none of the stored folders is listed any more, row 0 is selected.
    if (found.empty())
        folders->selectItem(0, true);
    else
        folders->selectRecords(found);
    built = wasBuilt;
}

void GUI_Librarian::restoreCategorySelection(const uint16_t* ids, int max) {
    std::vector<int> selection;
    const auto& entries = categories->getEntries();
    // The first zero ends the list: {5, 9, 0, 7} looks up 5 and 9 only. An id that no entry has is
    // passed over.
    for (int i = 0; i < max && ids[i] != 0; ++i)
        for (size_t e = 0; e < entries.size(); ++e)
            if (entries[e].id == ids[i]) {
                selection.push_back(int(e));
                break;
            }
    categories->setSelection(selection);
}

// Returns what the catalogue's rename returns, or -1 when the old folder is unknown, the new name
// is taken or the disk refuses.
int GUI_Librarian::renameFolder(const juce::String& from, const juce::String& to) {
    const auto& table = services.catalogue.getFolders();
    if (!table.contains(from) || table.contains(to))
        return -1;
    // The disk goes first. If it fails, the catalogue, the rows and the history still name the old
    // folder.
    if (const auto error = L::renameContentFolder(from, to)) {
        showError("Rename folder", *error);
        return -1;
    }
    if (from.startsWith(PresetKind::content))
        settings.onPresetMoved(PresetPath::toFolder(from), PresetPath::toFolder(to));
    const int renamed = services.catalogue.renameFolder(from, to);
    if (renamed < 0)
        return renamed;
    tellUnsavedLists();
    if (settings.history != nullptr)
        settings.history->commit();
    results->renameRows(from, to);
    refreshFolderGroups();
    // Looked up after the refresh, because the rebuilt list may hold the folder at another row.
    if (const int index = L::findFolder(folders->records, to); index >= 0)
        folders->selectRecord(index);
    return renamed;
}

// Content and user folders lose their preset files first and their entry last, so a failed
// deletion leaves the folder listed. Bookmark lists have only an entry to remove, and ids of other
// kinds are left alone.
void GUI_Librarian::removeFolderNow(const juce::String& id) {
    if (!services.catalogue.getFolders().contains(id))
        return;
    if (id.startsWith(PresetKind::content) || id.startsWith(PresetKind::user)) {
        if (const auto error = L::deleteFolderPresetFiles(id, services.previews)) {
            showError("Delete folder", *error);
            return;
        }
        if (id.startsWith(PresetKind::content))
            if (const auto error = L::removeEmptyFolder(id)) {
                // Its directory stays with what else it holds, so the folder stays listed.
                showError("Delete folder", *error);
                // Some presets are gone although the folder is not, so the groups and the rows are
                // both built anew.
                refreshFolderGroups();
                resortNeeded = true;
                applyFilter();
                return;
            }
        // The delta picks the row to select afterwards. With the removed folder at row 5, a user
        // folder selects row 5 again, where its successor moves up, and a content folder selects
        // row 4.
        removeFolderEntry(id, id.startsWith(PresetKind::user) ? 0 : -1);
    } else if (id.startsWith(PresetKind::bookmark)) {
        removeFolderEntry(id, -1);
    }
}

void GUI_Librarian::removeFolderEntry(const juce::String& id, int delta) {
    services.catalogue.removeFolder(id);
    tellUnsavedLists();
    // Taken before the refresh, which drops the row. A folder that was not listed gives -1, and
    // the lower limit of 1 below then selects row 1.
    const int before = L::findFolder(folders->records, id);
    refreshFolderGroups();
    resortNeeded = true;
    applyFilter();
    folders->selectRecord(std::max(before + delta, 1));
}

bool GUI_Librarian::renamePreset(const PresetPath& from, const PresetPath& to) {
    // A bookmark or history row names its preset: that file is renamed, and the lists follow.
    const auto source = PresetPath::resolveListEntry(from);
    // Both ids are resolved for the file, the catalogue and the preview, while the unresolved one
    // is kept to find the row in the table.
    const auto target = PresetPath::resolveListEntry(to);
    // A failed move returns before anything else has changed, so the catalogue and the preview
    // keep matching the file.
    if (const auto error = L::movePresetFile(source, target)) {
        showError("Rename Preset", *error);
        return false;
    }
    services.catalogue.movePreset(source, target);
    if (services.previews != nullptr)
        services.previews->renamePreview(source, target);
    settings.onPresetMoved(PresetPath::getPresetFile(source.path),
                           PresetPath::getPresetFile(target.path));
    tellUnsavedLists(); // the lists and the preview's tags
    // Read before applyFilter, which marks rows by the stored hash. That hash still belongs to the
    // old path and may leave no row marked.
    const int previous = results->getSelectedRow();
    resortNeeded = true;
    applyFilter();
    const int row = results->findRow(to.path);
    results->selectRow(row >= 0 ? row : previous);
    // Replaces the old path's hash with that of the row now selected.
    storeFilterState();
    return true;
}

void GUI_Librarian::addBookmark(const juce::String& entry) {
    if (!services.catalogue.addBookmark(entry))
        return;
    tellUnsavedLists();
    // The list's name is the part before the first slash: "Live/Bass/Deep" belongs to the list
    // "Live". Its count is raised in place, without building the groups again.
    const auto id = PresetKind::bookmark + entry.upToFirstOccurrenceOf("/", false, false);
    if (const int index = L::findFolder(folders->records, id); index >= 0) {
        ++folders->records[size_t(index)].count;
        folders->updateContent();
        folders->repaint();
    }
}

// Returns the new folder's row, or -1 when its directory can not be created or the refreshed list
// does not show it.
int GUI_Librarian::addFolderAndRename(const juce::String& id) {
    // Only content folders need a directory here. It is made before the catalogue learns of the
    // folder, so a failure leaves no entry behind.
    if (id.startsWith(PresetKind::content))
        if (const auto error = L::createContentFolder(id)) {
            showError("New folder", *error);
            return -1;
        }
    services.catalogue.addFolder(id);
    tellUnsavedLists();
    refreshFolderGroups();
    const int index = L::findFolder(folders->records, id);
    if (index < 0)
        return -1;
    folders->selectRecord(index);
    folders->startRename(index);
    return index;
}

void GUI_Librarian::showError(const juce::String& title, const juce::String& message) {
    services.dialogs.showErrorDialog(title, message, "OK");
}

void GUI_Librarian::tellUnsavedLists() {
    // Called after changes to the catalogue's lists. An empty message means there is nothing to
    // tell, and no dialog opens.
    if (const auto message = services.catalogue.takeUnsavedListsMessage(); message.isNotEmpty())
        showError(PresetNameCache::unsavedListsTitle, message);
}
