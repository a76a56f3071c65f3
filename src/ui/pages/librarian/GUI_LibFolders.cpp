/*
 * Shows the folder records as a grid of folder items and group headers, and runs the folder
 * operations through the librarian. `updateContent` turns `records` and the groups' states into
 * `entries`; `GridView` then gets its components from `refreshComponentForItem` and their places
 * from `layoutItems`. Grid positions and record indices are different numbers, since headers take
 * positions too, so the selection methods convert between them. It has to run again after
 * `records` or a group's state changes, or the positions refer to old entries. Scrolling moves
 * only the headers, from the bounds that the last layout stored.
 */
#include "ui/pages/librarian/GUI_LibFolders.h"

#include "library/catalogue/PresetNameCache.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/widgets/panels/Spinner.h"

using namespace Kivo;
using Librarian::FolderEntry;
using Librarian::GridEntry;

namespace {

constexpr int gridGap = 4;
constexpr float spinnerShare = 1.0f / 3.0f;
const auto spinnerColour = juce::Colours::white.withAlpha(0.3f);
constexpr char confirmButtons[] = "Cancel | Delete";

} // namespace

GUI_LibFolders::GUI_LibFolders(GUI_Librarian& owner)
    : GridView({}, nullptr), librarian(owner), spinner(std::make_unique<Spinner>()) {
    setName("folders");
    setTitle("folders");
    setMultipleSelectionEnabled(true);
    setGaps(gridGap, gridGap);
    // The grid is its own model. It is set here and not passed to the base constructor, which runs
    // before the members of this class exist.
    setModel(this);
    spinner->colour = spinnerColour;
    // The spinner lies over the grid, so clicks have to pass through it to the items.
    spinner->setInterceptsMouseClicks(false, false);
    addChildComponent(*spinner);
    // Reads the catalogue at once, so the owner must have it ready before it creates this grid.
    setScanning(!owner.getCatalogue().isScanned());
}

GUI_LibFolders::~GUI_LibFolders() {
    // Detaches the model while the members it reads are still alive; the base class is destroyed
    // after them.
    setModel(nullptr);
}

FolderEntry GUI_LibFolders::getRecord(int index) const {
    if (juce::isPositiveAndBelow(index, records.size()))
        return records[size_t(index)];
    // A count of -1 marks an index out of range, as distinct from an empty folder with 0.
    return {.count = -1};
}

GridEntry GUI_LibFolders::getEntry(int index) const {
    return juce::isPositiveAndBelow(index, entries.size()) ? entries[size_t(index)] : GridEntry{};
}

// Gives the grid position of a record's first entry, or -1 if the record has none in the current
// grid. Headers are passed over, whatever their `folderIndex`.
int GUI_LibFolders::findItemOfRecord(int recordIndex) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].isFolder() && entries[i].folderIndex == recordIndex)
            return int(i);
    return -1;
}

void GUI_LibFolders::setScanning(bool scanning) {
    spinner->setVisible(scanning);
}

void GUI_LibFolders::updateContent() {
    // The entries must be new before the base class updates, because the items are filled from
    // them.
    entries = Librarian::buildGridEntries(records, librarian.getGroupsExpanded(),
                                          librarian.getGroupsAsIcons());
    GridView::updateContent();
}

juce::String GUI_LibFolders::getNameForItem(int index) {
    const auto entry = getEntry(index);
    return entry.isFolder() ? Librarian::getFolderDisplayName(entry.id) : entry.label;
}

// Takes over `existing` and either returns it refilled or deletes it. A position can change
// between folder and header when the entries are rebuilt, so the type is checked each time; a null
// `existing` fails the cast and leads to a new item.
juce::Component* GUI_LibFolders::refreshComponentForItem(int index, bool selected,
                                                         juce::Component* existing) {
    const auto entry = getEntry(index);
    if (entry.isFolder()) {
        auto* item = dynamic_cast<GUI_FolderItem*>(existing);
        if (item == nullptr) {
            delete existing;
            item = new GUI_FolderItem(*this);
        }
        item->setEntry(index, entry, selected);
        return item;
    }
    auto* item = dynamic_cast<GUI_GroupItem*>(existing);
    if (item == nullptr) {
        delete existing;
        item = new GUI_GroupItem(*this);
    }
    item->setEntry(index, entry);
    return item;
}

