/// The retro panel's preset browser: a folder list beside a result list over the shared
/// catalogue, split by a bar. It keeps the retro librarian's view state, follows the catalogue's
/// changes and turns the user's choices into loads, previews and file operations. The rules of
/// which rows exist are the librarian model's; this draws, edits and answers. For the message
/// thread.
#pragma once

#include "library/catalogue/PresetNameCache.h"
#include "ui/editor/roles/LibrarianBase.h"
#include "ui/parts/librarymodel/TypedNameCheck.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/lists/GUI_Listbox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class EditorContext;
class Preferences;
struct LibrarianServices;

namespace Kivo {
class DialogService;
class PresetPreviews;
class TextEditorEx;
} // namespace Kivo

namespace retro {

class GUI_RetroHeader;
class GUI_RetroHeaderButton_catAbc;
class GUI_Retro_Librarian;

/// The shared record, and the two choices only the retro browser has.
struct GUI_Retro_LibrarianSettings : GUI_LibrarianSettings {
    bool sortByName = true;         ///< name order without separators, else by category
    bool allowFolderEditing = true; ///< "New Folder" and "Rename" in the folder menu
};

/// One row of the folder list.
struct FolderRow {
    juce::String id; ///< with its kind prefix; "sep/" + a title for a separator
    uint64_t hash = 0;
    int count = 0;
};

class GUI_Retro_lib_folders : public Kivo::GUI_Listbox, public juce::DragAndDropTarget {
public:
    explicit GUI_Retro_lib_folders(GUI_Retro_Librarian& owner);
    ~GUI_Retro_lib_folders() override;

    std::vector<FolderRow> rows;
    GUI_RetroHeader& getHeader() { return *header; }

    /// A row past the end reads as an empty id with hash and count -1.
    FolderRow getRow(int row) const;
    int findRow(const juce::String& id) const; ///< ignoring case; -1 when absent
    bool isSeparatorRow(int row) const;

    void renameFolder(int row);
    void deleteFolder(int row);
    void clearHistory();
    void newFolder();
    int newBookmarkFolder();
    juce::String makeUniqueId(const juce::String& base) const;
    int findDropRow(juce::Point<int> position) const;
    bool canDropOn(int row) const;
    bool isRenaming() const;
    Kivo::TextEditorEx& getRenameEditor() { return *editor; }
    /// After the rows or the selection changed without telling the list.
    void rememberSelection() { previousSelection = currentSelection = getSelectedRows(); }
    /// The menu of a row, or of the empty space below the rows for -1; its items find their
    /// folders again by id when chosen.
    juce::PopupMenu buildMenu(int row);

    // Model and component.
    int getNumRows() override { return int(rows.size()); }
    juce::String getNameForRow(int row) override;
    bool isRowSelectable(int row) override { return !isSeparatorRow(row); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override;
    juce::Component* refreshComponentForRow(int row, bool selected,
                                            juce::Component* existing) override;
    void selectedRowsChanged(int lastRow) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void backgroundClicked(const juce::MouseEvent& event) override;
    void paintOverChildren(juce::Graphics& g) override;

    // Drops of presets from the result list.
    bool isInterestedInDragSource(const SourceDetails& source) override;
    void itemDragEnter(const SourceDetails& source) override;
    void itemDragMove(const SourceDetails& source) override;
    void itemDragExit(const SourceDetails& source) override;
    void itemDropped(const SourceDetails& source) override;

private:
    void commitRename();
    void endRename();
    void showMenu(juce::PopupMenu menu, juce::Component* target);

    GUI_Retro_Librarian& librarian;
    GUI_RetroHeader* header = nullptr; ///< owned by the list
    int dropRow = -1;
    std::unique_ptr<Kivo::TextEditorEx> editor;
    juce::String dragDescription;
    juce::String renameId;
    int renameRow = -1;
    /// The rows chosen before the last change, and since.
    juce::SparseSet<int> previousSelection, currentSelection;
};

class GUI_Retro_lib_results : public Kivo::GUI_Listbox, public juce::ActionBroadcaster {
public:
    explicit GUI_Retro_lib_results(GUI_Retro_Librarian& owner);
    ~GUI_Retro_lib_results() override;

    std::vector<Kivo::PresetPath> entries;
    GUI_RetroHeader& getHeader() { return *header; }
    GUI_RetroHeaderButton_catAbc& getSortToggle() { return *sortToggle; }

    /// A row past the end reads as an empty id with hash -1.
    Kivo::PresetPath getEntry(int row) const;
    int findRow(const juce::String& id) const;
    bool isSeparatorRow(int row) const;

    void renamePreset(int row);
    void deletePreset(int row);
    void revealPreset(int row);
    void removeFromBookmarks(int row);
    void selectFolder(int row);
    bool isRenaming() const;
    Kivo::TextEditorEx& getRenameEditor() { return *renameField; }
    /// Its items act on the entry they were built for, and not at all once it is gone.
    juce::PopupMenu buildMenu(int row);

    int getNumRows() override { return int(entries.size()); }
    juce::String getNameForRow(int row) override;
    bool isRowSelectable(int row) override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override;
    juce::Component* refreshComponentForRow(int row, bool selected,
                                            juce::Component* existing) override;
    juce::String getTooltipForRow(int row) override;
    void selectedRowsChanged(int lastRow) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent& event) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;

private:
    void commitRename();
    void endRename();

