// The librarian's filter pass, the storing of its view and the category counts.

#include "ui/pages/librarian/GUI_Librarian.h"

#include "base/text/NaturalOrder.h"
#include "model/tables/PresetCategories.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/SmallWidgets.h"
#include "ui/parts/librarymodel/ViewState.h"
#include "ui/widgets/text/SearchEditor.h"

using namespace Kivo;
using namespace Kivo::Librarian;
namespace L = Kivo::Librarian;

namespace {}

// The filter ----------------------------------------------------------------------------------

bool GUI_Librarian::isHistoryOnlySelected() const {
    // Exactly one selected row counts. History selected together with another folder gives false,
    // and updateCategoryCounts then counts the catalogue's presets instead of the history entries.
    const auto selected = folders->getSelectedRecords();
    return selected.size() == 1 &&
           folders->getRecord(selected[0]).id.startsWith(PresetKind::history);
}

L::FilterSelection GUI_Librarian::readSelection() const {
    L::FilterSelection selection;
    // The selection comes from the widgets and not from the settings, so applyFilter works on the
    // view as it stands, before storeFilterState copies it.
    selection.searchText = search->editor.getText();
    for (const auto& record : folders->records)
        selection.folderIds.push_back(record.id);
    selection.selectedFolders = folders->getSelectedRecords();
    selection.selectedCategories = categories->getSelectedEntries();
    selection.tagWord = tags->getMask();
    return selection;
}

void GUI_Librarian::applyFilter() {
    auto inputs = L::makeFilterInputs(readSelection(), services.catalogue);
    // Equal inputs keep the present rows, unless resortNeeded asks for a new pass, as after a
    // rename or a removed folder. An unfiltered view without rows is also run again.
    if (!resortNeeded && lastFilter == inputs &&
        !(inputs.isUnfiltered() && results->results.empty()))
        return;
    resortNeeded = false;
    results->scrollToEnsureRowIsOnscreen(0);
    auto result =
        L::runFilter(inputs, getSortOrder(), services.catalogue, juce::Time::getCurrentTime());
    results->results = std::move(result.rows);
    count->setCount(result.count);
    results->showHistoryColumn(inputs.historyMode);
    // Moved only here, because showHistoryColumn above still reads the inputs.
    lastFilter = std::move(inputs);
    results->updateContent();
    results->resized(); // the columns fit the width that the scroll bar leaves
    // The same preset may now be in another row, or in none, so its mark is found again by hash.
    selectPresetByHash(settings.selectedPresetHash);
    results->repaint();
}

void GUI_Librarian::storeFilterState() {
    // While selectPresetByHash moves the mark, or before scanned is set, storing would overwrite
    // the remembered view with a passing state.
    if (restoringSelection || !scanned)
        return;
    settings.tagFilter = tags->getMask();
    L::storeFolderSelection(folders->records, folders->getSelectedRecords(),
                            settings.selectedFolderHashes.data(), numFolderHashes);
    // Ids are packed from the front and at most numCategoryIds - 1 are kept, so a zero always
    // follows the last one. restoreCategorySelection stops at that zero.
    settings.selectedCategoryIds.fill(0);
    int written = 0;
    for (const int index : categories->getSelection())
        if (written < numCategoryIds - 1)
            settings.selectedCategoryIds[size_t(written++)] =
                categories->getEntries()[size_t(index)].id;
    // With no row selected the old hash stays, so a preset that the filter hides is marked again
    // once its row returns.
    if (const int row = results->getSelectedRow(); row >= 0)
        settings.selectedPresetHash = hashOfText(results->getRow(row).path);
    // pushHistory copies folders, categories and tags out of the settings, so they must be filled
    // by now.
    pushHistory();
    settings.onViewChanged();
}

void GUI_Librarian::updateCategoryCounts() {
    // Known categories start at 0 and so keep their entry when nothing matches. A code that the
    // table lacks is added when first counted, and the map puts the entries in order of code.
    std::map<juce::String, int> counts;
    for (size_t i = 0; i < presetCategories.size(); ++i)
        counts[juce::String(std::string(getCategoryCode(i)))] = 0;
    const auto selected = folders->getSelectedRecords();
    auto countEntries = [&counts](const std::vector<PresetPath>& entries, auto keep) {
        for (const auto& entry : entries)
            if (keep(entry))
                ++counts[L::categoryCodeOf(entry.path)];
    };
    if (isHistoryOnlySelected()) {
        countEntries(services.catalogue.getHistoryIds(), [](const PresetPath&) { return true; });
    } else {
        std::unordered_set<juce::String> parents;
        // Without a selection, a search text with a slash limits the count to the listed folders,
        // leaving out row 0. Without a slash, everything but the bookmarks counts.
        if (selected.empty()) {
            if (storedSearchText(settings).containsChar('/'))
                for (size_t r = 1; r < folders->records.size(); ++r)
                    parents.insert(folders->records[r].id);
        } else {
            for (const int index : selected)
                parents.insert(folders->getRecord(index).id);
        }
        const bool everyPreset = selected.empty() && !storedSearchText(settings).containsChar('/');
        countEntries(services.catalogue.getPresets(), [&](const PresetPath& entry) {
            return !entry.path.startsWith(PresetKind::bookmark) &&
                   (everyPreset || parents.contains(PresetPath::getParentId(entry.path)));
        });
    }
    std::vector<GUI_LibCategories::Entry> entries;
    for (const auto& [code, number] : counts) {
        auto text = PresetNameCache::getCategoryEntry(code);
        // A code without a name stands in for it: "XY" gives the text "XY XY".
        if (text.isEmpty())
            text = code + " " + code;
        entries.push_back({text, GUI_LibCategories::idOfCode(code), number});
    }
    categories->updateButtons(entries);
}

// The counts come first, because updateButtons sets the entries in which the stored category ids
// are then looked up.
void GUI_Librarian::buildTree() {
    updateCategoryCounts();
    restoreCategorySelection(settings.selectedCategoryIds.data(), numCategoryIds);
}

void GUI_Librarian::folderSelectionChanged() {
    // Code that changes several selections at once clears built meanwhile, so that the view is not
    // filtered and stored halfway.
    if (!built)
        return;
    buildTree();
    applyFilter();
    storeFilterState();
}
