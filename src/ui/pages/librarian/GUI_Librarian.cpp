/*
 * Keeps the librarian page's parts and its settings record in step. The constructor makes the
 * parts and connects their callbacks; build and refreshAll then fill the lists from the record
 * through the same chain of folder groups, category tree and filter. Changes by the user are
 * written to the record and told through its callbacks, while catalogue events adjust counts and
 * rows or run parts of that chain again. The flags built, scanned, laidOut and rebuilding are
 * shared by these paths: a list's scroll position is taken as the user's only when they all allow
 * it.
 */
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
#include "ui/parts/librarymodel/KeptScroll.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/parts/librarymodel/ViewState.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/text/SearchEditor.h"

using namespace Kivo;
using namespace Kivo::Librarian;
namespace L = Kivo::Librarian;

namespace {

constexpr int maxSearchCharacters = 128;
constexpr double defaultVolume = 64.0, volumeDetent = 0.15;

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
    // The parts made next are handed this page, so the record has to be in place before them.
    settings = std::move(record);
    tags = std::make_unique<GUI_LibTags>(*this);
    folders = std::make_unique<GUI_LibFolders>(*this);
    categories = std::make_unique<GUI_LibCategories>(*this);
    results = std::make_unique<GUI_LibResults>(*this);
    // The scan may have finished before this page was opened. Without this, isSettled would stay
    // false until another scan message came, and the user's scrolling would not be kept.
    scanned = services.catalogue.isScanned();

    for (auto* caption : {selectionCaption.get(), filterCaption.get()})
        caption->setAccessible(false);
    count->setAccessible(false);
    services.catalogue.addActionListener(this);
    services.editorMessages.addActionListener(this);
    // The record was assigned directly above, not through setSettings, so its row height still has
    // to be fitted here.
    applyRowHeight();

    search->setName("search");
    search->editor.setName("preset search");
    search->editor.setInputRestrictions(maxSearchCharacters);
    search->editor.setFontFollowsHeight(false);
    search->editor.useStandardFocusOnClick();
    search->editor.focusAfterEditing = results.get();
    // Set without a change message, so that restoring the stored text does not count as typing.
    search->editor.setText(storedSearchText(settings), false);
    search->editor.onTextChange = [this] { searchTextChanged(); };
    addAndMakeVisible(*search);

