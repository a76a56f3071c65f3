#include "ui/pages/librarian/GUI_Librarian.h"

#include "base/codec/Hashes.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"
#include "library/history/LibrarianHistory.h"
#include "library/previews/PresetPreviews.h"
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/Modal.h"
#include "ui/editor/FocusOrder.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/SmallWidgets.h"
#include "ui/pages/librarian/model/LibraryFiles.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/text/SearchEditor.h"

using namespace Kivo;
namespace L = Kivo::Librarian;

namespace {

constexpr int maxSearchCharacters = 128;
constexpr int searchTextBytes = GUI_LibrarianSettings::searchTextBytes - 1;
constexpr int numFolderHashes = GUI_LibrarianSettings::numFolderHashes;
constexpr int numCategoryIds = GUI_LibrarianSettings::numCategoryIds;
constexpr int codeLength = int(categoryCodeLength);
constexpr double defaultVolume = 64.0, volumeDetent = 0.15;

uint64_t hashOfText(const juce::String& text) {
    return xxHash64(utf8View(text));
}

juce::String storedSearchText(const GUI_LibrarianSettings& settings) {
    return juce::String::fromUTF8(
        settings.searchText.data(),
        int(stringLength(settings.searchText.data(), settings.searchText.size())));
}

void storeSearchText(GUI_LibrarianSettings& settings, const juce::String& text) {
    copyString(settings.searchText, utf8View(L::limitUtf8(text, searchTextBytes)));
}

} // namespace

GUI_Librarian::GUI_Librarian(GUI_LibrarianSettings record, LibrarianServices librarianServices)
    : SkinnedComponent("librarian"), services(librarianServices),
      search(std::make_unique<SearchEditor>(Icons::searchField)),
      back(std::make_unique<PathButton>("back", Icons::libHisBack, true, 0.1f)),
      next(std::make_unique<PathButton>("next", Icons::libHisNext, true, 0.1f)),
      reset(std::make_unique<PathButton>("reset", Icons::libHisReset, false, 0.2f)),
      selectionCaption(std::make_unique<juce::Label>("sel", "Selection")),
      filterCaption(std::make_unique<juce::Label>("fil", "Filtered Presets")),
      count(std::make_unique<GUI_Count>()), previewSwitch(std::make_unique<PreviewEnable>()),
      previewVolume(std::make_unique<GUI_Dial>("preview volume", "macros")),
      line1(std::make_unique<GUI_DecorativeLine>("line1", Colour::textSecondary, 0.3f)),
      line2(std::make_unique<GUI_DecorativeLine>("line2", Colour::textSecondary, 0.3f)) {
    settings = std::move(record);
    tags = std::make_unique<GUI_LibTags>(*this);
    folders = std::make_unique<GUI_LibFolders>(*this);
    categories = std::make_unique<GUI_LibCategories>(*this);
    results = std::make_unique<GUI_LibResults>(*this);
    scanned = services.catalogue.isScanned();

    for (auto* caption : {selectionCaption.get(), filterCaption.get()})
        caption->setAccessible(false);
    count->setAccessible(false);
    services.catalogue.addActionListener(this);
    services.editorMessages.addActionListener(this);
    results->setRowHeight(std::max(1, settings.resultRowHeight));

    search->setName("search");
    search->editor.setName("preset search");
    search->editor.setInputRestrictions(maxSearchCharacters);
    search->editor.setFontFollowsHeight(false);
    search->editor.useStandardFocusOnClick();
    search->editor.focusAfterEditing = results.get();
    search->editor.setText(storedSearchText(settings), false);
    search->editor.onTextChange = [this] { searchTextChanged(); };
    addAndMakeVisible(*search);

    if (settings.history != nullptr) {
        back->setTitle("search back");
        next->setTitle("search next");
        back->onClick = [this] { settings.history->goBack(); };
        next->onClick = [this] { settings.history->goForward(); };
        addAndMakeVisible(*back);
        addAndMakeVisible(*next);
        juce::WeakReference<GUI_Librarian> self(this);
        settings.history->onNavigate = [self](const GUI_Lib_History::HistoryItem& item) {
            if (self != nullptr)
                self->applyHistoryItem(item);
        };
        settings.history->onChange = [self] {
            if (self == nullptr)
                return;
            self->back->setEnabled(self->settings.history->canGoBack());
            self->next->setEnabled(self->settings.history->canGoForward());
        };
        settings.history->onChange();
    } else {
        // Never shown without a history, but where the page's layout looks for them.
        addChildComponent(*back);
        addChildComponent(*next);
    }

    reset->setButtonText("RESET");
    reset->setTitle("filter reset");
    reset->setTooltip("reset filters");
    reset->setClickingTogglesState(false);
    reset->setColour(Colour::outlineButtonOff, juce::Colour(0xffbbbbbb));
    reset->setColour(Colour::outlineButtonOn, juce::Colour(0xffff1493).withAlpha(0.5555556f));
    reset->onClick = [this] { resetFilters(); };
    addAndMakeVisible(*reset);

    previewSwitch->setTitle("preview enable");
    previewSwitch->setTooltip("preview enable");
    previewSwitch->setButtonText("Preview");
    previewSwitch->setClickingTogglesState(false);
    previewSwitch->setToggleState(settings.previewEnabled, juce::dontSendNotification);
    previewSwitch->onClick = [this] { togglePreview(); };
    addAndMakeVisible(*previewSwitch);

    previewVolume->setTitle("preview volume");
    previewVolume->setRange(0.0, 127.0, 1.0);
    previewVolume->setDefaultValue(defaultVolume, volumeDetent);
    previewVolume->setValuePopupShown(true, true);
    previewVolume->textFromValueFunction = [](double value) {
        return "preview " + juce::String(juce::roundToInt(value));
    };
    previewVolume->setValue(settings.previewVolume, juce::dontSendNotification);
    previewVolume->setEnabled(settings.previewEnabled);
    previewVolume->onValueChange = [this] { volumeChanged(); };

    for (juce::Component* part : std::initializer_list<juce::Component*>{
             previewVolume.get(), tags.get(), folders.get(), categories.get(), results.get(),
             selectionCaption.get(), filterCaption.get(), count.get(), line1.get(), line2.get()})
        addAndMakeVisible(*part);
    results->addActionListener(this);

    applyFilter();
    parsedSearch = parseSearchText();
    assignFocusOrder(*this);
    search->toFront(false);
    services.catalogue.addListener(this);
}

