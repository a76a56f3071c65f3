// The left list of the retro browser: folders, lists and history with section separators, their
// menu, the inline rename, and drops of presets onto bookmark lists.

#include "library/catalogue/PresetNameCache.h"
#include "ui/dialogs/DialogService.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"
#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/parts/librarymodel/ResultOrder.h"
#include "ui/widgets/text/TextEditorEx.h"

using namespace Kivo;
namespace L = Kivo::Librarian;

namespace retro {
namespace {

// Row ids are a kind prefix of this fixed length followed by a name, as in "dir/New folder" or
// "fav/New bookmarks". Cutting at this length gives the kind on one side and the name on the
// other, so an id spelled out by hand must have a prefix of the same length.
constexpr int prefixLength = PresetKind::prefixLength;
constexpr int headerHeight = 28;
// Used twice for a rename: as the typing limit of the field and again when the typed text is cut
// down on commit.
constexpr int maxNameLength = 128;
const juce::Colour dropColour{0xff00ff00};

bool isSeparatorId(const juce::String& id) {
    return id.startsWith(PresetKind::separator);
}

/// The path of a dragged entry without its kind, and without the list name of a bookmark.
juce::String draggedPath(const juce::String& description) {
    // The description is a comma-separated list whose entries may be quoted, so a comma inside
    // quotes does not split a name. Only the first entry counts, even when several presets are
    // dragged.
    juce::StringArray parts;
    parts.addTokens(description, ",", "\"");
    if (parts.isEmpty())
        return {};
    auto path = parts[0].unquoted().substring(prefixLength);
    // Two slashes after the kind are taken to mean that a list name comes first.
    // "fav/Best/Bass/Deep" becomes "Best/Bass/Deep" and then "Bass/Deep", while "dir/Bass/Deep"
    // has one slash left and stays "Bass/Deep".
    if (path.containsChar('/') && path.fromFirstOccurrenceOf("/", false, false).containsChar('/'))
        path = path.fromFirstOccurrenceOf("/", false, false);
    return path;
}

// Unlike draggedPath this keeps the kind prefix, which itemDropped needs to resolve the entry to a
// preset.
juce::String firstDraggedId(const juce::String& description) {
    juce::StringArray parts;
    parts.addTokens(description, ",", "\"");
    return parts.isEmpty() ? juce::String() : parts[0].unquoted();
}

} // namespace

GUI_Retro_lib_folders::GUI_Retro_lib_folders(GUI_Retro_Librarian& owner)
    : librarian(owner), editor(std::make_unique<TextEditorEx>()) {
    setName("folders");
    setComponentID("folders");
    // The list is its own model, so the base class calls back into this object for rows, painting
    // and clicks.
    setModel(this);
    setMultipleSelectionEnabled(true);
    auto owned = std::make_unique<GUI_RetroHeader>("category");
    owned->setSize(100, headerHeight);
    // The plain pointer is taken before ownership moves to the list, and stays valid as long as
    // the list keeps this header component.
    header = owned.get();
    setHeaderComponent(std::move(owned));
    // Return is the one way to accept a name. Escape and a loss of focus both drop the typed text
    // through endRename.
    editor->onReturnKey = [this] { commitRename(); };
    editor->onFocusLost = [this] { endRename(); };
    editor->onEscapeKey = [this] { endRename(); };
}

GUI_Retro_lib_folders::~GUI_Retro_lib_folders() {
    // The base class outlives this part of the object during destruction, so it must let go of the
    // model before the rows and the editor are gone.
    setModel(nullptr);
}

FolderRow GUI_Retro_lib_folders::getRow(int row) const {
    // Callers can pass a stale or negative row: they get a copy with an empty id, which the
    // rename, delete and menu code tests for before going on.
    if (!juce::isPositiveAndBelow(row, int(rows.size())))
        return {{}, uint64_t(-1), -1};
    return rows[size_t(row)];
}

int GUI_Retro_lib_folders::findRow(const juce::String& id) const {
    // A linear search that returns the first match. Because case is ignored, makeUniqueId also
    // treats "dir/bass" as taken when "dir/Bass" is listed.
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].id.equalsIgnoreCase(id))
            return int(r);
    return -1;
}

