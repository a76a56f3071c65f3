/// The folder pane of the librarian: "All Presets" and the catalogue's folders in groups, as rows
/// or tiles, with sticky group headers, multiple selection and the folder operations (new folder,
/// new bookmark list, rename, delete, clear history). For the message thread.
#pragma once

#include "ui/parts/librarymodel/FolderGroups.h"
#include "ui/views/GridView.h"

#include <memory>
#include <vector>

namespace Kivo {
class Spinner;
class TextEditorEx;
} // namespace Kivo

class GUI_Librarian;

class GUI_LibFolders : public Kivo::GridView, public Kivo::GridViewModel {
public:
    class GUI_FolderItem;
    class GUI_GroupItem;

    static constexpr int rowWidth = 305, rowHeight = 45;
    static constexpr int tileWidth = 100, tileHeight = 142;
    static constexpr int headerHeight = 50;
    static constexpr int headerDrop = 8; ///< more room above a header that follows a folder

    explicit GUI_LibFolders(GUI_Librarian& owner);
    ~GUI_LibFolders() override;

    /// The folders, in display order; replaced whole by the librarian, then `updateContent`.
    std::vector<Kivo::Librarian::FolderEntry> records;
    /// An empty record with count -1 past the end.
    Kivo::Librarian::FolderEntry getRecord(int index) const;
    const std::vector<Kivo::Librarian::GridEntry>& getEntries() const { return entries; }
    Kivo::Librarian::GridEntry getEntry(int index) const;
    /// The grid item that shows the record, or -1.
    int findItemOfRecord(int recordIndex) const;

    // Selection, in record indices.
    std::vector<int> getSelectedRecords() const;
    void selectRecords(const std::vector<int>& recordIndices);
    void selectRecord(int recordIndex);
    void scrollToSelectedFolder();

    // Folder operations.
    void createNewFolder();
    int createNewBookmarkList();
    void clearHistory();
    void deleteFolder(int recordIndex);
    void startRename(int recordIndex);
    void setScanning(bool scanning);

    GUI_Librarian& getLibrarian() { return librarian; }

    // Kivo::GridView
    void updateContent() override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

    // Kivo::GridViewModel
    int getNumItems() override { return int(entries.size()); }
    juce::Component* refreshComponentForItem(int index, bool selected,
                                             juce::Component* existing) override;
    bool isItemNavigable(int index) override { return getEntry(index).isFolder(); }
    bool layoutItems() override;
    void gridWasScrolled() override;
    void selectedItemsChanged(int) override;
    juce::String getItemID(int index) override { return getEntry(index).id; }
    juce::String getNameForItem(int index) override;

private:
    void placeStickyHeaders();

    GUI_Librarian& librarian;
    std::vector<Kivo::Librarian::GridEntry> entries;
    /// Where layout put each header, before the sticky rule moves it.
    std::vector<std::pair<int, juce::Rectangle<int>>> headerBounds;
    std::unique_ptr<Kivo::Spinner> spinner;
    bool laying = false;
};