GUI_Librarian::~GUI_Librarian() {
    services.catalogue.removeListener(this);
    if (settings.history != nullptr) {
        settings.history->onNavigate = nullptr;
        settings.history->onChange = nullptr;
    }
    results->removeActionListener(this);
    services.editorMessages.removeActionListener(this);
    services.catalogue.removeActionListener(this);
}

// Settings and view ---------------------------------------------------------------------------

uint8_t GUI_Librarian::getGroupsExpanded() const {
    return services.groupsExpanded != nullptr ? *services.groupsExpanded : uint8_t(0xff);
}

uint8_t GUI_Librarian::getGroupsAsIcons() const {
    return services.groupsAsIcons != nullptr ? *services.groupsAsIcons : uint8_t(0);
}

void GUI_Librarian::setGroupBits(uint8_t expanded, uint8_t asIcons) {
    if (services.groupsExpanded != nullptr)
        *services.groupsExpanded = expanded;
    if (services.groupsAsIcons != nullptr)
        *services.groupsAsIcons = asIcons;
    services.preferences.defaultGroupExpanded = int8_t(expanded);
    services.preferences.defaultGroupIcons = int8_t(asIcons);
    services.preferences.save();
}

L::SortOrder GUI_Librarian::getSortOrder() const {
    return {.column = settings.sortColumn, .forwards = settings.sortAscending};
}

juce::String GUI_Librarian::getColumnLayout() const {
    return results->getColumnLayout();
}

int GUI_Librarian::getCount() const {
    return count->getCount();
}