bool GUI_Retro_lib_folders::isSeparatorRow(int row) const {
    return juce::isPositiveAndBelow(row, int(rows.size())) && isSeparatorId(rows[size_t(row)].id);
}

juce::String GUI_Retro_lib_folders::getNameForRow(int row) {
    // A separator's title is simply the text after its prefix; other ids go through the shared
    // display name, so what is shown can differ from the id that a rename edits.
    const auto id = getRow(row).id;
    if (isSeparatorId(id))
        return id.substring(prefixLength);
    return L::getFolderDisplayName(id);
}

void GUI_Retro_lib_folders::paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                                             bool selected) {
    if (!juce::isPositiveAndBelow(row, getNumRows()))
        return;
    const auto& entry = rows[size_t(row)];
    const int inset = getScrollBarInset();
    const int x0 = getOutlineThickness() / 2;
    const float h = float(height);
    const bool hovered = getHoverRow() == row;
    const bool separator = isSeparatorId(entry.id);
    // While a drag is over the list the backgrounds of selection and hover are left out, so that
    // only the drop marking stands out.
    if (dropRow < 0 && !separator)
        paintRowBackground(g, width - inset, height, selected, hovered);

    auto font = getFontFor(*this, FontStyle::retroBrowser);
    // The text takes 90 % of the row height, 21.6 for a row of 24. renameFolder uses the same
    // factor so that the name does not change size when the editor opens.
    font = font.withHeight(0.9f * h);
    g.setFont(font);
    const auto name = getNameForRow(row);

    if (separator) {
        const auto colour = getTextColours(false, false).second;
        g.setColour(colour.withMultipliedAlpha(0.75f));
        const float w = float(width - inset);
        const float t = juce::GlyphArrangement::getStringWidth(font, name);
        // Each line ends 10 short of the centred title. With w = 200 and t = 60 a side is 70 - 10
        // = 60, so the lines cover 0 to 60 and 140 to 200. A title too wide for this gets lines of
        // zero length.
        const float side = std::max(0.0f, (w - t) * 0.5f - 10.0f);
        g.fillRect(juce::Rectangle<float>(0.0f, 0.5f * h - 0.5f, side, 1.0f));
        g.fillRect(juce::Rectangle<float>(w - side, 0.5f * h - 0.5f, side, 1.0f));
        g.drawText(name, juce::Rectangle<float>(0.0f, 0.0f, w, h), juce::Justification::centred,
                   true);
    } else {
        struct IconChoice {
            const char* icon;
            float margin;
        };
        // The order of the tests matters. The kind comes before the position, so a user, history
        // or bookmark row at the top keeps its own icon, and row 0 gets the list icon only when no
        // earlier test matched. Content folders that are not expansions fall through to the last
        // two cases.
        const IconChoice choice = [&]() -> IconChoice {
            const auto& cache = librarian.getCatalogue();
            if (entry.id.startsWith(PresetKind::content) && cache.isExpansionFolder(entry.id))
                return {Icons::boreal_solid_dice_d6, 2.0f};
            if (entry.id.startsWith(PresetKind::user))
                return {Icons::boreal_solidUser, 3.0f};
            if (entry.id.startsWith(PresetKind::history))
                return {Icons::boreal_history, 3.5f};
            if (entry.id.startsWith(PresetKind::bookmark))
                return {Icons::boreal_solid_bookmark, 3.0f};
            if (row == 0)
                return {Icons::boreal_solid_th_list, 2.0f};
            return {Icons::boreal_solid_folder, 3.0f};
        }();
        g.setColour(getIconColours(selected, hovered).second);
        // The margin is taken off above and below: a row of 24 with margin 3.5 leaves a box 17
        // high, and 19.2 wide whatever the margin.
        const juce::Rectangle<float> iconBox(float(x0), choice.margin, 0.8f * h,
                                             std::max(0.0f, h - 2.0f * choice.margin));
        g.fillPath(getIconImage(choice.icon, 0, iconBox));
        g.setColour(getTextColours(selected, hovered).second);
        // The name starts one row height in, past the icon. renameFolder computes the same left
        // edge for its editor, so the two must change together.
        const int textX = x0 + height;
        g.drawText(name, textX, 0, std::max(0, width - inset - x0 - textX), height,
                   juce::Justification::centredLeft, true);
    }
    // Painted last, over icon and text, to darken the rows that would refuse the dragged preset,
    // including bookmark lists that already hold it.
    if (dropRow >= 0 && !canDropOn(row))
        g.fillAll(juce::Colours::black.withAlpha(0.7f));
}