bool GUI_LibFolders::layoutItems() {
    // The scroll bar's width is left out even while the bar is hidden, so its appearance does not
    // change the rows.
    const int available = getViewport().getWidth() - getViewport().getScrollBarThickness();
    int x = 0, y = 0, bottom = 0;
    bool afterFolder = false;
    headerBounds.clear();
    for (int i = 0; i < getNumItems(); ++i) {
        auto* custom = getComponentForItem(i);
        // The component made by `refreshComponentForItem` sits inside a parent that belongs to the
        // grid; that parent is what gets placed.
        auto* item = custom != nullptr ? custom->getParentComponent() : nullptr;
        if (item == nullptr)
            continue;
        const bool isHeader = !entries[size_t(i)].isFolder();
        // With 300 available and folders 100 wide, the first two go to x = 0 and 104; the third
        // would end at 308 and starts a new row. The row begins below the tallest item of the one
        // before, which `bottom` tracks.
        if (x + item->getWidth() > available || isHeader) {
            x = 0;
            y = bottom + (i > 0 ? gridGap : 0);
            bottom = y;
        }
        if (isHeader && afterFolder)
            y += headerDrop;
        item->setTopLeftPosition(x, y);
        x += item->getWidth() + gridGap;
        bottom = std::max(bottom, y + item->getHeight());
        if (isHeader) {
            // Stored before any header is moved for scrolling, so `placeStickyHeaders` can return
            // to the laid out place.
            headerBounds.emplace_back(i, item->getBounds());
            x = available; // a header takes its row alone
        }
        // An item without width does not count as a folder here, so it cannot cause the extra drop
        // before the next header.
        if (item->getWidth() > 0)
            afterFolder = !isHeader;
    }
    placeStickyHeaders();
    return true;
}

// Starts from the stored bounds on each call, so the moves of an earlier scroll position do not
// add up. Headers come to the front so that folders pass beneath them, and item 0 last, so that it
// also covers headers pushed up under it.
void GUI_LibFolders::placeStickyHeaders() {
    auto itemOf = [this](int index) -> juce::Component* {
        auto* custom = getComponentForItem(index);
        return custom != nullptr ? custom->getParentComponent() : nullptr;
    };
    for (const auto& [index, bounds] : headerBounds)
        if (auto* item = itemOf(index)) {
            item->setBounds(bounds);
            item->toFront(false);
        }
    auto* all = itemOf(0);
    if (all == nullptr)
        return;
    all->setTopLeftPosition(0, 0);
    all->toFront(false);
    // With this preference on, the headers stay at their laid out places and scroll away with the
    // folders.
    if (librarian.getPreferences().accessibleKeyboard)
        return;
    const int scroll = getViewport().getViewPositionY();
    all->setTopLeftPosition(0, scroll);
    const int top = scroll + all->getHeight();
    // Runs from the last header up, because each one is limited by the final place of the one
    // after it. With `top` at 130, a header 24 high laid out at 50 would stick at 130; if the next
    // is at 140, it is pushed up to 140 - 24 = 116. Headers at or below `top` stay where they are.
    for (int h = int(headerBounds.size()) - 1; h >= 0; --h) {
        auto* item = itemOf(headerBounds[size_t(h)].first);
        const auto laid = headerBounds[size_t(h)].second;
        if (item == nullptr || laid.getY() >= top)
            continue;
        int y = top;
        if (h + 1 < int(headerBounds.size()))
            if (auto* following = itemOf(headerBounds[size_t(h) + 1].first))
                y = std::min(y, following->getY() - laid.getHeight());
        item->setTopLeftPosition(laid.getX(), y);
    }
}

void GUI_LibFolders::gridWasScrolled() {
    librarian.listScrolled(getViewport(), librarian.getViewState().folderScrollY);
    placeStickyHeaders();
}

void GUI_LibFolders::resized() {
    GridView::resized();
    const int side = int(float(getHeight()) * spinnerShare);
    // A centred square with a third of the grid's height: 100 for a height of 300.
    spinner->setBounds(getLocalBounds().withSizeKeepingCentre(side, side));
}

bool GUI_LibFolders::keyPressed(const juce::KeyPress& key) {
    using K = juce::KeyPress;
    if (key == K('a', juce::ModifierKeys::commandModifier, 0)) {
        juce::SparseSet<int> all;
        // Ranges exclude their end, so `{i, i + 1}` adds one item. Entries that
        // `isSelectableByAll` refuses are left out, and the new set replaces the old selection.
        for (size_t i = 0; i < entries.size(); ++i)
            if (Librarian::isSelectableByAll(entries[i]))
                all.addRange({int(i), int(i) + 1});
        setSelectedItems(all);
        return true;
    }
    const int code = key.getKeyCode();
    if (code == K::upKey || code == K::downKey) {
        const int last = getSelectedItem();
        // A negative target leaves the selection alone, but the key still counts as handled and
        // does not reach the base class.
        const int target = moveSelectionTo(last, code == K::upKey ? up : down);
        if (target >= 0) {
            if (key.getModifiers().isShiftDown() && isMultipleSelectionEnabled() && last >= 0)
                selectRange(last, target);
            else
                selectItem(target);
        }
        return true;
    }
    return GridView::keyPressed(key);
}

