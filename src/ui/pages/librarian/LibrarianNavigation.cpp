// The librarian's search field, its back and next, stepping, and loading and previewing.

#include "ui/pages/librarian/GUI_Librarian.h"

#include "library/history/LibrarianHistory.h"
#include "ui/dialogs/Modal.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/parts/librarymodel/LoadedPreset.h"
#include "ui/parts/librarymodel/ViewState.h"
#include "ui/widgets/text/SearchEditor.h"

using namespace Kivo;
using namespace Kivo::Librarian;
namespace L = Kivo::Librarian;

// Search and navigation -------------------------------------------------------------------------

L::ParsedSearch GUI_Librarian::parseSearchText() const {
    return L::parseSearchText(search->editor.getText());
}

void GUI_Librarian::searchTextChanged() {
    // Stored before anything is compared, because refreshFolderGroups and updateCategoryCounts
    // read the stored text and not the editor.
    storeSearchText(settings, search->editor.getText());
    const auto parsed = parseSearchText();
    // Changed folder filters alter which folders are listed and what the categories count, so all
    // three lists are renewed. Changed words touch only the rows. A text that parses to the same
    // parts, as may happen with added blanks, runs no filter.
    if (parsed.folderFilters != parsedSearch.folderFilters) {
        refreshFolderGroups();
        buildTree();
        applyFilter();
        storeFilterState();
    } else if (parsed.words != parsedSearch.words) {
        applyFilter();
        storeFilterState();
    }
    // Kept for the next comparison, and set last because both branches above compare with the
    // former value.
    parsedSearch = parsed;
}

void GUI_Librarian::storeSearchTerm() {
    const auto text = search->editor.getText().trim();
    // A term is remembered only when it has found something.
    if (!results->results.empty() && text.isNotEmpty()) {
        services.catalogue.addSearchTerm(text);
        tellUnsavedLists();
    }
}

void GUI_Librarian::pushHistory() {
    if (settings.history == nullptr)
        return;
    GUI_Lib_History::HistoryItem item;
    item.searchText = search->editor.getText();
    // The casts here and in applyHistoryItem undo each other: a mask of 0x80000000 is kept as
    // -2147483648 and comes back as 0x80000000.
    item.viewState = int(settings.tagFilter);
    // Without a selected row the item holds 0, even though the settings still keep the hash of the
    // last chosen preset.
    item.selectionValue = results->getSelectedRow() >= 0 ? int64_t(settings.selectedPresetHash) : 0;
    // The length is that of the item's block, so the settings array must be at least as large. The
    // same holds for the categories below, and for the way back in applyHistoryItem.
    std::memcpy(item.stateBlock.data(), settings.selectedFolderHashes.data(),
                item.stateBlock.size());
    std::memcpy(item.extraBlock.data(), settings.selectedCategoryIds.data(),
                item.extraBlock.size());
    settings.history->setCurrent(item);
}

// The settings are filled first, since refreshFolderGroups, buildTree and applyFilter all take
// folders, categories or the marked preset from them. It ends without storeFilterState, which
// would hand the view to the history again.
void GUI_Librarian::applyHistoryItem(const GUI_Lib_History::HistoryItem& item) {
    setSearchText(item.searchText);
    settings.tagFilter = uint32_t(item.viewState);
    settings.selectedPresetHash = uint64_t(item.selectionValue);
    storeSearchText(settings, item.searchText);
    std::memcpy(settings.selectedFolderHashes.data(), item.stateBlock.data(),
                item.stateBlock.size());
    std::memcpy(settings.selectedCategoryIds.data(), item.extraBlock.data(),
                item.extraBlock.size());
    tags->setMask(settings.tagFilter);
    // With built cleared, the folder and category changes below do not each start a filter pass.
    // One pass follows when all are in place.
    const bool wasBuilt = std::exchange(built, false);
    refreshFolderGroups();
    // Back must return to the earlier folders even when the list itself did not change.
    restoreFolderSelection(settings.selectedFolderHashes.data(), numFolderHashes);
    buildTree();
    built = wasBuilt;
    applyFilter();
    // Brings the parsed text in line with the editor, so a later searchTextChanged with the same
    // text finds no difference.
    parsedSearch = parseSearchText();
}

void GUI_Librarian::resetFilters() {
    // Clearing the lists one after another would otherwise filter and store each state in between.
    const bool wasBuilt = std::exchange(built, false);
    tags->clear();
    folders->deselectAll();
    categories->clearSelection();
    // The stored ids must go too, or buildTree would select the old categories again.
    settings.selectedCategoryIds.fill(0);
    settings.selectedFolderHashes.fill(0);
    results->selectRow(0);
    search->editor.setText({}, true);
    storeSearchText(settings, {});
    // Set here so that a change message for the emptied editor finds nothing new to filter.
    parsedSearch = parseSearchText();
    refreshFolderGroups();
    buildTree();
    built = wasBuilt;
    applyFilter();
    storeFilterState();
    results->grabKeyboardFocus();
}

uint64_t GUI_Librarian::getSelectedPresetHash() const {
    const int row = results->getLastRowSelected();
    return row < 0 ? 0 : hashOfText(results->getRow(row).path);
}