juce::Component* GUI_Retro_lib_folders::refreshComponentForRow(int row, bool,
                                                               juce::Component* existing) {
    // A separator gets an empty component laid over its row, reused if the list hands one back.
    // For other rows the old component must be deleted here, since returning null tells the list
    // that the row has none.
    if (isSeparatorRow(row))
        return existing != nullptr ? existing : new juce::Component();
    delete existing;
    return nullptr;
}

void GUI_Retro_lib_folders::selectedRowsChanged(int) {
    // The exchange shifts the history by one step: with rows 2 and 3 chosen, a click on 5 leaves
    // {2, 3} as previous and {5} as current. It comes before the ready test so that the history is
    // also kept while the librarian is still being set up.
    previousSelection = std::exchange(currentSelection, getSelectedRows());
    if (!librarian.isReady())
        return;
    librarian.storeSelection();
    librarian.updateResults();
}

// The menus -----------------------------------------------------------------------------------

void GUI_Retro_lib_folders::showMenu(juce::PopupMenu menu, juce::Component* target) {
    // buildMenu answers a separator or a row that is not there with an empty menu, which ends here
    // without opening anything.
    if (menu.getNumItems() == 0)
        return;
    // The row as the target gives the menu the scale that the rows are shown at.
    auto options = juce::PopupMenu::Options()
                       .withTargetComponent(target != nullptr ? target : this)
                       .withMousePosition();
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    // The call returns at once and an item runs later, when rows may have moved or the list may be
    // gone. The actions made in buildMenu are guarded for that.
    menu.showMenuAsync(options);
}

void GUI_Retro_lib_folders::listBoxItemClicked(int row, const juce::MouseEvent& event) {
    // The base class handles the click first; the code below relies on the selection and its
    // history being up to date by then.
    GUI_Listbox::listBoxItemClicked(row, event);
    if (!event.mods.isPopupMenu() || !juce::isPositiveAndBelow(row, getNumRows()) ||
        isSeparatorRow(row))
        return;
    // A right click adds its row to the rows chosen before, which the click itself let go of.
    if (!previousSelection.contains(row) && previousSelection.size() > 0 &&
        !getSelectedRows().contains(previousSelection[0])) {
        // For example, {2, 3} was chosen and a right click on 5 left only {5}: row 2 is no longer
        // selected, so the selection becomes {2, 3, 5}. A click on a row that was already among
        // the previous ones changes nothing here. The range is half open, so {row, row + 1} is one
        // row.
        auto rows = previousSelection;
        rows.addRange({row, row + 1});
        setSelectedRows(rows);
    }
    showMenu(buildMenu(row), this);
}

void GUI_Retro_lib_folders::backgroundClicked(const juce::MouseEvent& event) {
    if (event.mods.isPopupMenu())
        showMenu(buildMenu(-1), event.eventComponent);
}