std::vector<int> GUI_LibFolders::getSelectedRecords() const {
    std::vector<int> indices;
    const auto& selected = getSelectedItems();
    for (int i = 0; i < selected.size(); ++i) {
        const auto entry = getEntry(selected[i]);
        // Headers are skipped, and so are folder entries without a record behind them.
        if (entry.isFolder() && entry.folderIndex >= 0)
            indices.push_back(entry.folderIndex);
    }
    // Puts the result in record order, which can differ from grid order: records 4 and 1, shown in
    // that order, come back as 1 and 4.
    std::ranges::sort(indices);
    return indices;
}

// Replaces the whole selection. Records without an entry in the grid are dropped, so an empty
// list, or one with no match, clears it; `selectRecord` leaves the selection alone in that case.
void GUI_LibFolders::selectRecords(const std::vector<int>& recordIndices) {
    juce::SparseSet<int> items;
    for (const int record : recordIndices)
        if (const int item = findItemOfRecord(record); item >= 0)
            items.addRange({item, item + 1});
    setSelectedItems(items);
}

void GUI_LibFolders::selectRecord(int recordIndex) {
    if (const int item = findItemOfRecord(recordIndex); item >= 0)
        selectItem(item);
}

void GUI_LibFolders::scrollToSelectedFolder() {
    const auto selected = getSelectedRecords();
    // Goes to the selected folder with the lowest record index, which need not be the topmost in
    // the grid.
    if (!selected.empty())
        scrollToItem(findItemOfRecord(selected.front()));
}

void GUI_LibFolders::selectedItemsChanged(int) {
    librarian.folderSelectionChanged();
}

// Folder operations -----------------------------------------------------------------------------

void GUI_LibFolders::createNewFolder() {
    // The id starts with its kind, "dir/" for a folder and "fav/" for a bookmark list, and is made
    // unique against the current records.
    librarian.addFolderAndRename(Librarian::makeUniqueFolderId(records, "dir/New folder"));
}

int GUI_LibFolders::createNewBookmarkList() {
    return librarian.addFolderAndRename(
        Librarian::makeUniqueFolderId(records, "fav/New bookmarks"));
}

void GUI_LibFolders::clearHistory() {
    // The answer can come after this grid is gone; the safe pointer is then null and nothing
    // happens.
    juce::Component::SafePointer<GUI_LibFolders> safe(this);
    librarian.getDialogs().showDialog(
        "Clear history", "Are you sure you want to clear all items from the history?",
        "Cancel | Clear",
        [safe](int answer) {
            // Answers count the buttons from 0, so 1 is "Clear".
            if (answer == 1 && safe != nullptr) {
                safe->librarian.getCatalogue().clearHistory();
                safe->librarian.tellUnsavedLists();
            }
        },
        !librarian.getPreferences().confirmFileOps);
}

void GUI_LibFolders::deleteFolder(int recordIndex) {
    // A copy, so its id stays valid when the removal changes `records`.
    const auto record = getRecord(recordIndex);
    const auto name = record.id.substring(PresetKind::prefixLength);
    const bool isList = record.id.startsWith(PresetKind::bookmark);
    // The catalogue's count can be behind the disk: the question names what is really there.
    const int count =
        isList
            ? record.count
            : std::max(record.count, Librarian::countPresetFiles(PresetPath::toFolder(record.id)));
    // Nothing would be lost, so there is no question. For a folder both counts must be 0: with 0
    // in the catalogue and 2 files on disk, the question names 2.
    if (count == 0) {
        librarian.removeFolderNow(record.id);
        return;
    }
    const auto message = juce::String(isList ? "Are you sure you want to delete the bookmarks"
                                             : "Are you sure you want to delete the folder") +
                         "\n\n*" + name + "*\n\ncontaining " + juce::String(count) +
                         (isList ? " entries?" : " presets?");
    juce::Component::SafePointer<GUI_LibFolders> safe(this);
    // Keeps the id and not the index, because the records can change while the dialog is open and
    // the index could then mean another folder.
    librarian.getDialogs().showDialog(
        isList ? "Delete bookmarks" : "Delete folder", message, confirmButtons,
        [safe, id = record.id](int answer) {
            if (answer == 1 && safe != nullptr)
                safe->librarian.removeFolderNow(id);
        },
        !librarian.getPreferences().confirmFileOps);
}

void GUI_LibFolders::startRename(int recordIndex) {
    const int item = findItemOfRecord(recordIndex);
    // The cast gives null for a group header or a missing component, and the call then does
    // nothing.
    if (auto* folder = dynamic_cast<GUI_FolderItem*>(getComponentForItem(item)))
        folder->startRename();
}