void GUI_Librarian::selectPresetByHash(uint64_t hash) {
    // storeFilterState returns early while this is set, so marking a row neither rewrites the
    // stored hash nor adds to the history. The guard puts the former value back on both ways out.
    const bool was = std::exchange(restoringSelection, true);
    const juce::ScopeGuard restore{[this, was] { restoringSelection = was; }};
    // Nothing chosen, as in a new instance, marks nothing: the init sound is no row's.
    for (size_t row = 0; hash != noRowChosen() && row < results->results.size(); ++row)
        if (hashOfText(results->results[row].path) == hash) {
            results->selectAndCentreRow(int(row));
            return;
        }
    // The stored hash is left as it is, so the preset is marked again when a later filter shows
    // it.
    results->deselectAllRows();
}

void GUI_Librarian::markLoadedPreset(const juce::File& file) {
    const int selected = results->getSelectedRow();
    const int row = findRowOfLoadedPreset(results->results, selected, file);
    if (row == selected && row >= 0)
        return; // loaded from here, or marked already
    if (row >= 0) {
        results->selectAndCentreRow(row);
    } else {
        results->deselectAllRows();
        // Needed because storeFilterState keeps the old hash when no row is selected, and the next
        // applyFilter would mark the earlier preset again.
        settings.selectedPresetHash = noRowChosen();
    }
    storeFilterState();
}

void GUI_Librarian::stepPreset(int delta) {
    const int rows = int(results->results.size());
    if (rows == 0)
        return;
    // The second remainder brings negative values into range. With 5 rows, stepping back from row
    // 0 gives -1, then -1 + 5 = 4, the last row.
    auto wrap = [rows](int i) { return ((i % rows) + rows) % rows; };
    int i = wrap(results->getSelectedRow() + delta);
    for (int tried = 0; results->isSeparatorRow(i); ++tried) {
        // After as many steps as there are rows the search gives up, so a table of nothing but
        // separators can not loop forever.
        if (tried >= rows)
            return;
        i = wrap(i + delta);
    }
    results->selectRow(i);
    loadSelectedPreset();
}

void GUI_Librarian::stepFolder(int delta) {
    const int numRecords = int(folders->records.size());
    if (numRecords == 0)
        return;
    auto wrap = [numRecords](int i) { return ((i % numRecords) + numRecords) % numRecords; };
    const auto selected = folders->getSelectedRecords();
    // Several selected folders step from the first one. With none selected the start is -1, so a
    // step of 1 reaches row 0.
    int i = wrap((selected.empty() ? -1 : selected.front()) + delta);
    for (int tried = 0; folders->getRecord(i).id.startsWith(PresetKind::separator); ++tried) {
        if (tried >= numRecords)
            return;
        i = wrap(i + delta);
    }
    folders->selectRecord(i);
    // A folder without a selectable row is still selected, but nothing is loaded.
    if (const int first = results->findSelectableRow(0, 1); first >= 0) {
        results->selectRow(first);
        loadSelectedPreset();
    }
}

void GUI_Librarian::selectRandomPreset() {
    // Holds row numbers, so each preset is equally likely however many separators there are. For a
    // separator followed by two presets it is {1, 2}, and drawing 1 selects row 2.
    std::vector<int> candidates;
    for (size_t row = 0; row < results->results.size(); ++row)
        if (const auto& path = results->results[row].path;
            path.isNotEmpty() && !L::isSeparator(path))
            candidates.push_back(int(row));
    // nextInt needs a limit above zero.
    if (candidates.empty())
        return;
    const int r = juce::Random::getSystemRandom().nextInt(int(candidates.size()));
    results->selectRow(candidates[size_t(r)]);
    loadSelectedPreset();
}

void GUI_Librarian::refreshResultRows() {
    results->updateContent();
    results->repaint();
}

void GUI_Librarian::focusResults() {
    // An open dialog keeps the keyboard.
    if (results->isShowing() && !Modal::isAnyOpen())
        results->grabKeyboardFocus();
}

// Loading -------------------------------------------------------------------------------------

void GUI_Librarian::loadSelectedPreset() {
    // A running preview stops even when the selected row turns out to have nothing to load.
    settings.onPreviewStop();
    const auto row = results->getRow(results->getSelectedRow());
    if (row.path.isEmpty() || L::isSeparator(row.path))
        return;
    const auto file = PresetPath::getPresetFile(row.path);
    // A preset loaded from the history list is not entered into the history again.
    if (!row.path.startsWith(PresetKind::history))
        services.catalogue.addToHistory(PresetPath::getRelativePath(row.path));
    if (const auto text = search->editor.getText().trim(); text.isNotEmpty())
        services.catalogue.addSearchTerm(text);
    settings.onLoadPreset(file);
    // Comes after the load, so trouble with storing the lists does not hold back the preset.
    tellUnsavedLists();
}

void GUI_Librarian::previewSelectedPreset() {
    if (!settings.previewEnabled)
        return;
    const int selected = results->getSelectedRow();
    if (selected < 0)
        return;
    const auto relative = PresetPath::getRelativePath(results->getRow(selected).path);
    if (relative.isNotEmpty())
        settings.onPreviewStart(relative);
}