juce::PopupMenu GUI_Retro_lib_folders::buildMenu(int row) {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto& settings = librarian.getRetroSettings();
    juce::Component::SafePointer<GUI_Retro_lib_folders> list(this);
    // Each item finds its folder again by the id it was built for, and does nothing once the
    // folder is no longer listed.
    auto onFolder = [list](const juce::String& id, auto action) {
        // The id is captured by value because the entry it comes from is a local of buildMenu. The
        // action receives the row found at the time of the choice, not the row that was clicked.
        return [list, id, action] {
            if (list == nullptr)
                return;
            if (const int r = list->findRow(id); r >= 0)
                action(*list, r);
        };
    };
    // For actions that need no particular folder: they run as long as the list itself still
    // exists.
    auto always = [list](auto action) {
        return [list, action] {
            if (list != nullptr)
                action(*list);
        };
    };

    // Empty space has no folder to act on, so only the items that create something are offered.
    if (row < 0) {
        if (settings.allowFolderEditing)
            menu.addItem(juce::translate("lib_exp_new"), always([](auto& l) { l.newFolder(); }));
        menu.addItem(juce::translate("lib_folder_new_bookmarks"),
                     always([](auto& l) { l.newBookmarkFolder(); }));
        return menu;
    }

    // A copy, so the id reference below does not depend on the rows vector.
    const auto entry = getRow(row);
    const auto& id = entry.id;
    if (id.isEmpty() || isSeparatorId(id))
        return {};
    auto& cache = librarian.getCatalogue();
    // The history is neither a folder nor a list that can be renamed or deleted, so clearing is
    // its whole menu.
    if (id.startsWith(PresetKind::history)) {
        menu.addItem(juce::translate("lib_exp_clear"), always([](auto& l) { l.clearHistory(); }));
        return menu;
    }
    const bool isUser = id.startsWith(PresetKind::user);
    const bool isList = id.startsWith(PresetKind::bookmark);
    const bool isContentName = cache.isKnownContentFolder(id);
    if (settings.allowFolderEditing) {
        menu.addItem(juce::translate("lib_exp_new"), always([](auto& l) { l.newFolder(); }));
        // Known content folders and user folders are not offered for renaming.
        if (!isContentName && !isUser)
            menu.addItem(juce::translate("lib_exp_rename"),
                         onFolder(id, [](auto& l, int r) { l.renameFolder(r); }));
        menu.addSeparator();
    }
    menu.addItem(juce::translate("lib_folder_new_bookmarks"),
                 always([](auto& l) { l.newBookmarkFolder(); }));
    // Renaming a bookmark list does not depend on allowFolderEditing, which is why this item
    // stands outside the block above.
    if (isList)
        menu.addItem(juce::translate("lib_folder_rename"),
                     onFolder(id, [](auto& l, int r) { l.renameFolder(r); }));
    if (id.startsWith(PresetKind::content)) {
        // Favourites are kept by the folder's id without its prefix, as the main librarian keeps
        // them, for every selected folder of the kind.
        juce::StringArray chosen;
        // The names are collected while the menu is built, so a later change of selection does not
        // alter what the item acts on. Selected rows of other kinds are skipped.
        const auto selected = getSelectedRows();
        for (int i = 0; i < selected.size(); ++i)
            if (const auto other = getRow(selected[i]).id; other.startsWith(PresetKind::content))
                chosen.add(other.substring(prefixLength));
        // The clicked folder takes part even if it is not selected; the test keeps it from being
        // entered twice.
        if (!chosen.contains(id.substring(prefixLength)))
            chosen.add(id.substring(prefixLength));
        juce::Component::SafePointer<GUI_Retro_lib_folders> safe(this);
        // The clicked folder alone decides the direction for all chosen ones. If A is a favourite
        // and B is not, a click on A asks to remove both and a click on B asks to add both.
        if (cache.isFavoriteFolder(id.substring(prefixLength)))
            menu.addItem(juce::translate("lib_folder_unfav"), [safe, chosen] {
                if (safe == nullptr)
                    return;
                for (const auto& name : chosen)
                    safe->librarian.getCatalogue().removeFavoriteFolder(name);
                // Failed saves are reported once after the whole loop, and the rows are then
                // rebuilt once rather than for each name.
                safe->librarian.tellUnsavedLists();
                safe->librarian.updateFolders();
            });
        else
            menu.addItem(juce::translate("lib_folder_fav"), [safe, chosen] {
                if (safe == nullptr)
                    return;
                for (const auto& name : chosen)
                    safe->librarian.getCatalogue().addFavoriteFolder(name);
                safe->librarian.tellUnsavedLists();
                safe->librarian.updateFolders();
            });
    }
    menu.addSeparator();
    if (isUser || isList || !isContentName) {
        const bool empty = entry.count == 0;
        // An empty folder or list gets the plain label, others the second one. An empty user
        // folder still shows the item, but disabled.
        menu.addItem(empty ? juce::translate("menu_delete") : juce::translate("menu_delete_elip"),
                     !(isUser && empty), false,
                     onFolder(id, [](auto& l, int r) { l.deleteFolder(r); }));
    }
    // The hook from the settings comes last, so whatever it adds follows the items above. The
    // menus for empty space and for the history have returned before this point.
    settings.onExpansionPopupMenu(menu);
    return menu;
}