void GUI_Librarian::updatePreviewVisibility() {
    const bool shown = !services.preferences.singleClickPresetLoad;
    previewSwitch->setVisible(shown);
    previewVolume->setVisible(shown);
}

void GUI_Librarian::setSearchText(const juce::String& text) {
    search->editor.setText(text, false);
    search->updateClearButton();
}

void GUI_Librarian::build() {
    updatePreviewVisibility();
    built = false;
    setSearchText(storedSearchText(settings));
    search->editor.onReturnKey = [this] { storeSearchTerm(); };
    search->historyProvider = [this] { return services.catalogue.getSearchTerms(); };
    search->onDeleteHistoryItem = [this](const juce::String& term) {
        services.catalogue.removeSearchTerm(term);
    };
    search->setHistoryOption(true);
    search->updateClearButton();
    tags->setMask(settings.tagFilter);
    if (const auto order = services.preferences.librarianHeaderOrder.get(); order.isNotEmpty()) {
        results->getHeader().restoreFromString(order);
        results->resized(); // the stored widths are fitted to the table again
        settings.sortColumn = results->getHeader().getSortColumnId();
        settings.sortAscending = results->getHeader().isSortedForwards();
        if (settings.sortColumn == 0) {
            settings.sortColumn = L::ResultColumn::name;
            settings.sortAscending = true;
        }
    }
    results->getHeader().setSortColumnId(settings.sortColumn, settings.sortAscending);
    refreshFolderGroups();
    buildTree();
    resortNeeded = true;
    applyFilter();
    built = true;
}

void GUI_Librarian::refreshAll() {
    folders->updateContent();
    restoreFolderSelection(settings.selectedFolderHashes.data(), numFolderHashes);
    refreshAfterScan();
    folders->scrollToSelectedFolder();
    results->scrollToEnsureRowIsOnscreen(std::max(0, results->getSelectedRow()));
}

void GUI_Librarian::refreshAfterScan() {
    refreshFolderGroups();
    if (folders->getNumItems() < 2)
        return;
    buildTree();
    resortNeeded = true;
    applyFilter();
    if (settings.folderScrollY < 0) {
        folders->scrollToSelectedFolder();
        settings.folderScrollY = folders->getViewport().getViewPositionY();
    }
    if (settings.resultScrollY < 0) {
        results->scrollToEnsureRowIsOnscreen(std::max(0, results->getSelectedRow()));
        settings.resultScrollY = results->getViewport()->getViewPositionY();
    }
    auto& gridView = folders->getViewport();
    if (gridView.getViewPositionY() != settings.folderScrollY)
        gridView.setViewPosition(gridView.getViewPositionX(), settings.folderScrollY);
    auto& tableView = *results->getViewport();
    if (tableView.getViewPositionY() != settings.resultScrollY)
        tableView.setViewPosition(tableView.getViewPositionX(), settings.resultScrollY);
    if (settings.history != nullptr && settings.history->getNumItems() == 0)
        pushHistory();
    parsedSearch = parseSearchText();
}

void GUI_Librarian::setPreviewEnabled(bool enabled) {
    settings.previewEnabled = enabled;
    previewSwitch->setToggleState(enabled, juce::dontSendNotification);
    previewVolume->setEnabled(enabled);
    previewVolume->setValue(settings.previewVolume, juce::dontSendNotification);
}

void GUI_Librarian::togglePreview() {
    setPreviewEnabled(!settings.previewEnabled);
    settings.onSettingsChanged();
}

void GUI_Librarian::volumeChanged() {
    settings.previewVolume = uint8_t(int(previewVolume->getValue()));
    settings.onSetDefaultPreviewVolume();
}

// The filter ----------------------------------------------------------------------------------

bool GUI_Librarian::isHistoryOnlySelected() const {
    const auto selected = folders->getSelectedRecords();
    return selected.size() == 1 &&
           folders->getRecord(selected[0]).id.startsWith(PresetKind::history);
}