    // The history is optional; every use of it in this file tests for null first.
    if (settings.history != nullptr) {
        back->setTitle("search back");
        next->setTitle("search next");
        back->onClick = [this] { settings.history->goBack(); };
        next->onClick = [this] { settings.history->goForward(); };
        addAndMakeVisible(*back);
        addAndMakeVisible(*next);
        // The callbacks are stored in the history, not in this page, so they hold a weak reference
        // and do nothing once the page is gone. The destructor clears them as well.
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
        // Run once by hand to give both buttons their first enabled state.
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
    // The switch does not flip itself on a click. togglePreview changes the record and then sets
    // the switch from it, so the two can't drift apart.
    previewSwitch->setClickingTogglesState(false);
    previewSwitch->setToggleState(settings.previewEnabled, juce::dontSendNotification);
    previewSwitch->onClick = [this] { togglePreview(); };
    addAndMakeVisible(*previewSwitch);

    previewVolume->setTitle("preview volume");
    // Whole steps from 0 to 127, which volumeChanged can store in a uint8_t without loss.
    previewVolume->setRange(0.0, 127.0, 1.0);
    previewVolume->setDefaultValue(defaultVolume, volumeDetent);
    previewVolume->setValuePopupShown(true, true);
    previewVolume->textFromValueFunction = [](double value) {
        return "preview " + juce::String(juce::roundToInt(value));
    };
    // Quiet, and before onValueChange is set, so opening the page does not report a new default
    // volume.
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
    // The search field was added first and so lies beneath the parts added after it; this lifts it
    // above them without taking the keyboard focus.
    search->toFront(false);
    // Registered last, because the handlers for catalogue events use the lists and the count,
    // which must all exist by then.
    services.catalogue.addListener(this);
}

GUI_Librarian::~GUI_Librarian() {
    built = false; // the lists' moves as they are taken down are not the user's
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
    // Without a stored byte all eight bits are set, so every group counts as expanded;
    // getGroupsAsIcons falls back to no bits at all.
    return services.groupsExpanded != nullptr ? *services.groupsExpanded : uint8_t(0xff);
}

uint8_t GUI_Librarian::getGroupsAsIcons() const {
    return services.groupsAsIcons != nullptr ? *services.groupsAsIcons : uint8_t(0);
}

// The bits go to this instance's bytes where it has them, and always to the preferences as the
// default. The cast to int8_t keeps the bit pattern: 0xff is stored as -1.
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

void GUI_Librarian::setSettings(GUI_LibrarianSettings&& record) {
    GUI_LibrarianBase::setSettings(std::move(record));
    applyRowHeight();
}

void GUI_Librarian::applyRowHeight() {
    // A stored height outside the wheel's range (the settings file's default among them) would
    // leave the names taller than their rows.
    settings.resultRowHeight = std::clamp(settings.resultRowHeight, GUI_LibResults::minRowHeight,
                                          GUI_LibResults::maxRowHeight);
    results->setRowHeight(settings.resultRowHeight);
}

void GUI_Librarian::updatePreviewVisibility() {
    // The preview controls are shown only while a single click does not load the preset.
    const bool shown = !services.preferences.singleClickPresetLoad;
    previewSwitch->setVisible(shown);
    previewVolume->setVisible(shown);
}

// Without a change message searchTextChanged does not run, so the clear button is updated by hand.
// parsedSearch is not renewed here either.
void GUI_Librarian::setSearchText(const juce::String& text) {
    search->editor.setText(text, false);
    search->updateClearButton();
}

// May run again at any time, as bookmarksChanged does. The search text, tag states and sort order
// are restored before the lists are filled, so that the one filter pass at the end works on the
// complete view state.
void GUI_Librarian::build() {
    updatePreviewVisibility();
    // While this is false isSettled is false too, so scroll moves caused by the filling are not
    // stored as the user's.
    built = false;
    setSearchText(storedSearchText(settings));
    search->editor.onReturnKey = [this] { storeSearchTerm(); };
    search->historyProvider = [this] { return services.catalogue.getSearchTerms(); };
    search->onDeleteHistoryItem = [this](const juce::String& term) {
        services.catalogue.removeSearchTerm(term);
        tellUnsavedLists();
    };
    search->setHistoryOption(true);
    search->updateClearButton();
    tags->setMask(settings.tagFilter);
    // A header layout stored in the preferences overrides the sort order in the record, which then
    // takes over what the header shows.
    if (const auto order = services.preferences.librarianHeaderOrder.get(); order.isNotEmpty()) {
        results->getHeader().restoreFromString(order);
        results->resized(); // the stored widths are fitted to the table again
        settings.sortColumn = results->getHeader().getSortColumnId();
        settings.sortAscending = results->getHeader().isSortedForwards();
        // The header reports column 0 when no column is sorted; the rows then go by name,
        // ascending.
        if (settings.sortColumn == 0) {
            settings.sortColumn = L::ResultColumn::name;
            settings.sortAscending = true;
        }
    }
    // Needed after the restore as well: the fallback to the name column is so far only in the
    // record, not in the header.
    results->getHeader().setSortColumnId(settings.sortColumn, settings.sortAscending);
    refreshFolderGroups();
    buildTree();
    resortNeeded = true;
    applyFilter();
    built = true;
}

void GUI_Librarian::refreshAll() {
    {
        // Ends with this block, so the flag is back to its former value before showChoice sets it
        // for itself.
        const juce::ScopedValueSetter<bool> filling(rebuilding, true);
        folders->updateContent();
        // The folder list must have its rows before any can be selected, and the selection must
        // stand before refillLists gathers categories and results from it.
        restoreFolderSelection(settings.selectedFolderHashes.data(), numFolderHashes);
        refillLists();
    }
    // The chosen folder and preset are brought into sight once the lists have their size: in a
    // list of no height every row lies out of sight.
    choiceToShow = true;
    // If the lists are not ready the flag stays set, and the next layout or the scan's refresh
    // shows the choice instead.
    if (listsReady())
        showChoice();
}

// Unlike refreshAll this does not ask for the choice to be shown; it only serves a request that is
// still waiting, so a later scan does not pull the lists away from where the user left them.
void GUI_Librarian::refreshAfterScan() {
    const juce::ScopedValueSetter<bool> filling(rebuilding, true);
    refillLists();
    if (choiceToShow && listsReady())
        showChoice();
}

void GUI_Librarian::refillLists() {
    refreshFolderGroups();
    // Fewer than two rows means the folder list is not filled yet, the same bound as in
    // listsReady. The results and the parsed search then stay as they are.
    if (folders->getNumItems() < 2)
        return;
    buildTree();
    resortNeeded = true;
    applyFilter();
    // A list without height can't take a scroll position; layOutLists applies the kept ones once
    // there is room.
    if (listsHaveSize())
        showKeptScrolls();
    // Only an empty history gets an entry here, so repeated refills do not add more.
    if (settings.history != nullptr && settings.history->getNumItems() == 0)
        pushHistory();
    parsedSearch = parseSearchText();
}

bool GUI_Librarian::listsHaveSize() const {
    return folders->getViewport().getViewHeight() > 0 &&
           results->getViewport()->getViewHeight() > 0;
}

bool GUI_Librarian::listsReady() const {
    return folders->getNumItems() >= 2 && listsHaveSize();
}

void GUI_Librarian::showKeptScrolls() {
    L::showKeptScroll(folders->getViewport(), settings.folderScrollY,
                      [this] { folders->scrollToSelectedFolder(); });
    L::showKeptScroll(*results->getViewport(), settings.resultScrollY,
                      [this] { scrollToSelectedResult(); });
}

void GUI_Librarian::scrollToSelectedResult() {
    if (const int row = results->getSelectedRow(); row >= 0)
        results->scrollToEnsureRowIsOnscreen(row);
}

void GUI_Librarian::showChoice() {
    // Cleared first, as one request is served once.
    choiceToShow = false;
    const juce::ScopedValueSetter<bool> filling(rebuilding, true);
    folders->scrollToSelectedFolder();
    scrollToSelectedResult();
    // listScrolled ignores moves while rebuilding is set, so the new positions are written to the
    // record here. onScrollChanged is not called for them.
    settings.folderScrollY = folders->getViewport().getViewPositionY();
    settings.resultScrollY = results->getViewport()->getViewPositionY();
}

// `kept` is the caller's stored position and is overwritten in place. An unchanged position
// returns early, so onScrollChanged is told of real moves only.
void GUI_Librarian::listScrolled(const juce::Viewport& view, int32_t& kept) {
    if (!L::isKeptMove(view, isSettled()) || view.getViewPositionY() == kept)
        return;
    kept = view.getViewPositionY();
    settings.onScrollChanged();
}

void GUI_Librarian::layOutLists(const std::function<void()>& place) {
    // Placing the lists can move their views. With laidOut false those moves are not taken for the
    // user's and can't overwrite the kept positions, which are needed again below.
    laidOut = false;
    place();
    laidOut = true;
    // Lists that do not show the catalogue yet get their positions from the scan's refresh.
    if (!listsReady())
        return;
    const juce::ScopedValueSetter<bool> filling(rebuilding, true);
    showKeptScrolls();
    // After the kept positions, so that a waiting choice wins and its positions replace them in
    // the record.
    if (choiceToShow)
        showChoice();
}

// Sets the record and the controls but tells nobody; togglePreview adds the notification for a
// change by the user. The volume is read from the record again too, so the dial follows a record
// that was replaced.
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

// The base's folder list ----------------------------------------------------------------------

GUI_LibrarianBase::FolderEntry GUI_Librarian::getFolderEntry(int index) const {
    const auto record = folders->getRecord(index);
    // A record without an id yields an empty entry, so callers must expect one.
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

// Joins neighbouring rows into ranges whose end is exclusive: selected rows 2, 3, 4 and 7 give {2,
// 5} and {7, 8}. This relies on the indices coming in ascending order; otherwise neighbours would
// end up in separate ranges.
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
    // From here on isSettled can become true, and scroll moves after the refresh count as the
    // user's.
    if (message == CatalogueMessage::presetsScanned) {
        scanned = true;
        refreshAfterScan();
        focusResults();
        folders->setScanning(false);
    } else if (message == CatalogueMessage::tagsRefreshed) {
        refreshResultRows();
    } else if (message == "sortOrder_changed") {
        // Forces the pass to rebuild the rows even when its inputs compare as unchanged.
        resortNeeded = true;
        applyFilter();
    } else if (message == "singleClickPresetLoad_changed") {
        updatePreviewVisibility();
    }
}

// True when the keyboard focus is on this page's top-level window or on something inside it.
// presetAdded asks this before it moves the selection: a window the user is not working in gets
// new counts and rows but keeps its chosen folder.
bool GUI_Librarian::editorHasFocus() const {
    auto* top = getTopLevelComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return top != nullptr && focused != nullptr && (focused == top || top->isParentOf(focused));
}

void GUI_Librarian::presetAdded(const PresetPath& path) {
    const auto parent = PresetPath::getParentId(path.path);
    const int index = L::findFolder(folders->records, parent);
    // A preset in a folder the list does not hold changes nothing on the page.
    if (index < 0)
        return;
    ++folders->records[size_t(index)].count;
    folders->updateContent();
    refreshFolderGroups();
    // The folder is looked up again instead of reusing `index`, as the records may have been
    // rearranged by the refresh above.
    if (editorHasFocus())
        folders->selectRecord(L::findFolder(folders->records, parent));
    // The new preset is no change to the filter's inputs, so the pass has to be forced.
    resortNeeded = true;
    applyFilter();
    refreshResultRows();
    // The row is missing when the filter hides the new preset; the row selection is then left
    // alone.
    if (editorHasFocus())
        if (const int row = results->findRow(path.path); row >= 0)
            results->selectAndCentreRow(row);
}

void GUI_Librarian::refreshResultTable() {
    refreshResultRows();
    tellUnsavedLists();
}

void GUI_Librarian::presetRemoved(const PresetPath& removed) {
    // The catalogue has dropped the preset from the lists, which may not have been saved.
    tellUnsavedLists();
    // The file is gone or was written anew: nothing here touches the disk.
    const auto path = removed;
    // The parent is the kind prefix plus the first path element, worked out from the text alone.
    // With the prefix "fav/", "fav/Mine/Lead" leaves "Mine/Lead" and gives the parent "fav/Mine".
    const auto rest = path.path.substring(PresetKind::prefixLength);
    const auto parent = path.path.substring(0, PresetKind::prefixLength) +
                        rest.upToFirstOccurrenceOf("/", false, false);
    if (const int index = L::findFolder(folders->records, parent); index >= 0) {
        --folders->records[size_t(index)].count;
        folders->updateContent();
        folders->repaint();
    }
    // The recount must not cost the user the chosen categories, so they are saved before it and
    // put back after.
    const auto kept = categories->getSelection();
    updateCategoryCounts();
    categories->setSelection(kept);

    auto& rows = results->results;
    const int row = results->findRow(path.path);
    // Not among the rows shown, so only the counts above had to change.
    if (row < 0)
        return;
    // The row is taken out by hand, without a filter pass, so the other rows keep their order.
    rows.erase(rows.begin() + row);
    // Drops a separator that has nothing left below it. In separator, preset, separator, preset,
    // removing row 1 puts the second separator at row 1, right under the first, so row 0 goes too.
    // A separator left at the very end goes the same way.
    if (row > 0 && L::isSeparator(rows[size_t(row) - 1].path) &&
        (size_t(row) >= rows.size() || L::isSeparator(rows[size_t(row)].path)))
        rows.erase(rows.begin() + row - 1);
    count->setCount(L::countPresets(rows));
    results->updateContent();
    // The preset before it, or the first one when there is none; never a separator.
    int selected = results->findSelectableRow(std::min(row - 1, int(rows.size()) - 1), -1);
    // Nothing selectable was found going up, so the search goes down from the top. If that fails
    // as well, the -1 is raised to 0 before it reaches selectRow.
    if (selected < 0)
        selected = results->findSelectableRow(0, 1);
    results->selectRow(std::max(selected, 0));
}

void GUI_Librarian::likesChanged() {
    // Repaints only. The filter does not run, so a preset whose like was just changed keeps its
    // row until the next pass, even while the like button filters.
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

// The lists' folders come first, then the categories gathered from the selected folders, then the
// rows, since each step builds on the one before.
void GUI_Librarian::favoritesChanged() {
    refreshFolderGroups();
    buildTree();
    applyFilter();
}

// Looks ---------------------------------------------------------------------------------------

void GUI_Librarian::skinChanged() {
    // Colours are looked up through the parents, so the page takes those of the skin around it.
    // They are copied into the parts here, which is why this has to run again for each new skin.
    const auto text = findColour(Colour::text, true);
    auto& field = search->editor;
    field.setFont(getFontFor(*this, FontWeight::medium, 12.0f));
    field.setTextToShowWhenEmpty("Search presets", findColour(Colour::textSecondary, true));
    field.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour(juce::TextEditor::textColourId, text);
    field.setColour(juce::TextEditor::focusedOutlineColourId, text);
    // A stored search is in the field before the skin is: its letters take the skin's looks too.
    field.applyFontToAllText(field.getFont());
    field.applyColourToAllText(text);
    search->getProperties().set("borderWidth", 1.0);
    search->historyBackgroundColour = findColour(Colour::containerBG, true);
    // A third of the text colour's opacity, the same as the resting clear button; the pointer
    // doubles that to two thirds.
    search->setColour(PathIcon::iconColourId, text.withMultipliedAlpha(0.33f));
    // The clear button, dim until the pointer is over it.
    search->setColour(Colour::pathButtonIcon, text.withMultipliedAlpha(0.33f));
    search->setColour(Colour::pathButtonIconHover, text.withMultipliedAlpha(0.66f));

    selectionCaption->setFont(getFontFor(*this, FontWeight::bold, 15.0f));
    filterCaption->setFont(getFontFor(*this, FontWeight::medium, 12.0f));
    for (auto* caption : {selectionCaption.get(), filterCaption.get()})
        caption->setColour(juce::Label::textColourId, text);

    previewVolume->setColour(juce::Slider::trackColourId, findColour(Colour::green, true));
    previewVolume->setColour(juce::Slider::thumbColourId, text);
    // The resting and hovered icons get the same colour, so these two settings make no difference
    // under the pointer. The reset button's background below is treated alike.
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