// New folders and lists -------------------------------------------------------------------------

juce::String GUI_Retro_lib_folders::makeUniqueId(const juce::String& base) const {
    auto candidate = base;
    // Counting starts at 2: if "dir/New folder" is listed the next try is "dir/New folder (2)",
    // then "(3)". Only the listed rows are checked here, not the disk.
    for (int n = 2; findRow(candidate) >= 0; ++n)
        candidate = base + " (" + juce::String(n) + ")";
    return candidate;
}

void GUI_Retro_lib_folders::newFolder() {
    librarian.createFolderEntry(makeUniqueId("dir/New folder"));
}

int GUI_Retro_lib_folders::newBookmarkFolder() {
    // The result is passed on because itemDropped uses it as the row of the new list; a negative
    // value means there is none.
    return librarian.createFolderEntry(makeUniqueId("fav/New bookmarks"));
}

// Rename ----------------------------------------------------------------------------------------

bool GUI_Retro_lib_folders::isRenaming() const {
    // Both conditions are needed: the id marks a rename in progress, and the parent test confirms
    // that the field is actually placed in this list.
    return renameId.isNotEmpty() && editor->getParentComponent() == this;
}

void GUI_Retro_lib_folders::renameFolder(int row) {
    const auto entry = getRow(row);
    if (entry.id.isEmpty() || isSeparatorId(entry.id))
        return;
    const auto r = getRowPosition(row, true);
    const int h = getRowHeight();
    // The id is what commitRename renames; the row number only serves endRename to select the same
    // position again.
    renameId = entry.id;
    renameRow = row;
    editor->setInputRestrictions(maxNameLength);
    // Opaque and without a frame, its text where the row's name was drawn.
    const auto [background, text] = getTextColours(true, false);
    editor->setColour(juce::TextEditor::textColourId, text);
    // The selection colour is laid over the group background to give a solid fill, otherwise the
    // painted name would show through behind the typed text.
    editor->setColour(juce::TextEditor::backgroundColourId,
                      findColour(Colour::groupBackground, true).overlaidWith(background));
    editor->setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    // Only the part after the prefix can be edited, so a rename cannot change the kind. The false
    // keeps the field from reporting this as a change.
    editor->setText(entry.id.substring(prefixLength), false);
    const auto font = getFontFor(*this, FontStyle::retroBrowser).withHeight(0.9f * float(h));
    editor->setFont(font);
    // setFont affects only text entered from now on; the name set above needs this call to take
    // the same font.
    editor->applyFontToAllText(font);
    // The field is 4 higher than the row and starts 2 above it, so it stays centred. For a row of
    // 24 it is 28 high, and with a font height rounded to 22 the top indent is (28 - 22) / 2 = 3.
    const int left = getOutlineThickness() / 2 + h, height = h + 4;
    editor->setIndents(0, std::max(0, (height - juce::roundToInt(font.getHeight())) / 2));
    editor->setBounds(r.getX() + left, r.getY() - 2,
                      std::max(0, r.getWidth() - getScrollBarInset() - left), height);
    addAndMakeVisible(*editor);
    editor->useStandardFocusOnClick();
    // Focus can only be taken once the field has been added and made visible, and the selection
    // then lets typing replace the old name.
    editor->grabKeyboardFocus();
    editor->selectAll();
}

void GUI_Retro_lib_folders::commitRename() {
    if (!isRenaming())
        return;
    // Characters that are not legal in file names are removed first, then the length is cut, and
    // the trim comes last so that a cut cannot leave a space at the end.
    const auto name =
        juce::File::createLegalFileName(editor->getText()).substring(0, maxNameLength).trim();
    // Copied before endRename, which clears renameId.
    const auto oldId = renameId;
    const auto newId = oldId.substring(0, prefixLength) + name;
    // The field is closed before the librarian renames anything, so a change of rows does not meet
    // an open editor.
    endRename();
    // An empty or unchanged name just ends the edit. The comparison respects case, so changing
    // "Bass" to "bass" still counts as a rename.
    if (name.isNotEmpty() && newId != oldId)
        librarian.renameFolderEntry(oldId, newId);
}