L::FilterSelection GUI_Librarian::readSelection() const {
    L::FilterSelection selection;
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
    lastFilter = std::move(inputs);
    results->updateContent();
    results->resized(); // the columns fit the width that the scroll bar leaves
    selectPresetByHash(settings.selectedPresetHash);
    results->repaint();
}

void GUI_Librarian::storeFilterState() {
    if (restoringSelection || !scanned)
        return;
    settings.tagFilter = tags->getMask();
    L::storeFolderSelection(folders->records, folders->getSelectedRecords(),
                            settings.selectedFolderHashes.data(), numFolderHashes);
    settings.selectedCategoryIds.fill(0);
    int written = 0;
    for (const int index : categories->getSelection())
        if (written < numCategoryIds - 1)
            settings.selectedCategoryIds[size_t(written++)] =
                categories->getEntries()[size_t(index)].id;
    if (const int row = results->getSelectedRow(); row >= 0)
        settings.selectedPresetHash = hashOfText(results->getRow(row).path);
    pushHistory();
    settings.onViewChanged();
}

void GUI_Librarian::updateCategoryCounts() {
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
        if (text.isEmpty())
            text = code + " " + code;
        entries.push_back({text, GUI_LibCategories::idOfCode(code), number});
    }
    std::ranges::sort(entries, [](const auto& a, const auto& b) {
        return compareNatural(utf8View(a.text.substring(codeLength + 1)),
                              utf8View(b.text.substring(codeLength + 1))) < 0;
    });
    categories->updateButtons(std::move(entries));
}

void GUI_Librarian::buildTree() {
    updateCategoryCounts();
    restoreCategorySelection(settings.selectedCategoryIds.data(), numCategoryIds);
}

void GUI_Librarian::folderSelectionChanged() {
    if (!built)
        return;
    buildTree();
    applyFilter();
    storeFilterState();
}

// Search and navigation -------------------------------------------------------------------------

L::ParsedSearch GUI_Librarian::parseSearchText() const {
    return L::parseSearchText(search->editor.getText());
}

void GUI_Librarian::searchTextChanged() {
    storeSearchText(settings, search->editor.getText());
    const auto parsed = parseSearchText();
    if (parsed.folderFilters != parsedSearch.folderFilters) {
        refreshFolderGroups();
        buildTree();
        applyFilter();
        storeFilterState();
    } else if (parsed.words != parsedSearch.words) {
        applyFilter();
        storeFilterState();
    }
    parsedSearch = parsed;
}

void GUI_Librarian::storeSearchTerm() {
    const auto text = search->editor.getText().trim();
    if (!results->results.empty() && text.isNotEmpty())
        services.catalogue.addSearchTerm(text);
}

void GUI_Librarian::pushHistory() {
    if (settings.history == nullptr)
        return;
    GUI_Lib_History::HistoryItem item;
    item.searchText = search->editor.getText();
    item.viewState = int(settings.tagFilter);
    item.selectionValue = results->getSelectedRow() >= 0 ? int64_t(settings.selectedPresetHash) : 0;
    std::memcpy(item.stateBlock.data(), settings.selectedFolderHashes.data(),
                item.stateBlock.size());
    std::memcpy(item.extraBlock.data(), settings.selectedCategoryIds.data(),
                item.extraBlock.size());
    settings.history->setCurrent(item);
}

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
    const bool wasBuilt = std::exchange(built, false);
    refreshFolderGroups();
    // Back must return to the earlier folders even when the list itself did not change.
    restoreFolderSelection(settings.selectedFolderHashes.data(), numFolderHashes);
    buildTree();
    built = wasBuilt;
    applyFilter();
    parsedSearch = parseSearchText();
}

void GUI_Librarian::resetFilters() {
    const bool wasBuilt = std::exchange(built, false);
    tags->clear();
    folders->deselectAll();
    categories->clearSelection();
    settings.selectedCategoryIds.fill(0);
    settings.selectedFolderHashes.fill(0);
    results->selectRow(0);
    search->editor.setText({}, true);
    storeSearchText(settings, {});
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
    const bool was = std::exchange(restoringSelection, true);
    const juce::ScopeGuard restore{[this, was] { restoringSelection = was; }};
    if (hash == 0) {
        results->selectRow(0);
        return;
    }
    for (size_t row = 0; row < results->results.size(); ++row)
        if (hashOfText(results->results[row].path) == hash) {
            results->selectAndCentreRow(int(row));
            return;
        }
    results->deselectAllRows();
}

