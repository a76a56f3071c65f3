// What a result row's menu offers, and the inline rename and the delete it starts.

#include "base/system/DesktopOpener.h"
#include "library/catalogue/PresetNameCache.h"
#include "model/tables/PresetCategories.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/graphics/Fonts.h"
#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/parts/librarymodel/LibraryFiles.h"
#include "ui/parts/librarymodel/PresetNames.h"
#include "ui/parts/librarymodel/ResultOrder.h"
#include "ui/widgets/text/TextEditorEx.h"

using namespace Kivo;
namespace L = Kivo::Librarian;

namespace {

constexpr int editorTextIndent = 4; ///< from the rename editor's edge to its text

// Takes the prefix off and keeps what stands before the first slash: the prefix followed by
// "Live/Bass/Deep" gives "Live".
juce::String listNameOf(const juce::String& bookmarkId) {
    return bookmarkId.substring(PresetKind::prefixLength).upToFirstOccurrenceOf("/", false, false);
}

/// Whether the preset's file may be renamed and deleted from the table.
bool mayEdit(const PresetNameCache& catalogue, const juce::String& resolvedId,
             bool contentEditing) {
    // The order of the tests matters. User presets may always be edited, and so may those whose
    // parent is not a known content folder. What remains lies in a known content folder and needs
    // contentEditing.
    if (resolvedId.startsWith(PresetKind::user))
        return true;
    if (!catalogue.isKnownContentFolder(PresetPath::getParentId(resolvedId)))
        return true;
    return contentEditing && resolvedId.startsWith(PresetKind::content);
}

} // namespace

// The menu opens asynchronously, so this returns before a choice is made. A row without actions
// gives an empty menu, which is not shown.
void GUI_LibResults::showRowMenu(int row) {
    auto menu = buildRowMenu(row);
    if (menu.getNumItems() == 0)
        return;
    menu.showMenuAsync(
        juce::PopupMenu::Options()
            .withParentComponent(findParentComponentOfClass<juce::AudioProcessorEditor>())
            .withTargetComponent(this)
            .withMousePosition());
}

juce::PopupMenu GUI_LibResults::buildRowMenu(int row) {
    juce::PopupMenu menu;
    // Two ids are used from here on. The row's own id finds the row again and names the bookmark
    // entry, while the resolved one names the preset behind it.
    const auto id = getRow(row).path;
    if (id.isEmpty() || isSeparatorRow(row))
        return menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto resolved = PresetPath::resolveListEntry(PresetPath(id)).path;
    const bool isBookmarkRow = id.startsWith(PresetKind::bookmark);

    // Each action finds its row again by id, and does nothing once the row is gone.
    juce::Component::SafePointer<GUI_LibResults> table(this);
    // Table and id are captured by value, because the actions run after this method has returned.
    // The SafePointer turns null if the table is deleted while the menu is open.
    auto withRow = [table, id](auto action) {
        return [table, id, action] {
            if (table != nullptr && table->findRow(id) >= 0)
                action(*table);
        };
    };

    // The right to edit is judged by the preset behind the row, but the actions get the row's own
    // id, since they look the row up with it.
    if (mayEdit(catalogue, resolved, librarian.getViewState().contentEditing)) {
        menu.addItem(TRANS("Rename..."), withRow([id](GUI_LibResults& t) { t.renamePreset(id); }));
        menu.addItem(TRANS("Delete..."), withRow([id](GUI_LibResults& t) { t.deletePreset(id); }));
    }

    // For a bookmark row this is replaced further down by the folder named in its id.
    auto folderName = L::getFolderDisplayName(PresetPath::getParentId(resolved));
    if (!isBookmarkRow && catalogue.hasBookmarkLists()) {
        juce::PopupMenu lists;
        const auto path = resolved.substring(PresetKind::prefixLength);
        for (const auto& record : librarian.getFolders().records) {
            if (!record.id.startsWith(PresetKind::bookmark))
                continue;
            const auto list = record.id.substring(PresetKind::prefixLength);
            // The form that addBookmark splits again: list "Live" and path "Bass/Deep" make
            // "Live/Bass/Deep".
            const auto key = list + "/" + path;
            // A list that already holds the preset is shown but can not be chosen.
            lists.addItem(list, !catalogue.isBookmarked(key), false,
                          withRow([key](GUI_LibResults& t) { t.librarian.addBookmark(key); }));
        }
        menu.addSeparator();
        menu.addSubMenu(TRANS("Add to bookmarks"), lists);
    }
    if (isBookmarkRow) {
        const auto list = listNameOf(id);
        menu.addItem("Remove from bookmarks [ " + list + " ]", withRow([id](GUI_LibResults& t) {
                         t.librarian.removeBookmarkEntry(id.substring(PresetKind::prefixLength));
                     }));
        // Skips the prefix, the list's name and one slash. For "Live/Bass/Deep" after the prefix,
        // that is 4 + 1 characters, which leaves "Bass/Deep" and so the folder "Bass".
        folderName = id.substring(PresetKind::prefixLength + list.length() + 1)
                         .upToFirstOccurrenceOf("/", false, false);
    }

    menu.addSeparator();
    menu.addItem("Select folder [ " + folderName + " ]", withRow([id](GUI_LibResults& t) {
                     t.librarian.showPresetInFolder(PresetPath(id));
                 }));
    menu.addItem(TRANS("Show in file manager..."), withRow([resolved](GUI_LibResults& t) {
                     const auto file = PresetPath::getPresetFile(resolved);
                     if (!showInFileManager(file))
                         t.librarian.showError("Show in file manager",
                                               "The folder of the preset \"" +
                                                   file.getFileNameWithoutExtension() +
                                                   "\" can not be shown: it is gone, or no file "
                                                   "manager answers.");
                 }));
    // Compared by resolved id, so the tick appears on a bookmark or history row of the default
    // preset as well.
    const bool isDefault = librarian.getPreferences().defaultPreset.get() == resolved;
    menu.addItem(TRANS("Load as default preset"), true, isDefault,
                 withRow([resolved](GUI_LibResults& t) { t.toggleDefaultPreset(resolved); }));
    return menu;
}