void GUI_Retro_lib_folders::endRename() {
    if (renameId.isEmpty())
        return;
    // Cleared before the field is removed, because taking the field away or moving the focus can
    // trigger onFocusLost, which calls this method again. That call then finds no id and returns.
    renameId.clear();
    removeChildComponent(editor.get());
    if (isShowing())
        grabKeyboardFocus();
    updateContent();
    deselectAllRows();
    // The row is only a remembered position, so it is checked against the present number of rows
    // before it is selected.
    if (juce::isPositiveAndBelow(renameRow, getNumRows()))
        selectRow(renameRow);
}

// Delete and clear ------------------------------------------------------------------------------

void GUI_Retro_lib_folders::deleteFolder(int row) {
    const auto entry = getRow(row);
    if (entry.id.isEmpty())
        return;
    const auto id = entry.id;
    juce::Component::SafePointer<GUI_Retro_lib_folders> list(this);
    // Used by the dialog and by the direct call below. Only answer 1 deletes, and the id is looked
    // up again because the folder may have vanished while the dialog was open.
    auto confirmed = [list, id](int answer) {
        if (answer == 1 && list != nullptr && list->findRow(id) >= 0)
            list->librarian.deleteFolderEntry(id);
    };
    const bool isList = id.startsWith(PresetKind::bookmark);
    // A count can be behind the disk: only a folder that really holds no preset goes unasked.
    const bool holdsFiles = !isList && L::holdsPresetFiles(PresetPath::toFolder(id));
    if (entry.count == 0 && !holdsFiles) {
        confirmed(1);
        return;
    }
    const auto name = id.substring(prefixLength);
    // The question names the larger number: with 3 counted and 5 preset files directly in the
    // folder it says 5. Files in subfolders are not part of the disk count.
    const int count = isList ? entry.count
                             : std::max(entry.count, PresetPath::toFolder(id).getNumberOfChildFiles(
                                                         juce::File::findFiles, "*.fxp"));
    const auto title = isList ? "Delete bookmarks" : "Delete folder";
    const auto message = isList ? "Are you sure you want to delete the bookmarks\n\n*" + name +
                                      "*\n\ncontaining " + juce::String(count) + " entries?"
                                : "Are you sure you want to delete the folder\n\n*" + name +
                                      "*\n\ncontaining " + juce::String(count) + " presets?";
    librarian.getDialogs().showDialog(title, message, "Cancel | Delete", confirmed,
                                      !librarian.confirmsFileOperations());
}

void GUI_Retro_lib_folders::clearHistory() {
    juce::Component::SafePointer<GUI_Retro_lib_folders> list(this);
    librarian.getDialogs().showDialog(
        "Clear history", "Are you sure you want to clear all items from the history?",
        "Cancel | Clear",
        [list](int answer) {
            if (answer == 1 && list != nullptr) {
                list->librarian.getCatalogue().clearHistory();
                list->librarian.tellUnsavedLists();
            }
        },
        !librarian.confirmsFileOperations());
}

// Drops -----------------------------------------------------------------------------------------

bool GUI_Retro_lib_folders::isInterestedInDragSource(const SourceDetails& source) {
    // Only drags that start in this librarian's own result list are accepted, which is also what
    // gives the description its expected form.
    return source.sourceComponent.get() == &librarian.getResults();
}

