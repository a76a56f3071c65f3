/// The list of a folder's part presets by name, a user or a factory mark on each row, and renaming
/// and deleting of user presets from a row's menu. For the message thread.
#pragma once

#include "ui/widgets/lists/GUI_Listbox.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <functional>

namespace juce {
class LocalisedStrings;
}

namespace Kivo {

class DialogService;

class GUI_PresetListbox : public GUI_Listbox {
public:
    static constexpr int iconSize = 16; ///< pixels

    GUI_PresetListbox(DialogService& dialogs, const juce::String& name, int maxNameLength);

    /// Takes a fresh copy of the files from `files`, then updates the rows.
    void reload();
    const juce::StringArray& getFiles() const { return rows; }
    juce::File getFile(int row) const;

    /// Whether the file lies in the user's own presets, which may be renamed and deleted, as the
    /// folders stood at the last `reload`.
    bool isUserPreset(const juce::File& file) const;
    /// The row's text: the file name without extension, through `toDisplayName`.
    juce::String getDisplayName(int row) const;

    /// The row's menu: rename and delete, for a user preset only.
    juce::PopupMenu makeRowMenu(int row);
    void startRename(int row);
    void deleteFile(int row);
    TextEditorEx& getRenameField() { return renameField; }
    bool isRenaming() const { return renameField.getParentComponent() == this; }

    /// The widget kit's English texts, merged into the editor's table.
    static void addDefaultTranslations(juce::LocalisedStrings& table);

    int getNumRows() override { return rows.size(); }
    juce::String getNameForRow(int row) override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                          bool selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;

    /// Where `reload` copies the full paths from, under the owner's lock.
    std::function<juce::StringArray()> files;
    std::function<void(const juce::String& oldName, const juce::String& newName)> onRename;
    std::function<void(const juce::String& name)> onDelete;
    std::function<juce::String(const juce::String&)> toDisplayName;
    std::function<juce::String(const juce::String&)> fromDisplayName;
    /// False deletes without asking.
    std::function<bool()> confirmFileOperations = [] { return true; };

private:
    void commitRename();
    void closeRename();

    DialogService& dialogs;
    juce::StringArray rows;
    juce::File userPresets; ///< none while the user folder does not exist
    TextEditorEx renameField;
    juce::File renaming;
};

} // namespace Kivo