// Choosing the preset that is already the default clears the default, and choosing another one
// replaces it. The preferences are saved at once in both cases.
void GUI_LibResults::toggleDefaultPreset(const juce::String& resolvedId) {
    auto& preferences = librarian.getPreferences();
    preferences.defaultPreset.set(preferences.defaultPreset.get() == resolvedId ? juce::String()
                                                                                : resolvedId);
    preferences.save();
}

// Renaming ------------------------------------------------------------------------------------

void GUI_LibResults::renamePreset(const juce::String& id) {
    const int row = findRow(id);
    if (row < 0 || isSeparatorRow(row))
        return;
    // The editor is made once and reused. cancelRename only takes it out of the table.
    if (renameEditor == nullptr) {
        renameEditor = std::make_unique<TextEditorEx>("rename");
        renameEditor->onReturnKey = [this] { commitRename(); };
        // Clicking elsewhere gives the rename up. While nameCheck explains a refused name the loss
        // of focus is not the user leaving, so the editor stays.
        renameEditor->onFocusLost = [this] {
            if (!nameCheck.isExplaining())
                cancelRename();
        };
    }
    // Over the name cell, so that the typed text starts where the name was drawn.
    const auto cell = getCellPosition(L::ResultColumn::name, row, true);
    const float textHeight = getTextHeight(getRowHeight());
    const auto font = getFontFor(*this, FontStyle::normal).withHeight(textHeight);
    // The editor starts left of the name by its own indent. With the cell at 100 and a text inset
    // of 10 it starts at 106, and its text at 110.
    const int left = cell.getX() + juce::roundToInt(getTextInset(textHeight)) - editorTextIndent;
    const auto fileName = PresetPath::getItemName(id);
    // A filled renameId marks a rename in progress: cancelRename and commitRename do nothing
    // without it.
    renameId = id;
    // The category code at the front of the file name is kept aside and not offered for editing.
    // The editor gets what follows the code and one separating character, and commitRename joins
    // the two again.
    renameCode = fileName.substring(0, int(categoryCodeLength));
    auto& editor = *renameEditor;
    editor.setFontFollowsHeight(false);
    editor.setFont(font);
    // The false keeps the editor from announcing this text as a change.
    editor.setText(fileName.substring(int(categoryCodeLength) + 1), false);
    // Centred in the row, as the name was.
    editor.setIndents(editorTextIndent,
                      std::max(0, (cell.getHeight() + 4 - juce::roundToInt(font.getHeight())) / 2));
    // Up to where the row's highlight ends, short of the list's edge.
    editor.setBounds(left, cell.getY() - 3, std::max(0, getVisibleRowWidth() - rowRightGap - left),
                     cell.getHeight() + 4);
    // Needed for each rename, since cancelRename removes the editor from the table.
    addAndMakeVisible(editor);
    editor.useStandardFocusOnClick();
    editor.grabKeyboardFocus();
    editor.selectAll();
}