void GUI_Librarian::stepPreset(int delta) {
    const int rows = int(results->results.size());
    if (rows == 0)
        return;
    auto wrap = [rows](int i) { return ((i % rows) + rows) % rows; };
    int i = wrap(results->getSelectedRow() + delta);
    for (int tried = 0; results->isSeparatorRow(i); ++tried) {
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
    int i = wrap((selected.empty() ? -1 : selected.front()) + delta);
    for (int tried = 0; folders->getRecord(i).id.startsWith(PresetKind::separator); ++tried) {
        if (tried >= numRecords)
            return;
        i = wrap(i + delta);
    }
    folders->selectRecord(i);
    if (const int first = results->findSelectableRow(0, 1); first >= 0) {
        results->selectRow(first);
        loadSelectedPreset();
    }
}

void GUI_Librarian::selectRandomPreset() {
    std::vector<int> candidates;
    for (size_t row = 0; row < results->results.size(); ++row)
        if (const auto& path = results->results[row].path;
            path.isNotEmpty() && !L::isSeparator(path))
            candidates.push_back(int(row));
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
    if (results->isShowing() && !Modal::isAnyOpen())
        results->grabKeyboardFocus();
}

// Loading -------------------------------------------------------------------------------------

void GUI_Librarian::loadSelectedPreset() {
    settings.onPreviewStop();
    const auto row = results->getRow(results->getSelectedRow());
    if (row.path.isEmpty() || L::isSeparator(row.path))
        return;
    const auto file = PresetPath::getPresetFile(row.path);
    if (!row.path.startsWith(PresetKind::history))
        services.catalogue.addToHistory(PresetPath::getRelativePath(row.path));
    if (const auto text = search->editor.getText().trim(); text.isNotEmpty())
        services.catalogue.addSearchTerm(text);
    settings.onLoadPreset(file);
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

// Folder groups -------------------------------------------------------------------------------

void GUI_Librarian::refreshFolderGroups() {
    auto entries = L::buildFolderGroups(services.catalogue, storedSearchText(settings));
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
    const bool wasBuilt = std::exchange(built, false);
    const auto found = L::findStoredFolders(folders->records, hashes, max);
    if (found.empty())
        folders->selectItem(0, true);
    else
        folders->selectRecords(found);
    built = wasBuilt;
}

void GUI_Librarian::restoreCategorySelection(const uint16_t* ids, int max) {
    std::vector<int> selection;
    const auto& entries = categories->getEntries();
    for (int i = 0; i < max && ids[i] != 0; ++i)
        for (size_t e = 0; e < entries.size(); ++e)
            if (entries[e].id == ids[i]) {
                selection.push_back(int(e));
                break;
            }
    categories->setSelection(selection);
}

int GUI_Librarian::renameFolder(const juce::String& from, const juce::String& to) {
    const auto& table = services.catalogue.getFolders();
    if (!table.contains(from) || table.contains(to))
        return -1;
    if (const auto error = L::renameContentFolder(from, to)) {
        showError("Rename folder", *error);
        return -1;
    }
    const int renamed = services.catalogue.renameFolder(from, to);
    if (renamed < 0)
        return renamed;
    if (settings.history != nullptr)
        settings.history->commit();
    results->renameRows(from, to);
    refreshFolderGroups();
    if (const int index = L::findFolder(folders->records, to); index >= 0)
        folders->selectRecord(index);
    return renamed;
}

void GUI_Librarian::removeFolderNow(const juce::String& id) {
    if (!services.catalogue.getFolders().contains(id))
        return;
    if (id.startsWith(PresetKind::content) || id.startsWith(PresetKind::user)) {
        if (const auto error = L::deleteFolderPresetFiles(id, services.previews)) {
            showError("Delete folder", *error);
            return;
        }
        if (id.startsWith(PresetKind::content))
            if (const auto error = L::removeEmptyFolder(id))
                showError("Delete folder", *error);
        removeFolderEntry(id, id.startsWith(PresetKind::user) ? 0 : -1);
    } else if (id.startsWith(PresetKind::bookmark)) {
        removeFolderEntry(id, -1);
    }
}

void GUI_Librarian::removeFolderEntry(const juce::String& id, int delta) {
    services.catalogue.removeFolder(id);
    const int before = L::findFolder(folders->records, id);
    refreshFolderGroups();
    resortNeeded = true;
    applyFilter();
    folders->selectRecord(std::max(before + delta, 1));
}

bool GUI_Librarian::renamePreset(const PresetPath& from, const PresetPath& to) {
    // A bookmark or history row names its preset: that file is renamed, and the lists follow.
    const auto source = PresetPath::resolveListEntry(from);
    const auto target = PresetPath::resolveListEntry(to);
    if (const auto error = L::movePresetFile(source, target)) {
        showError("Rename Preset", *error);
        return false;
    }
    services.catalogue.movePreset(source, target);
    if (services.previews != nullptr)
        services.previews->renamePreview(source, target);
    const int previous = results->getSelectedRow();
    resortNeeded = true;
    applyFilter();
    const int row = results->findRow(to.path);
    results->selectRow(row >= 0 ? row : previous);
    storeFilterState();
    return true;
}

void GUI_Librarian::addBookmark(const juce::String& entry) {
    if (!services.catalogue.addBookmark(entry))
        return;
    const auto id = PresetKind::bookmark + entry.upToFirstOccurrenceOf("/", false, false);
    if (const int index = L::findFolder(folders->records, id); index >= 0) {
        ++folders->records[size_t(index)].count;
        folders->updateContent();
        folders->repaint();
    }
}

int GUI_Librarian::addFolderAndRename(const juce::String& id) {
    if (id.startsWith(PresetKind::content))
        if (const auto error = L::createContentFolder(id)) {
            showError("New folder", *error);
            return -1;
        }
    services.catalogue.addFolder(id);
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

// The base's folder list ----------------------------------------------------------------------

GUI_LibrarianBase::FolderEntry GUI_Librarian::getFolderEntry(int index) const {
    const auto record = folders->getRecord(index);
    if (record.id.isEmpty())
        return {};
    return {PresetPath(record.id), record.count, L::getFolderDisplayName(record.id)};
}

int GUI_Librarian::getNumSelectedFolders() const {
    return int(folders->getSelectedRecords().size());
}

int GUI_Librarian::getFirstSelectedFolder() const {
    const auto selected = folders->getSelectedRecords();
    return selected.empty() ? -1 : selected.front();
}

std::vector<GUI_LibrarianBase::RowRange> GUI_Librarian::getSelectedFolderRanges() const {
    std::vector<RowRange> ranges;
    for (const int index : folders->getSelectedRecords()) {
        if (!ranges.empty() && ranges.back().end == index)
            ++ranges.back().end;
        else
            ranges.push_back({index, index + 1});
    }
    return ranges;
}

// Messages and catalogue events -----------------------------------------------------------------

void GUI_Librarian::actionListenerCallback(const juce::String& message) {
    if (message == CatalogueMessage::presetsScanned) {
        scanned = true;
        refreshAfterScan();
        focusResults();
        folders->setScanning(false);
    } else if (message == CatalogueMessage::tagsRefreshed) {
        refreshResultRows();
    } else if (message == "sortOrder_changed") {
        resortNeeded = true;
        applyFilter();
    } else if (message == "singleClickPresetLoad_changed") {
        updatePreviewVisibility();
    }
}

bool GUI_Librarian::editorHasFocus() const {
    auto* top = getTopLevelComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return top != nullptr && focused != nullptr && (focused == top || top->isParentOf(focused));
}

void GUI_Librarian::presetAdded(const PresetPath& path) {
    const auto parent = PresetPath::getParentId(path.path);
    const int index = L::findFolder(folders->records, parent);
    if (index < 0)
        return;
    ++folders->records[size_t(index)].count;
    folders->updateContent();
    refreshFolderGroups();
    if (editorHasFocus())
        folders->selectRecord(L::findFolder(folders->records, parent));
    resortNeeded = true;
    applyFilter();
    refreshResultRows();
    if (editorHasFocus())
        if (const int row = results->findRow(path.path); row >= 0)
            results->selectAndCentreRow(row);
}

void GUI_Librarian::presetRemoved(const PresetPath& removed) {
    // The file is gone or was written anew: nothing here touches the disk.
    const auto path = removed;
    const auto rest = path.path.substring(PresetKind::prefixLength);
    const auto parent = path.path.substring(0, PresetKind::prefixLength) +
                        rest.upToFirstOccurrenceOf("/", false, false);
    if (const int index = L::findFolder(folders->records, parent); index >= 0) {
        --folders->records[size_t(index)].count;
        folders->updateContent();
        folders->repaint();
    }
    const auto kept = categories->getSelection();
    updateCategoryCounts();
    categories->setSelection(kept);

    auto& rows = results->results;
    const int row = results->findRow(path.path);
    if (row < 0)
        return;
    rows.erase(rows.begin() + row);
    if (row > 0 && L::isSeparator(rows[size_t(row) - 1].path) &&
        (size_t(row) >= rows.size() || L::isSeparator(rows[size_t(row)].path)))
        rows.erase(rows.begin() + row - 1);
    count->setCount(L::countPresets(rows));
    results->updateContent();
    results->selectRow(std::max(row - 1, 0));
}

void GUI_Librarian::likesChanged() {
    results->repaint();
}

void GUI_Librarian::bookmarksChanged() {
    build();
    refreshResultRows();
}

void GUI_Librarian::historyChanged() {
    // The history's count follows every load; its rows only while it is shown.
    if (!isHistoryOnlySelected()) {
        refreshFolderGroups();
        return;
    }
    build();
    refreshResultRows();
}

void GUI_Librarian::favoritesChanged() {
    refreshFolderGroups();
    buildTree();
    applyFilter();
}

// Looks ---------------------------------------------------------------------------------------

void GUI_Librarian::skinChanged() {
    const auto text = findColour(Colour::text, true);
    auto& field = search->editor;
    field.setFont(getFontFor(*this, FontWeight::medium, 12.0f));
    field.setTextToShowWhenEmpty("Search presets", findColour(Colour::textSecondary, true));
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour(juce::TextEditor::textColourId, text);
    field.setColour(juce::TextEditor::focusedOutlineColourId, text);
    search->getProperties().set("borderWidth", 1.0);
    search->historyBackgroundColour = findColour(Colour::containerBG, true);
    search->setColour(PathIcon::iconColourId, text.withMultipliedAlpha(0.33f));

    selectionCaption->setFont(getFontFor(*this, FontWeight::bold, 15.0f));
    filterCaption->setFont(getFontFor(*this, FontWeight::medium, 12.0f));
    for (auto* caption : {selectionCaption.get(), filterCaption.get()})
        caption->setColour(juce::Label::textColourId, text);

    previewVolume->setColour(juce::Slider::trackColourId, findColour(Colour::green, true));
    previewVolume->setColour(juce::Slider::thumbColourId, text);
    for (auto* button : {back.get(), next.get(), reset.get()}) {
        button->setColour(PathButton::iconOffColourId, text);
        button->setColour(PathButton::iconOffOverColourId, text);
    }
    reset->setColour(PathButton::backgroundOffColourId, findColour(Colour::containerFG, true));
    reset->setColour(PathButton::backgroundOffOverColourId, findColour(Colour::containerFG, true));
    reset->setInset(-3.0f);
    back->setScaleFactors(0.0f, 0.7f);
    next->setScaleFactors(0.0f, 0.7f);
}