    GUI_Retro_Librarian& librarian;
    GUI_RetroHeader* header = nullptr; ///< owned by the list
    std::unique_ptr<GUI_RetroHeaderButton_catAbc> sortToggle;
    std::unique_ptr<Kivo::TextEditorEx> renameField;
    juce::String renameId, renameCode;
    Kivo::TypedNameCheck nameCheck;
};

class GUI_Retro_Librarian : public Kivo::SkinnedComponent,
                            public Kivo::GUI_LibrarianBase,
                            public juce::ActionListener,
                            public Kivo::GUI_ListboxListener,
                            public juce::DragAndDropContainer,
                            public Kivo::PresetNameCache::Listener {
public:
    static constexpr int rowHeight = 24, scrollBarThickness = 16, barWidth = 4;

    GUI_Retro_Librarian(GUI_Retro_LibrarianSettings settings, const LibrarianServices& services);
    /// In the editor: the record is made from the instance's retro view state, and written back
    /// there when the view changes.
    explicit GUI_Retro_Librarian(EditorContext& editor);
    ~GUI_Retro_Librarian() override;

    // Kivo::GUI_LibrarianBase: what the shell calls on the current page's browser.
    uint64_t getSelectionKey() const override { return getSelectedPresetHash(); }
    void setSelectionKey(uint64_t hash) override { selectPresetByHash(hash); }
    void setInitialFocus() override { focusResults(); }
    void refreshResultTable() override { refreshResultRows(); }
    void stepPreset(int delta) override;
    void selectRandomPreset() override;
    void stepFolder(int delta) override;
    void commitViewState() override { storeSelection(); }
    void setSettings(GUI_LibrarianSettings&& record) override;
    void build() override { applySettings(); }
    void refreshAll() override { applySettings(); }
    void setPreviewEnabled(bool enabled) override;
    FolderEntry getFolderEntry(int index) const override;
    int getNumSelectedFolders() const override;
    int getFirstSelectedFolder() const override;
    std::vector<RowRange> getSelectedFolderRanges() const override;

    /// Takes a whole new record; `applySettings` shows it.
    void setRetroSettings(GUI_Retro_LibrarianSettings record);
    const GUI_Retro_LibrarianSettings& getRetroSettings() const { return retroSettings; }
    void applySettings();
    /// A fresh record from the instance, then `applySettings`; in the editor only.
    void reloadSettings();
    /// The main browser's choice of folders and preset, handed over as the page is entered, then
    /// `applySettings`.
    void takeMainChoice(GUI_Retro_LibrarianSettings record);
    /// `takeMainChoice` with a fresh record from the instance; in the editor only.
    void reloadMainChoice();
    /// A view state that the instance was given from elsewhere, as by a restored host state, is
    /// shown; in the editor only.
    void followStoredView();
    void markLoadedPreset(const juce::File& file) override;
    void storeSelection();
    /// The scroll positions as they show, into the instance's view state.
    void storeView();
    void toggleSort();
    void refreshResultRows();
    void loadSelectedPreset();
    void previewSelectedPreset();
    uint64_t getSelectedPresetHash() const;
    void selectPresetByHash(uint64_t hash);
    void focusResults();
    /// Scrolls both lists so that their selected rows sit in the middle.
    void centreLists();

    void updateFolders();
    void updateResults();

    int createFolderEntry(const juce::String& id);
    int renameFolderEntry(const juce::String& from, const juce::String& to);
    void deleteFolderEntry(const juce::String& id);
    bool renamePreset(const Kivo::PresetPath& from, const Kivo::PresetPath& to);
    /// After the user agreed: the file, then its preview; the catalogue's removal event updates
    /// the rows.
    void deletePreset(const Kivo::PresetPath& preset);
    void addBookmark(const juce::String& listAndPath);
    void removeBookmark(const juce::String& listAndPath);
    void selectFolderOf(const Kivo::PresetPath& preset);

    bool isReady() const { return ready; }
    bool confirmsFileOperations() const;
    void showError(const juce::String& title, const juce::String& message);
    /// After an edit of the user lists: tells once of any list that could not be saved.
    void tellUnsavedLists();

    GUI_Retro_lib_folders& getFolders() { return folders; }
    GUI_Retro_lib_results& getResults() { return results; }
    Kivo::PresetNameCache& getCatalogue() { return catalogue; }
    Kivo::DialogService& getDialogs() { return dialogs; }
    Preferences& getPreferences() { return preferences; }

    void actionListenerCallback(const juce::String& message) override;
    void listboxScrolled(Kivo::GUI_Listbox& list, juce::Point<int> position) override;
    void skinChanged() override;
    void resized() override;

    // Kivo::PresetNameCache::Listener
    void presetAdded(const Kivo::PresetPath& path) override;
    void presetRemoved(const Kivo::PresetPath& path) override;
    void likesChanged() override;
    void bookmarksChanged() override;
    void historyChanged() override;
    void favoritesChanged() override;

private:
    void restoreFolderSelection();
    void storeFolderSelection();
    void layoutLists();
    bool editorHasFocus() const;
    /// Lowers the count of the folder that holds the id, never below 0.
    void countDown(const juce::String& folderId);
    /// Takes a result row out, with a separator left empty by it, and recounts the header.
    void removeResultRow(int row);
    void loadRow(int row);

    static GUI_Retro_LibrarianSettings makeSettings(EditorContext& editor,
                                                    GUI_Retro_Librarian& self);

    EditorContext* context = nullptr;
    Kivo::PresetNameCache& catalogue;
    Kivo::DialogService& dialogs;
    Preferences& preferences;
    Kivo::PresetPreviews* previews = nullptr;
    juce::ActionBroadcaster& editorMessages;
    GUI_Retro_LibrarianSettings retroSettings;
    GUI_Retro_lib_folders folders;
    GUI_Retro_lib_results results;
    juce::StretchableLayoutManager layout;
    juce::StretchableLayoutResizerBar bar;
    juce::Rectangle<int> bounds;
    int64_t lastResultKey = 0;
    bool ready = false, forceRebuild = false, suppressStore = false, scanDone = false;
};

} // namespace retro