void GUI_LibResults::cancelRename() {
    if (renameEditor == nullptr || renameId.isEmpty())
        return;
    // Cleared before the editor is removed, because removing it can take its focus and call
    // cancelRename again through onFocusLost. That second call then returns at once.
    renameId.clear();
    removeChildComponent(renameEditor.get());
    // A component must be showing to take the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
}

void GUI_LibResults::commitRename() {
    if (renameEditor == nullptr || renameId.isEmpty())
        return;
    // Gives the accepted name, or nothing when the name is refused. The callback lets the check
    // ask whether the rename is still going on.
    const auto name =
        nameCheck.check(*renameEditor, librarian.getDialogs(), [this] { return isRenaming(); });
    if (!name)
        return; // the editor stays open
    // Copied first, because cancelRename clears renameId.
    const auto oldId = renameId;
    const auto code = renameCode;
    cancelRename();
    // The row may have gone while the name was typed.
    if (findRow(oldId) < 0)
        return;
    const auto newId = L::makeRenamedId(
        oldId, L::makeRenamedFileName(PresetPath::getItemName(oldId), *name, code));
    // An unchanged name closes the editor without touching the file.
    if (newId != oldId)
        librarian.renamePreset(PresetPath(oldId), PresetPath(newId));
}

// Deleting ------------------------------------------------------------------------------------

void GUI_LibResults::deletePreset(const juce::String& id) {
    if (findRow(id) < 0)
        return;
    // Deleting from a bookmark or history row means the preset file itself. Taking only the entry
    // out of a list is removeBookmarkEntry's work.
    const auto resolved = PresetPath::resolveListEntry(PresetPath(id));
    const auto name = resolved.path.fromLastOccurrenceOf("/", false, false);
    const auto folder = PresetPath::getFolderName(resolved.path);
    // The answer may come after the table is gone, so the callback holds a SafePointer and its own
    // copy of the id.
    juce::Component::SafePointer<GUI_LibResults> table(this);
    librarian.getDialogs().showLocalisedDialog(
        "lib_delete", "button_delete",
        [table, resolved](int answer) {
            // Only answer 1 deletes. Any other answer leaves the file alone.
            if (answer != 1 || table == nullptr)
                return;
            auto& owner = table->librarian;
            if (const auto error = L::deletePresetFile(resolved, owner.getPreviews()))
                owner.showError("Delete preset", *error);
        },
        !librarian.getPreferences().confirmFileOps, {{"name", name}, {"folder", folder}});
}

// The librarian's side --------------------------------------------------------------------------

void GUI_Librarian::removeBookmarkEntry(const juce::String& entry) {
    // The entry has the form "list/folder/preset", without the prefix, as in addBookmark.
    services.catalogue.removeBookmark(entry);
    tellUnsavedLists();
    const auto listId = PresetKind::bookmark + entry.upToFirstOccurrenceOf("/", false, false);
    if (const int index = L::findFolder(folders->records, listId); index >= 0) {
        auto& count = folders->records[size_t(index)].count;
        // Lowered in place like the rise in addBookmark, and never below zero.
        count = std::max(0, count - 1);
        folders->updateContent();
        folders->repaint();
    }
    // The row is present only while the table shows this bookmark. Otherwise the folder's count is
    // all there is to update.
    const int row = results->findRow(PresetKind::bookmark + entry);
    if (row < 0)
        return;
    // The row is taken out directly, without a filter pass, so the other rows keep their order.
    results->results.erase(results->results.begin() + row);
    results->updateContent();
    // Selects the row above the removed one: after row 3 that is row 2, and after row 0 it is row
    // 0 again.
    results->selectRow(std::max(0, row - 1));
    results->repaint();
}

// A bookmark or history row leads to the folder that really holds the preset, because the id is
// resolved before the folder is looked up.
void GUI_Librarian::showPresetInFolder(const PresetPath& id) {
    const auto resolved = PresetPath::resolveListEntry(id).path;
    const int record = L::findFolder(folders->records, PresetPath::getParentId(resolved));
    if (record >= 0) {
        // The folder is selected before the preset's row is looked up, since the selected folders
        // decide which rows the table holds. If the folder is not listed, the selection stays and
        // the row is sought among the present ones.
        folders->selectRecord(record);
        folders->scrollToSelectedFolder();
    }
    results->selectAndCentreRow(results->findRow(resolved));
}
