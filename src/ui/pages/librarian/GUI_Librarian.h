/// The preset librarian: search field, history buttons, filter reset, folder grid, category and
/// tag buttons, result table, count and preview switch. It keeps the view state in its settings
/// record and follows the catalogue's changes. The page's layout document places its parts. For the
/// message thread.
#pragma once

#include "library/catalogue/PresetNameCache.h"
#include "library/history/LibrarianHistory.h"
#include "ui/editor/roles/LibrarianBase.h"
#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/parts/librarymodel/LibrarianServices.h"
#include "ui/parts/librarymodel/ResultFilter.h"
#include "ui/parts/librarymodel/SearchText.h"
#include "ui/skin/SkinnedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class Preferences;

namespace Kivo {
class DialogService;
class GUI_Dial;
class GUI_DecorativeLine;
class PathButton;
class PresetPreviews;
class SearchEditor;
} // namespace Kivo

class GUI_Count;
class GUI_LibCategories;
class GUI_LibFolders;
class GUI_LibResults;
class GUI_LibTags;
class PreviewEnable;

class GUI_Librarian : public Kivo::SkinnedComponent,
                      public Kivo::GUI_LibrarianBase,
                      public juce::ActionListener,
                      public juce::DragAndDropContainer,
                      public Kivo::PresetNameCache::Listener {
public:
    GUI_Librarian(GUI_LibrarianSettings settings, LibrarianServices services);
    ~GUI_Librarian() override;

    // Kivo::GUI_LibrarianBase
    uint64_t getSelectionKey() const override { return getSelectedPresetHash(); }
    void setSelectionKey(uint64_t hash) override { selectPresetByHash(hash); }
    void markLoadedPreset(const juce::File& file) override;
    void setInitialFocus() override { focusResults(); }
    /// After a list changed outside the page, such as by the header's like: the rows follow, and a
    /// list that could not be saved is told now.
    void refreshResultTable() override;
    void stepPreset(int delta) override;
    void selectRandomPreset() override;
    void stepFolder(int delta) override;
    void commitViewState() override { storeFilterState(); }
    /// Takes the record and fits its row height into the table's range.
    void setSettings(GUI_LibrarianSettings&& record) override;
    void build() override;
    void refreshAll() override;
    void setPreviewEnabled(bool enabled) override;
    juce::String getColumnLayout() const override;
    FolderEntry getFolderEntry(int index) const override;
    int getNumSelectedFolders() const override;
    int getFirstSelectedFolder() const override;
    std::vector<RowRange> getSelectedFolderRanges() const override;

    GUI_LibrarianSettings& getViewState() { return settings; }
    Kivo::PresetNameCache& getCatalogue() { return services.catalogue; }
    Kivo::DialogService& getDialogs() { return services.dialogs; }
    Preferences& getPreferences() { return services.preferences; }
    Kivo::PresetPreviews* getPreviews() { return services.previews; }
    uint8_t getGroupsExpanded() const;
    uint8_t getGroupsAsIcons() const;
    void setGroupBits(uint8_t expanded, uint8_t asIcons);

    // The filter.
    void applyFilter();
    void storeFilterState();
    void updateCategoryCounts();
    bool isReady() const { return built; }
    /// After a move of a list's view: where it shows is kept in the view state, and told through
    /// the settings' onScrollChanged, when the user moved it (Librarian::isKeptMove).
    void listScrolled(const juce::Viewport& view, int32_t& kept);
    /// Around the page's layout of the lists: their moves while they are placed are not kept, and
    /// they show the kept positions again at their new size.
    void layOutLists(const std::function<void()>& place);
    /// Set before a pass that must rebuild although its inputs are unchanged.
    void forceFilter() { resortNeeded = true; }
    Kivo::Librarian::SortOrder getSortOrder() const;

    // Search and navigation.
    Kivo::Librarian::ParsedSearch parseSearchText() const;
    void searchTextChanged();
    void storeSearchTerm();
    void pushHistory();
    void applyHistoryItem(const Kivo::GUI_Lib_History::HistoryItem& item);
    void resetFilters();
    uint64_t getSelectedPresetHash() const;
    void selectPresetByHash(uint64_t hash);
    void refreshResultRows();
    void focusResults();

    // Loading and previewing.
    void loadSelectedPreset();
    void previewSelectedPreset();

    // Folder groups and operations.
    void refreshFolderGroups();
    void restoreFolderSelection(const uint64_t* hashes, int max);
    void restoreCategorySelection(const uint16_t* ids, int max);
    int renameFolder(const juce::String& from, const juce::String& to);
    /// Deletes a folder after the user agreed, as far as its kind allows.
    void removeFolderNow(const juce::String& id);
    void removeFolderEntry(const juce::String& id, int delta);
    bool renamePreset(const Kivo::PresetPath& from, const Kivo::PresetPath& to);
    void addBookmark(const juce::String& entry);
    /// Removes "fav/" + the list name and path from its list and from the rows.
    void removeBookmarkEntry(const juce::String& entry);
    /// Selects the folder of the preset alone, then the preset's row.
    void showPresetInFolder(const Kivo::PresetPath& id);
    /// Adds a folder or list and opens its name for editing; -1 when it can't be made.
    int addFolderAndRename(const juce::String& id);
    /// The categories of the presets in the selected folders, then the stored selection again.
    void buildTree();
    /// After the user changed the folder selection.
    void folderSelectionChanged();

    /// Tells the user what went wrong, with one button.
    void showError(const juce::String& title, const juce::String& message);
    /// After an edit of the user lists: tells once of any list that could not be saved.
    void tellUnsavedLists();

    GUI_LibFolders& getFolders() { return *folders; }
    GUI_LibResults& getResults() { return *results; }
    GUI_LibTags& getTags() { return *tags; }
    GUI_LibCategories& getCategories() { return *categories; }
    Kivo::SearchEditor& getSearchField() { return *search; }
    int getCount() const;

    void actionListenerCallback(const juce::String& message) override;
    void skinChanged() override;

private:
    // Kivo::PresetNameCache::Listener
    void presetAdded(const Kivo::PresetPath& path) override;
    void presetRemoved(const Kivo::PresetPath& path) override;
    void likesChanged() override;
    void bookmarksChanged() override;
    void historyChanged() override;
    void favoritesChanged() override;

    void refreshAfterScan();
    /// Fills the folder and result lists again from the settings, at the kept positions.
    void refillLists();
    bool listsHaveSize() const;
    /// The lists show the catalogue at their size, so that a position in them means something.
    bool listsReady() const;
    void showKeptScrolls();
    void scrollToSelectedResult();
    /// Brings the chosen folder and preset into sight, and keeps where the lists then show in the
    /// view state, which goes into the instance's state with the next change of view.
    void showChoice();
    /// Built, scanned, laid out and not being rebuilt: what the lists show is the user's.
    bool isSettled() const { return built && scanned && laidOut && !rebuilding; }
    void applyRowHeight();
    void togglePreview();
    void volumeChanged();
    void updatePreviewVisibility();
    void setSearchText(const juce::String& text);
    Kivo::Librarian::FilterSelection readSelection() const;
    bool isHistoryOnlySelected() const;
    bool editorHasFocus() const;

    LibrarianServices services;
    std::unique_ptr<Kivo::SearchEditor> search;
    std::unique_ptr<Kivo::PathButton> back, next, reset;
    std::unique_ptr<juce::Label> selectionCaption, filterCaption;
    std::unique_ptr<GUI_Count> count;
    std::unique_ptr<PreviewEnable> previewSwitch;
    std::unique_ptr<Kivo::GUI_Dial> previewVolume;
    std::unique_ptr<GUI_LibTags> tags;
    std::unique_ptr<GUI_LibFolders> folders;
    std::unique_ptr<GUI_LibCategories> categories;
    std::unique_ptr<GUI_LibResults> results;
    std::unique_ptr<Kivo::GUI_DecorativeLine> line1, line2;

    bool built = false;
    bool resortNeeded = false;
    bool restoringSelection = false;
    bool scanned = false;
    bool laidOut = false;      ///< the page has given the lists their size
    bool rebuilding = false;   ///< the lists are filled and scrolled again from the settings
    bool choiceToShow = false; ///< the chosen rows are brought into sight at the next layout
    std::optional<Kivo::Librarian::FilterInputs> lastFilter;
    Kivo::Librarian::ParsedSearch parsedSearch;

    JUCE_DECLARE_WEAK_REFERENCEABLE(GUI_Librarian)
};