int GUI_Retro_lib_folders::findDropRow(juce::Point<int> position) const {
    auto& list = const_cast<GUI_Retro_lib_folders&>(*this);
    const int count = int(rows.size());
    if (count == 0)
        return -1;
    int row = list.getRowContainingPosition(position.x, position.y);
    if (row < 0) {
        // Below or between rows the insertion position stands in. It can equal the row count, so
        // it is clamped to the last row before rows is indexed.
        row = std::max(0, list.getInsertionIndexForPosition(position.x, position.y));
        if (row >= count)
            row = count - 1;
    }
    auto isList = [this](int r) { return rows[size_t(r)].id.startsWith(PresetKind::bookmark); };
    if (isList(row))
        return row;
    // Near the top the search goes down to the first list; elsewhere the last list is taken. With
    // lists at rows 2 and 4, a position on row 1 gives 2, while row 3 or 5 gives 4.
    if (row <= 1)
        for (int r = row; r < count; ++r)
            if (isList(r))
                return r;
    for (int r = count - 1; r >= 0; --r)
        if (isList(r))
            return r;
    // No bookmark list exists. itemDropped treats 0 as a request to create one.
    return 0;
}

bool GUI_Retro_lib_folders::canDropOn(int row) const {
    if (!juce::isPositiveAndBelow(row, int(rows.size())))
        return false;
    const auto& id = rows[size_t(row)].id;
    if (!id.startsWith(PresetKind::bookmark))
        return false;
    // The key is the list name plus the dragged path: for "fav/Best" and "dir/Bass/Deep" it asks
    // about "Best/Bass/Deep". It reads dragDescription, so the answer has meaning only after
    // itemDragEnter has stored it.
    return !librarian.getCatalogue().isBookmarked(id.substring(prefixLength) + "/" +
                                                  draggedPath(dragDescription));
}

void GUI_Retro_lib_folders::itemDragEnter(const SourceDetails& source) {
    // Kept because painting asks canDropOn for each row and has no access to the drag source. The
    // move handler is then run at once, so the marking appears on entry.
    dragDescription = source.description.toString();
    itemDragMove(source);
}

void GUI_Retro_lib_folders::itemDragMove(const SourceDetails& source) {
    const int target = findDropRow(source.localPosition);
    // Moves within the same target cause no repaint; a new target repaints the whole list, since
    // the dimming covers the other rows too.
    if (target != dropRow) {
        dropRow = target;
        repaint();
    }
}

void GUI_Retro_lib_folders::itemDragExit(const SourceDetails&) {
    // -1 means that no drag is over the list, which switches off the dimming, the frame and the
    // row outline.
    dropRow = -1;
    repaint();
}

void GUI_Retro_lib_folders::itemDropped(const SourceDetails& source) {
    dropRow = -1;
    const auto dragged =
        PresetPath::resolveListEntry(PresetPath(firstDraggedId(source.description.toString())));
    int target = findDropRow(source.localPosition);
    // A new list is made when there is no usable target, including the -1 that findDropRow gives
    // for an empty folder list.
    if (target == 0 || !juce::isPositiveAndBelow(target, getNumRows()) ||
        !rows[size_t(target)].id.startsWith(PresetKind::bookmark))
        target = newBookmarkFolder();
    // Reached when no list could be created or the dragged entry has no path: nothing is added and
    // only the display is brought up to date.
    if (target < 0 || dragged.path.isEmpty()) {
        refresh();
        return;
    }
    // The list name is read from rows only now, because creating a list may have changed them. The
    // entry is stored as list name, slash and relative preset path.
    librarian.addBookmark(rows[size_t(target)].id.substring(prefixLength) + "/" +
                          PresetPath::getRelativePath(dragged.path));
    refresh();
}

void GUI_Retro_lib_folders::paintOverChildren(juce::Graphics& g) {
    // The base class paints first so that the drop marking lies on top.
    GUI_Listbox::paintOverChildren(g);
    if (dropRow < 0)
        return;
    g.setColour(dropColour.withAlpha(0.5f));
    const auto area = getLocalBounds().toFloat();
    // The stroke is centred on its path, so an inset of 2 with a thickness of 4 fills exactly the
    // outer 4 units and nothing is clipped.
    g.drawRoundedRectangle(area.getX() + 2.0f, area.getY() + 2.0f,
                           std::max(0.0f, area.getWidth() - 4.0f),
                           std::max(0.0f, area.getHeight() - 4.0f), 4.0f, 4.0f);
    // The frame shows that the list takes drops at all; the row outline is added only when the
    // current target would accept this preset.
    if (canDropOn(dropRow))
        g.drawRect(getRowPosition(dropRow, true), 2);
}

} // namespace retro
