/*
 * Runs a preset browser of two linked lists side by side: folder rows, and the presets that a
 * filter yields for the selected folders. retroSettings holds the choices, scroll positions and
 * callbacks, and settings mirrors it, so a change to one must reach the other. Catalogue messages
 * and listener calls rebuild the folders first and the results second, because the filter reads
 * the folder selection. Selections are kept as hashes, not row numbers, so they survive a rebuild.
 * View state is passed out through onViewChanged, and not before a scan is done, so that
 * half-filled lists cannot overwrite the stored choice.
 */
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"

#include "base/text/NaturalOrder.h"
#include "engine/AsyncPresetIO.h"
#include "engine/OS.h"
#include "framework/Settings.h"
#include "library/previews/PresetPreviews.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/dialogs/Modal.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FocusOrder.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/parts/librarymodel/KeptScroll.h"
#include "ui/parts/librarymodel/LibrarianServices.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/parts/librarymodel/LoadedPreset.h"
#include "ui/parts/librarymodel/ResultFilter.h"
#include "ui/parts/librarymodel/ViewState.h"

#include <algorithm>
#include <unordered_set>

using namespace Kivo;
namespace L = Kivo::Librarian;

namespace retro {
namespace {

constexpr int prefixLength = PresetKind::prefixLength;
constexpr char allId[] = "all/[ All ]";

juce::String grouped(int64_t value) {
    return juce::String(formatGroupedNumber(value, ','));
}

/// The string library's 64-bit hash, summed over the ids: the key of a folder selection.
int64_t keyOf(const juce::StringArray& ids) {
    // A sum does not depend on the order of the ids. No ids give 0, which updateResults also gets
    // when all folders are chosen.
    int64_t key = 0;
    for (const auto& id : ids)
        key += id.hashCode64();
    return key;
}

// An empty title means that no separator goes above the row; in the user group just the bookmark
// lists get one.
juce::String sectionTitle(const juce::String& id, L::FolderGroup group) {
    switch (group) {
    case L::FolderGroup::user:
        return id.startsWith(PresetKind::bookmark) ? "Bookmarks" : "";
    case L::FolderGroup::favorites:
        return "Favorites";
    case L::FolderGroup::folders:
        return "Folders";
    case L::FolderGroup::expansions:
        return "Expansions";
    }
    return {};
}

} // namespace

GUI_Retro_Librarian::GUI_Retro_Librarian(GUI_Retro_LibrarianSettings record,
                                         const LibrarianServices& services)
    : SkinnedComponent("librarian"), catalogue(services.catalogue), dialogs(services.dialogs),
      preferences(services.preferences), previews(services.previews),
      editorMessages(services.editorMessages), retroSettings(std::move(record)), folders(*this),
      results(*this), bar(&layout, 1, true) {
    settings = retroSettings;
    catalogue.addActionListener(this);
    editorMessages.addActionListener(this);
    // Negative sizes are fractions of the whole width and positive ones are pixels. Each list may
    // take 20 to 80 percent; the preferred shares, 0.4484375 and 0.5515625, add up to 1. The bar's
    // minimum, maximum and preferred size are equal, which keeps its width fixed.
    layout.setItemLayout(0, -0.2, -0.8, -0.4484375);
    layout.setItemLayout(1, barWidth, barWidth, barWidth);
    layout.setItemLayout(2, -0.2, -0.8, -0.5515625);
    for (auto* list : {static_cast<GUI_Listbox*>(&folders), static_cast<GUI_Listbox*>(&results)}) {
        list->setRowHeight(rowHeight);
        list->getViewport()->setScrollBarThickness(scrollBarThickness);
    }
    results.getSortToggle().setToggleState(retroSettings.sortByName, juce::dontSendNotification);
    results.getSortToggle().onClick = [this] { toggleSort(); };
    addAndMakeVisible(folders);
    addAndMakeVisible(bar);
    addAndMakeVisible(results);
    folders.addListener(this);
    results.addListener(this);
    results.addActionListener(this);
    // If the catalogue was scanned before this browser opened, no further message need come for
    // it. Otherwise the flag waits for presetsScanned.
    scanDone = catalogue.isScanned();
    updateResults();
    assignFocusOrder(*this);
    catalogue.addListener(this);
}

namespace {

/// The view fields that the settings record and the instance's retro view state share, either way.
template <typename From, typename To>
void copyView(const From& from, To& to) {
    // The search text is left out because the two sides hold it differently: makeSettings reads
    // the stored characters, and onViewChanged writes them back and terminates them.
    to.folderScrollY = from.folderScrollY;
    to.spareScrollY = from.spareScrollY;
    to.resultScrollY = from.resultScrollY;
    to.tagFilter = from.tagFilter;
    to.selectedPresetHash = from.selectedPresetHash;
    to.selectedFolderHashes = from.selectedFolderHashes;
    to.selectedCategoryIds = from.selectedCategoryIds;
}

LibrarianServices servicesOf(EditorContext& editor) {
    return {.catalogue = editor.getPresetCatalogue(),
            .dialogs = editor.getDialogs(),
            .preferences = editor.getPreferences(),
            .editorMessages = editor.getActionBroadcaster(),
            .previews = &editor.getPresetPreviews()};
}

} // namespace

// makeSettings gets *this before any member is built. It may store the reference in callbacks but
// must not read through it.
GUI_Retro_Librarian::GUI_Retro_Librarian(EditorContext& editor)
    : GUI_Retro_Librarian(makeSettings(editor, *this), servicesOf(editor)) {
    // Set after the delegated constructor has run. A browser built from a bare record does not
    // pass here, which is why the reload methods test context for null.
    context = &editor;
}

GUI_Retro_LibrarianSettings GUI_Retro_Librarian::makeSettings(EditorContext& editor,
                                                              GUI_Retro_Librarian& self) {
    auto& engine = editor.getOS();
    auto& preferences = editor.getPreferences();
    const auto& stored = engine.instanceRecords().retroLibrarian;
    const auto& sound = engine.instanceRecords().sound;

    GUI_Retro_LibrarianSettings record;
    record.splitMetadata = preferences.splitMetaData;
    record.sortByName = preferences.sortByName;
    // A pointer, unlike the copied flags above, so a later change of the preference takes effect
    // without a reload.
    record.confirmFileOperations = &preferences.confirmFileOps;
    record.allowFolderEditing = true;
    record.previewEnabled = sound.previewEnabled != 0;
    record.searchText = stored.searchText.chars;
    record.previewVolume = uint8_t(sound.previewVolume);
    copyView(stored, record);

    // The callbacks hold references to the editor or its engine, so the editor must outlive this
    // record and its copies.
    record.onLoadPreset = [&editor](const juce::File& file) {
        editor.showLoadingOverlay();
        editor.getPresetIO().loadPreset(file);
    };
    record.onPreviewStart = [&engine](const juce::String& preset) { engine.playPreview(preset); };
    record.onPreviewStop = [&engine] { engine.stopPreview(); };
    record.onSortChanged = [&editor] {
        editor.getActionBroadcaster().sendActionMessage("sortOrder_changed");
    };
    // Reads retroSettings at the time of the call, not when the record is made. Callers must
    // therefore change the field first and call afterwards, as toggleSort does.
    record.onSettingsChanged = [&editor, &self] {
        const auto& own = self.retroSettings;
        editor.instanceRecords().sound.previewEnabled = own.previewEnabled ? 1 : 0;
        editor.getSharedSettings().save();
        auto& preferences = editor.getPreferences();
        preferences.defaultPreview = own.previewEnabled;
        preferences.sortByName = own.sortByName;
        preferences.save();
    };
    record.onViewChanged = [&engine, &self] {
        const auto& own = self.retroSettings;
        auto& view = engine.instanceRecords().retroLibrarian;
        copyView(own, view);
        view.searchText.chars = own.searchText;
        view.searchText.terminate();
    };
    record.onPresetMoved = [&editor](const juce::File& from, const juce::File& to) {
        editor.presetFileMoved(from, to);
    };
    record.onSetDefaultPreviewVolume = [&editor, &self] {
        const auto volume = int8_t(self.retroSettings.previewVolume);
        editor.instanceRecords().sound.previewVolume = volume;
        auto& preferences = editor.getPreferences();
        preferences.defaultPreviewVolume = volume;
        preferences.save();
    };
    return record;
}

// Rebuilds the record, callbacks included, from the instance and the preferences, then the lists.
// Without a context the present record is simply applied again.
void GUI_Retro_Librarian::reloadSettings() {
    if (context != nullptr)
        setRetroSettings(makeSettings(*context, *this));
    applySettings();
}

void GUI_Retro_Librarian::takeMainChoice(GUI_Retro_LibrarianSettings record) {
    // The scroll kept for the list of other folders means nothing in this one: the new list
    // starts where its chosen preset is seen.
    if (record.selectedFolderHashes != retroSettings.selectedFolderHashes)
        record.resultScrollY = INSTANCE_LIBRARIAN_PRESET::scrollNotSet;
    setRetroSettings(std::move(record));
    applySettings();
}

void GUI_Retro_Librarian::reloadMainChoice() {
    if (context != nullptr)
        takeMainChoice(makeSettings(*context, *this));
}

void GUI_Retro_Librarian::followStoredView() {
    if (context == nullptr)
        return;
    // The browser writes its own choices there as it makes them; anything else came from outside.
    const auto& stored = context->instanceRecords().retroLibrarian;
    // Just the chosen preset and folders are compared; a difference in scroll or tag filter alone
    // leaves the lists as they are.
    if (stored.selectedPresetHash != retroSettings.selectedPresetHash ||
        stored.selectedFolderHashes != retroSettings.selectedFolderHashes)
        reloadSettings();
}

void GUI_Retro_Librarian::markLoadedPreset(const juce::File& file) {
    const int selected = results.getSelectedRow();
    const int row = L::findRowOfLoadedPreset(results.entries, selected, file);
    // With no match and nothing selected both numbers are -1. The test for row >= 0 lets that case
    // go on, so the stored hash is still cleared below.
    if (row == selected && row >= 0)
        return; // loaded from here, or marked already
    if (row >= 0) {
        results.selectRowCentred(row);
    } else {
        // Kept as chosen too, so that the page shows nothing marked when it is entered again.
        results.deselectAllRows();
        retroSettings.selectedPresetHash = L::noRowChosen();
    }
    // With no row selected, storeSelection leaves the hash alone, so the "no row" value set above
    // is what goes out.
    storeSelection();
}

GUI_Retro_Librarian::~GUI_Retro_Librarian() {
    // The catalogue and the message broadcaster are held by reference and can live on, so they
    // must not keep a pointer to this browser.
    catalogue.removeListener(this);
    catalogue.removeActionListener(this);
    editorMessages.removeActionListener(this);
    results.removeActionListener(this);
    results.removeListener(this);
    folders.removeListener(this);
}

void GUI_Retro_Librarian::skinChanged() {
    // The lists lie on the LCD glass.
    setColour(Colour::listboxBackground, juce::Colours::transparentBlack);
}

void GUI_Retro_Librarian::resized() {
    bounds = getLocalBounds();
    layoutLists();
}

void GUI_Retro_Librarian::layoutLists() {
    // The order must match layout items 0, 1 and 2, since the bar was built to move item 1. The
    // two flags at the end lay the parts side by side and give each the full height.
    juce::Component* parts[] = {&folders, &bar, &results};
    layout.layOutComponents(parts, 3, bounds.getX(), bounds.getY(), bounds.getWidth(),
                            bounds.getHeight(), false, true);
}

// Settings and view state -----------------------------------------------------------------------

void GUI_Retro_Librarian::setSettings(GUI_LibrarianSettings&& record) {
    // Replaces just the base part, so the fields and callbacks that the retro record adds stay as
    // they were.
    static_cast<GUI_LibrarianSettings&>(retroSettings) = std::move(record);
    settings = retroSettings;
}

void GUI_Retro_Librarian::setRetroSettings(GUI_Retro_LibrarianSettings record) {
    retroSettings = std::move(record);
    settings = retroSettings;
    // Silent on purpose: a notification would count as a click, and toggleSort would flip the
    // order that was just set.
    results.getSortToggle().setToggleState(retroSettings.sortByName, juce::dontSendNotification);
}

bool GUI_Retro_Librarian::confirmsFileOperations() const {
    // No pointer means that operations are confirmed.
    return retroSettings.confirmFileOperations == nullptr || *retroSettings.confirmFileOperations;
}

void GUI_Retro_Librarian::setPreviewEnabled(bool enabled) {
    // Changes both copies but saves nothing; saving is the task of onSettingsChanged.
    retroSettings.previewEnabled = enabled;
    settings.previewEnabled = enabled;
}

void GUI_Retro_Librarian::toggleSort() {
    retroSettings.sortByName = !retroSettings.sortByName;
    results.getSortToggle().setToggleState(retroSettings.sortByName, juce::dontSendNotification);
    retroSettings.onSortChanged();
    retroSettings.onSettingsChanged();
    // The result key covers just the folder ids. Without this flag updateResults would see the
    // same selection and keep the rows in the old order.
    forceRebuild = true;
    updateResults();
}

void GUI_Retro_Librarian::applySettings() {
    // While ready is false, scrolling caused by the rebuild does not pass for a move by the user
    // in listboxScrolled, so the kept positions survive until they are applied.
    ready = false;
    updateFolders();
    // Row 0 is the "All" row that updateFolders puts in, so two rows are the least that shows the
    // catalogue has something to list.
    if (folders.getNumRows() >= 2) {
        forceRebuild = true;
        updateResults();
        // Must follow updateResults, which moves the result view to the top and centres the chosen
        // preset; done earlier, the kept result scroll would be lost.
        L::showKeptScroll(*folders.getViewport(), retroSettings.folderScrollY,
                          [this] { folders.scrollToSelectedRow(); });
        L::showKeptScroll(*results.getViewport(), retroSettings.resultScrollY,
                          [this] { results.scrollToSelectedRow(); });
        storeView();
    } else {
        updateResults();
    }
    ready = true;
}

void GUI_Retro_Librarian::restoreFolderSelection() {
    // Puts back the value it found rather than true: inside applySettings ready is already false
    // and has to stay so until the end.
    const bool wasReady = std::exchange(ready, false);
    juce::SparseSet<int> selection;
    for (const auto hash : retroSettings.selectedFolderHashes) {
        // The hashes fill the array from the front, and the first 0 ends them. A hash that no row
        // carries, such as that of a deleted folder, is passed over.
        if (hash == 0)
            break;
        for (size_t r = 0; r < folders.rows.size(); ++r)
            if (folders.rows[r].hash == hash) {
                selection.addRange({int(r), int(r) + 1});
                break;
            }
    }
    // None of the stored folders is there, so "All" is chosen.
    if (selection.isEmpty())
        selection.addRange({0, 1});
    folders.setSelectedRows(selection, juce::dontSendNotification);
    folders.rememberSelection();
    ready = wasReady;
}

void GUI_Retro_Librarian::storeFolderSelection() {
    auto& hashes = retroSettings.selectedFolderHashes;
    std::ranges::fill(hashes, 0);
    const auto selected = folders.getSelectedRows();
    size_t slot = 0;
    // The last slot is never written, so at least one 0 remains to end the list when it is read.
    // An array of N slots keeps N - 1 folders, and further ones are dropped.
    for (int i = 0; i < selected.size() && slot + 1 < hashes.size(); ++i) {
        const int row = selected[i];
        if (juce::isPositiveAndBelow(row, folders.getNumRows()))
            hashes[slot++] = folders.rows[size_t(row)].hash;
    }
}

void GUI_Retro_Librarian::storeSelection() {
    // suppressStore is up while code moves the selection by itself. Before the scan the lists are
    // incomplete, and storing them would replace the user's choice with an empty one.
    if (suppressStore || !scanDone)
        return;
    retroSettings.tagFilter = 0;
    storeFolderSelection();
    // Without a chosen preset the old hash stays, so updateResults can mark that preset again once
    // its folder is back in view.
    if (const int row = results.getSelectedRow(); row >= 0 && !results.isSeparatorRow(row))
        retroSettings.selectedPresetHash = L::hashOfText(results.getEntry(row).path);
    settings = retroSettings;
    retroSettings.onViewChanged();
}

void GUI_Retro_Librarian::listboxScrolled(GUI_Listbox& list, juce::Point<int> position) {
    // Lists that show nothing of the catalogue yet are at the top for no choice of the user's.
    if (!L::isKeptMove(*list.getViewport(), ready && scanDone))
        return;
    if (&list == &folders)
        retroSettings.folderScrollY = position.y;
    else if (&list == &results)
        retroSettings.resultScrollY = position.y;
    storeView();
}

void GUI_Retro_Librarian::storeView() {
    // Kept as it shows, not only when a row is chosen: the editor may close on this page, or the
    // host take the state while it shows.
    if (!scanDone)
        return;
    // Passes on what retroSettings already holds. Unlike storeSelection it does not read the
    // lists, so it suits changes of scroll.
    settings = retroSettings;
    retroSettings.onViewChanged();
}

// The folder rows -----------------------------------------------------------------------------

void GUI_Retro_Librarian::updateFolders() {
    const auto groups = L::buildFolderGroups(catalogue, L::storedSearchText(retroSettings));
    std::vector<FolderRow> rows;
    int64_t total = 0, listed = 0;
    juce::String lastTitle;
    for (const auto& entry : groups) {
        const auto title = sectionTitle(entry.id, entry.group);
        // A title goes in where it differs from the row before. Two bookmark lists in a row share
        // one "Bookmarks" separator, and the next group starts its own.
        if (title.isNotEmpty() && title != lastTitle)
            rows.push_back({PresetKind::separator + title, 0, 0});
        lastTitle = title;
        rows.push_back({entry.id, entry.hash, entry.count});
        const bool isHistory = entry.id.startsWith(PresetKind::history);
        const bool isList = entry.id.startsWith(PresetKind::bookmark);
        // History and bookmark rows point to presets that have a folder of their own. With 10
        // presets in folders, 3 bookmarked and 5 in the history, "All" shows 10.
        if (!isHistory && !isList)
            total += entry.count;
        if (!isHistory && entry.group != L::FolderGroup::folders)
            ++listed;
    }
    // Goes in last because its total is known only after the loop, but it must stand at row 0:
    // updateResults reads row 0 as every folder, and restoreFolderSelection falls back on it.
    rows.insert(rows.begin(), {allId, L::hashOfId(allId), int(total)});
    folders.getHeader().caption = "folders [ " + grouped(listed) + " ]";
    folders.getHeader().repaint();
    folders.rows = std::move(rows);
    folders.updateContent();
    // The rows may have shifted, so the selection is found anew by hash once the list knows its
    // new content.
    restoreFolderSelection();
    folders.repaint();
}

// The result rows -----------------------------------------------------------------------------

void GUI_Retro_Librarian::updateResults() {
    const auto selected = folders.getSelectedRows();
    const int numRows = folders.getNumRows();
    int selectable = 0;
    // Starts at 1 to leave out "All", and skips separators. Choosing each remaining row counts as
    // choosing "All", and so does choosing none.
    for (int r = 1; r < numRows; ++r)
        selectable += folders.isSeparatorRow(r) ? 0 : 1;
    const bool all = selected.contains(0) || selected.size() == 0 ||
                     (selectable > 0 && selected.size() >= selectable);
    juce::StringArray ids;
    if (!all)
        for (int i = 0; i < selected.size(); ++i)
            ids.add(folders.getRow(selected[i]).id);
    // History mode applies when the history is the sole choice; together with other folders it is
    // filtered like them.
    const bool history = ids.size() == 1 && ids[0].startsWith(PresetKind::history);
    const int64_t key = keyOf(ids);
    // The same selection needs no new filtering unless a caller sets forceRebuild. Key 0, every
    // folder, is filtered again as long as the list is empty, so the first fill is not skipped.
    if (!forceRebuild && key == lastResultKey && (key != 0 || !results.entries.empty()))
        return;
    lastResultKey = key;
    forceRebuild = false;

    L::FilterInputs inputs;
    if (!all) {
        inputs.folderIds = ids;
        inputs.anyFolderSelected = true;
        inputs.historyMode = history;
    }
    const L::SortOrder order{
        retroSettings.sortByName ? L::ResultColumn::name : L::ResultColumn::type, true};
    auto filtered = L::runFilter(inputs, order, catalogue, juce::Time::getCurrentTime());
    results.entries = std::move(filtered.rows);
    // Uses the filter's own count, because the rows also hold separators.
    results.getHeader().caption = "presets [ " + grouped(filtered.count) + " ]";
    results.getHeader().repaint();
    results.updateContent();
    // Back to the top first, since the old position means nothing in the new rows; selecting the
    // preset then scrolls to it if it is among them.
    results.getViewport()->setViewPosition(0, 0);
    selectPresetByHash(retroSettings.selectedPresetHash);
    results.repaint();
}

void GUI_Retro_Librarian::refreshResultRows() {
    results.updateContent();
    results.repaintRows();
}

uint64_t GUI_Retro_Librarian::getSelectedPresetHash() const {
    const int row = results.getSelectedRow();
    if (row < 0 || results.isSeparatorRow(row))
        return 0;
    return L::hashOfText(results.getEntry(row).path);
}

void GUI_Retro_Librarian::selectPresetByHash(uint64_t hash) {
    // Marking the chosen preset again is no new choice, so nothing is stored meanwhile. The former
    // value is put back so that calls can nest.
    const bool wasSuppressed = std::exchange(suppressStore, true);
    // Nothing chosen, as in a new instance, marks nothing: the init sound is no row's.
    int found = -1;
    // Stops at the first match. A preset that the present folders do not show leaves nothing
    // marked, while its hash stays in retroSettings.
    for (size_t r = 0; hash != L::noRowChosen() && r < results.entries.size() && found < 0; ++r)
        if (L::hashOfText(results.entries[r].path) == hash)
            found = int(r);
    if (found >= 0)
        results.selectRowCentred(found);
    else
        results.deselectAllRows();
    suppressStore = wasSuppressed;
}

void GUI_Retro_Librarian::focusResults() {
    // An open dialog keeps the keyboard; a scan that ends behind it must not take the focus away.
    if (results.isShowing() && !Modal::isAnyOpen())
        results.grabKeyboardFocus();
}

void GUI_Retro_Librarian::centreLists() {
    folders.scrollToSelectedRow();
    results.scrollToSelectedRow();
}

// Loading and stepping ------------------------------------------------------------------------

void GUI_Retro_Librarian::loadSelectedPreset() {
    // Stops the preview before the row is tested, so it ends even when there is nothing to load.
    retroSettings.onPreviewStop();
    const int row = results.getSelectedRow();
    if (row < 0 || results.isSeparatorRow(row))
        return; // a separator names no preset
    // A copy, so that the path stays valid for the load even if the rows are rebuilt in between.
    const auto entry = results.getEntry(row);
    // A preset loaded from a history row is not entered in the history again.
    if (!entry.path.startsWith(PresetKind::history))
        catalogue.addToHistory(PresetPath::getRelativePath(entry.path));
    retroSettings.onLoadPreset(PresetPath::getPresetFile(entry.path));
    tellUnsavedLists();
}

void GUI_Retro_Librarian::previewSelectedPreset() {
    const int row = results.getSelectedRow();
    if (!retroSettings.previewEnabled || row < 0 || results.isSeparatorRow(row))
        return;
    retroSettings.onPreviewStart(PresetPath::getRelativePath(results.getEntry(row).path));
}

void GUI_Retro_Librarian::loadRow(int row) {
    // loadSelectedPreset takes its preset from the selection, so the row has to be chosen first.
    results.selectRowCentred(row);
    loadSelectedPreset();
}

namespace {

/// The row `delta` steps on from `selected` with wrap-around that `usable` accepts; -1 when a walk
/// finds none. A walk that started on a row stops when it comes back round to row 0.
int walk(int count, int selected, int delta, const std::function<bool(int)>& usable,
         bool stopAtTop) {
    if (count <= 0 || delta == 0)
        return -1;
    // The remainder of a negative number is negative in C++, hence the second step. With 5 rows,
    // -1 becomes -1 + 5 = 4, the last row.
    auto wrap = [count](int i) { return ((i % count) + count) % count; };
    int index = wrap(selected + delta);
    for (int tries = 0; tries < count; ++tries) {
        // The first landing on row 0 is still allowed. With 5 rows, row 3 selected and a separator
        // at 4, a step of 1 tries 4, comes to 0 on the second try and gives -1.
        if (tries > 0 && stopAtTop && index == 0)
            return -1;
        if (usable(index))
            return index;
        index = wrap(index + delta);
    }
    return -1;
}

} // namespace

void GUI_Retro_Librarian::stepPreset(int delta) {
    const int selected = results.getSelectedRow();
    const int row = walk(
        results.getNumRows(), selected, delta, [this](int r) { return !results.isSeparatorRow(r); },
        selected >= 0);
    if (row >= 0)
        loadRow(row);
}

void GUI_Retro_Librarian::stepFolder(int delta) {
    const int selected = folders.getSelectedRow();
    const int row = walk(
        folders.getNumRows(), selected, delta, [this](int r) { return !folders.isSeparatorRow(r); },
        results.getSelectedRow() >= 0);
    if (row < 0)
        return;
    folders.selectRowCentred(row);
    // The search below needs the rows of the new folder, so with ready false they are rebuilt
    // here.
    if (!ready)
        updateResults();
    // The first preset, never a separator above it.
    for (int r = 0; r < results.getNumRows(); ++r)
        if (!results.isSeparatorRow(r)) {
            loadRow(r);
            return;
        }
}

void GUI_Retro_Librarian::selectRandomPreset() {
    std::vector<int> candidates;
    for (int r = 0; r < results.getNumRows(); ++r)
        if (results.getEntry(r).path.isNotEmpty() && !results.isSeparatorRow(r))
            candidates.push_back(r);
    // nextInt needs a range above zero. Drawing from the collected rows, not from all of them,
    // gives each preset the same chance and never hits a separator.
    if (candidates.empty())
        return;
    loadRow(candidates[size_t(juce::Random::getSystemRandom().nextInt(int(candidates.size())))]);
}

// What the shell reads of the folders -----------------------------------------------------------

GUI_LibrarianBase::FolderEntry GUI_Retro_Librarian::getFolderEntry(int index) const {
    const auto row = folders.getRow(index);
    if (row.id.isEmpty())
        return {};
    return {PresetPath(row.id), row.count, L::getFolderDisplayName(row.id)};
}

int GUI_Retro_Librarian::getNumSelectedFolders() const {
    return folders.getNumSelectedRows();
}

int GUI_Retro_Librarian::getFirstSelectedFolder() const {
    return folders.getSelectedRow(0);
}

std::vector<GUI_LibrarianBase::RowRange> GUI_Retro_Librarian::getSelectedFolderRanges() const {
    std::vector<RowRange> ranges;
    const auto selected = folders.getSelectedRows();
    for (int i = 0; i < selected.getNumRanges(); ++i) {
        const auto range = selected.getRange(i);
        // The end is exclusive: rows 2, 3 and 4 are given as 2 and 5.
        ranges.push_back({range.getStart(), range.getEnd()});
    }
    return ranges;
}

// Messages and catalogue events -------------------------------------------------------------------

void GUI_Retro_Librarian::actionListenerCallback(const juce::String& message) {
    if (message == CatalogueMessage::presetsScanned) {
        // Must be set before applySettings, whose storeView does nothing until the scan is marked
        // done.
        scanDone = true;
        applySettings();
        focusResults();
    } else if (message == CatalogueMessage::tagsRefreshed) {
        refreshResultRows();
    } else if (message == "sortOrder_changed") {
        forceRebuild = true;
        updateResults();
    }
}

bool GUI_Retro_Librarian::editorHasFocus() const {
    auto* top = getTopLevelComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // True when the focus lies in the window that holds this browser. presetAdded uses it to move
    // the selection just where the user is working; elsewhere the rows change and the choice
    // stays.
    return top != nullptr && focused != nullptr && (focused == top || top->isParentOf(focused));
}

void GUI_Retro_Librarian::countDown(const juce::String& folderId) {
    const int index = folders.findRow(folderId);
    if (index < 0)
        return;
    auto& count = folders.rows[size_t(index)].count;
    // Never falls below 0. The total in the "All" row is not touched and follows at the next
    // updateFolders.
    count = std::max(0, count - 1);
    folders.repaintRow(index);
}

void GUI_Retro_Librarian::presetAdded(const PresetPath& path) {
    const auto parent = PresetPath::getParentId(path.path);
    const int index = folders.findRow(parent);
    if (index < 0)
        return;
    ++folders.rows[size_t(index)].count;
    updateFolders();
    if (editorHasFocus())
        folders.selectRowCentred(folders.findRow(parent));
    // The chosen folders may be the same as before, and then the key alone would not show that a
    // preset has come in.
    forceRebuild = true;
    updateResults();
    refreshResultRows();
    if (editorHasFocus())
        if (const int row = results.findRow(path.path); row >= 0)
            results.selectRowCentred(row);
}

void GUI_Retro_Librarian::removeResultRow(int row) {
    // A separator left with nothing under it goes too, and the header counts what stays.
    auto& rows = results.entries;
    rows.erase(rows.begin() + row);
    // After the erase, row is the index of what followed. With separator A, a preset, separator B
    // and another preset, removing row 1 leaves A directly above B, so A goes as well.
    if (row > 0 && L::isSeparator(rows[size_t(row) - 1].path) &&
        (size_t(row) >= rows.size() || L::isSeparator(rows[size_t(row)].path)))
        rows.erase(rows.begin() + row - 1);
    results.getHeader().caption = "presets [ " + grouped(L::countPresets(rows)) + " ]";
    results.getHeader().repaint();
    refreshResultRows();
}

void GUI_Retro_Librarian::presetRemoved(const PresetPath& removed) {
    // The file is gone or was written anew by someone else: only the rows follow.
    const auto rest = removed.path.substring(prefixLength);
    // Cuts the prefix off and ends at the last slash: prefix plus "Bass/Deep" lowers the count of
    // prefix plus "Bass".
    countDown(removed.path.substring(0, prefixLength) +
              rest.upToLastOccurrenceOf("/", false, false));
    const int row = results.findRow(removed.path);
    if (row < 0)
        return;
    removeResultRow(row);
    const bool wasSuppressed = std::exchange(suppressStore, true);
    // Chooses the row above the removed one, or row 0 when there is none. Nothing is stored, since
    // this move is not the user's choice.
    results.selectRow(std::max(row - 1, 0));
    suppressStore = wasSuppressed;
}

void GUI_Retro_Librarian::likesChanged() {
    results.repaintRows();
}

void GUI_Retro_Librarian::bookmarksChanged() {
    applySettings();
    refreshResultRows();
}

void GUI_Retro_Librarian::historyChanged() {
    // The same condition by which updateResults takes history mode: the history is the single
    // chosen row.
    if (folders.getNumSelectedRows() == 1 &&
        folders.getRow(folders.getSelectedRow()).id.startsWith(PresetKind::history)) {
        applySettings();
        refreshResultRows();
    }
}

void GUI_Retro_Librarian::favoritesChanged() {
    updateFolders();
    // Not forced, so the results are left alone when the folder selection is still the same.
    updateResults();
}

// Folder editing --------------------------------------------------------------------------------

void GUI_Retro_Librarian::showError(const juce::String& title, const juce::String& message) {
    dialogs.showErrorDialog(title, message, "OK");
}

void GUI_Retro_Librarian::tellUnsavedLists() {
    // Called after catalogue edits, so that a message about unsaved lists appears with the action
    // it belongs to. An empty one shows no dialog.
    if (const auto message = catalogue.takeUnsavedListsMessage(); message.isNotEmpty())
        showError(PresetNameCache::unsavedListsTitle, message);
}

int GUI_Retro_Librarian::createFolderEntry(const juce::String& id) {
    // A content folder is a real directory and is made before the catalogue hears of it; if that
    // fails, the catalogue stays unchanged and -1 is returned.
    if (id.startsWith(PresetKind::content))
        if (const auto error = L::createContentFolder(id)) {
            showError("New folder", *error);
            return -1;
        }
    catalogue.addFolder(id);
    tellUnsavedLists();
    updateFolders();
    const int row = folders.findRow(id);
    if (row < 0)
        return -1;
    folders.selectRowCentred(row);
    folders.renameFolder(row);
    return row;
}

int GUI_Retro_Librarian::renameFolderEntry(const juce::String& from, const juce::String& to) {
    const auto& table = catalogue.getFolders();
    // The old id must exist and the new one must be free, or two folders would end up under one
    // id.
    if (!table.contains(from) || table.contains(to))
        return -1;
    // The directory goes first. If it cannot be renamed, the catalogue and the rows still hold the
    // old name.
    if (const auto error = L::renameContentFolder(from, to)) {
        showError("Rename folder", *error);
        return -1;
    }
    if (from.startsWith(PresetKind::content))
        retroSettings.onPresetMoved(PresetPath::toFolder(from), PresetPath::toFolder(to));
    const int renamed = catalogue.renameFolder(from, to);
    if (renamed < 0)
        return renamed;
    tellUnsavedLists();
    // Renames the rows in place, so no new filtering is needed. For "Bass" to "Low", "Bass/Deep"
    // becomes "Low" plus "/Deep"; the slash in the test keeps "Bass 2/Deep" out.
    for (auto& entry : results.entries)
        if (entry.path.startsWith(from + "/"))
            entry = PresetPath(to + entry.path.substring(from.length()));
    updateFolders();
    const int row = folders.findRow(to);
    if (row >= 0)
        folders.selectRowCentred(row);
    else
        folders.deselectAllRows();
    return renamed;
}

void GUI_Retro_Librarian::deleteFolderEntry(const juce::String& id) {
    if (!catalogue.getFolders().contains(id))
        return;
    // The step from the folder's old row to the one chosen afterwards: -1 where the row
    // disappears, 0 where it stays.
    int offset = -1;
    if (id.startsWith(PresetKind::content) || id.startsWith(PresetKind::user)) {
        if (const auto error = L::deleteFolderPresetFiles(id, previews)) {
            showError("Delete folder", *error);
            // Some of the files may be gone before the error, so the results are filtered again
            // although the folder remains.
            forceRebuild = true;
            updateResults();
            return;
        }
        if (id.startsWith(PresetKind::content)) {
            if (const auto error = L::removeEmptyFolder(id)) {
                // What else the directory holds stays, and so does the folder.
                showError("Delete folder", *error);
                forceRebuild = true;
                updateResults();
                return;
            }
        } else {
            offset = 0; // a user folder stays, empty
        }
    } else if (!id.startsWith(PresetKind::bookmark)) {
        // Other kinds, such as the history, cannot be deleted here.
        return;
    }
    catalogue.removeFolder(id);
    tellUnsavedLists();
    // Taken before updateFolders, as the row may be gone after it. A content folder at row 6 hands
    // the selection to 5, a user folder keeps 6, and the lower limit of 1 keeps it off "All".
    const int before = folders.findRow(id);
    updateFolders();
    forceRebuild = true;
    updateResults();
    folders.selectRowCentred(std::max(1, before + offset));
}

// Preset editing --------------------------------------------------------------------------------

bool GUI_Retro_Librarian::renamePreset(const PresetPath& from, const PresetPath& to) {
    // A bookmark or history row names its preset: that file is renamed, and the lists follow.
    const auto source = PresetPath::resolveListEntry(from);
    const auto target = PresetPath::resolveListEntry(to);
    // The file moves first; if that fails, the catalogue, the preview and the owner are not told
    // of a new name.
    if (const auto error = L::movePresetFile(source, target)) {
        showError("Rename Preset", *error);
        return false;
    }
    catalogue.movePreset(source, target);
    if (previews != nullptr)
        previews->renamePreview(source, target);
    retroSettings.onPresetMoved(PresetPath::getPresetFile(source.path),
                                PresetPath::getPresetFile(target.path));
    tellUnsavedLists(); // the lists and the preview's tags
    const int previous = results.getSelectedRow();
    forceRebuild = true;
    updateResults();
    // Searched by the path as given, not the resolved one, because a bookmark or history list
    // shows its rows in that form. If it is not listed, the old row number is used.
    const int row = results.findRow(to.path);
    results.selectRowCentred(row >= 0 ? row : previous);
    // updateResults stores nothing, and the kept hash still belongs to the old path, so the
    // selection has to be written again.
    storeSelection();
    return true;
}

void GUI_Retro_Librarian::deletePreset(const PresetPath& preset) {
    // A bookmark or history row stands for the preset it names, so the file itself is deleted. To
    // drop just the list entry there is removeBookmark.
    const auto resolved = PresetPath::resolveListEntry(preset);
    if (const auto error = L::deletePresetFile(resolved, previews)) {
        showError("Delete preset", *error);
        return;
    }
    // Every browser is told once, now, whether or not a watcher sees the file go; its word on the
    // same file then finds nothing left to remove, so no count is lowered twice.
    catalogue.forgetPreset(resolved);
    tellUnsavedLists();
}

void GUI_Retro_Librarian::addBookmark(const juce::String& listAndPath) {
    // The count goes up just when the catalogue reports that it took the entry.
    if (!catalogue.addBookmark(listAndPath))
        return;
    tellUnsavedLists();
    // The text is the list's name, a slash and the preset's path, cut at the first slash:
    // "Live/Bass/Deep" belongs to the list "Live".
    const int row = folders.findRow(PresetKind::bookmark +
                                    listAndPath.upToFirstOccurrenceOf("/", false, false));
    if (row >= 0) {
        ++folders.rows[size_t(row)].count;
        folders.repaintRow(row);
    }
}

void GUI_Retro_Librarian::removeBookmark(const juce::String& listAndPath) {
    catalogue.removeBookmark(listAndPath);
    tellUnsavedLists();
    countDown(PresetKind::bookmark + listAndPath.upToFirstOccurrenceOf("/", false, false));
    const int row = results.findRow(PresetKind::bookmark + listAndPath);
    if (row < 0)
        return;
    removeResultRow(row);
    // suppressStore is not raised here, unlike in presetRemoved, so the newly chosen row may be
    // stored.
    results.selectRow(std::max(row - 1, 0));
}

void GUI_Retro_Librarian::selectFolderOf(const PresetPath& preset) {
    // Leads from a bookmark or history entry to the preset's own folder, not to the list it was
    // picked from.
    const auto resolved = PresetPath::resolveListEntry(preset).path;
    const int folder = folders.findRow(PresetPath::getParentId(resolved));
    if (folder >= 0)
        folders.selectRowCentred(folder);
    else
        folders.deselectAllRows();
    if (!ready)
        updateResults();
    const int row = results.findRow(resolved);
    if (row >= 0)
        results.selectRowCentred(row);
    else
        results.deselectAllRows();
}

} // namespace retro
