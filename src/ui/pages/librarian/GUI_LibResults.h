/// The result table of the preset librarian: one row per preset that passes the filter, with
/// separator rows between history periods and categories. Draws like, icon, name, type, folder,
/// history time and character dots; keys, clicks and the wheel select, preview and load. For the
/// message thread.
#pragma once

#include "library/PresetPath.h"
#include "ui/parts/librarymodel/TypedNameCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace Kivo {
class GUI_ListBoxMouseMoveHover;
class PresetNameCache;
class TextEditorEx;
} // namespace Kivo

class GUI_Librarian;

class GUI_LibResults : public juce::TableListBox,
                       public juce::TableListBoxModel,
                       public juce::ActionBroadcaster,
                       private juce::Timer,
                       private juce::ChangeListener {
public:
    static constexpr int defaultRowHeight = 35;
    static constexpr int minRowHeight = 25, maxRowHeight = 40;
    static constexpr int characterColumnWidth = 72;
    /// Between a row's highlight and the list's right edge; an editor over a row stops there too.
    static constexpr int rowRightGap = 10;

    explicit GUI_LibResults(GUI_Librarian& owner);

    /// The height of the rows' texts, and their inset from the cell's left edge.
    static float getTextHeight(int rowHeight);
    static float getTextInset(float textHeight);
    ~GUI_LibResults() override;

    // The rows, which the filter fills.
    std::vector<Kivo::PresetPath> results;
    /// An empty id past the end.
    Kivo::PresetPath getRow(int row) const;
    bool isSeparatorRow(int row) const;
    int findRow(const juce::String& id) const;

    /// The tag button under the mouse in the tag panel, whose faded dots it brightens; -1: none.
    void setHoveredTag(int tag);
    int getHoveredTag() const { return hoveredTag; }

    void selectAndCentreRow(int row);
    void centreSelectedRow();
    /// From start, by +1 or -1, the first row that is no separator; -1 when there is none.
    int findSelectableRow(int start, int step) const;
    /// Rows below the old folder prefix move to the new one.
    void renameRows(const juce::String& from, const juce::String& to);
    /// The column order and widths as the header states them.
    juce::String getColumnLayout() const { return getHeader().toString(); }
    void showHistoryColumn(bool show);

    // A row's actions. They take the row's id, which they look up again when they run: the list
    // may be rebuilt while a menu or a dialog is open, and an id no longer listed does nothing.
    /// The row's menu, shown at the mouse.
    void showRowMenu(int row);
    juce::PopupMenu buildRowMenu(int row);
    /// Opens the inline editor on the preset's name, without its category code.
    void renamePreset(const juce::String& id);
    /// Return in the rename editor: checks the typed name and renames the preset.
    void commitRename();
    /// The rename editor lost the focus: the preset keeps its name.
    void cancelRename();
    bool isRenaming() const { return renameId.isNotEmpty(); }
    Kivo::TextEditorEx& getRenameEditor() { return *renameEditor; }
    /// Asks, then deletes the preset's file and after it its preview.
    void deletePreset(const juce::String& id);
    /// Makes the preset of the resolved id the default one, or clears the default when it was.
    void toggleDefaultPreset(const juce::String& resolvedId);

    // juce::TableListBoxModel
    int getNumRows() override { return int(results.size()); }
    void paintRowBackground(juce::Graphics&, int row, int width, int height,
                            bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height,
                   bool selected) override;
    void cellClicked(int row, int column, const juce::MouseEvent&) override;
    /// The like column's cells take their own clicks, so that the row is not selected first.
    juce::Component* refreshComponentForCell(int row, int column, bool selected,
                                             juce::Component* existing) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent&) override;
    void sortOrderChanged(int column, bool forwards) override;
    int getColumnAutoSizeWidth(int column) override;
    juce::String getCellTooltip(int row, int column) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void listWasScrolled() override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;

    // juce::TableListBox
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed(const juce::KeyPress&) override;
    juce::String getNameForRow(int row) override;

private:
    void timerCallback() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void paintSeparator(juce::Graphics&, int row, int height);
    void paintCharacterDots(juce::Graphics&, const Kivo::PresetPath& row, int width, int height);
    /// Selects the row alone, or extends to it with Shift.
    void moveTo(int row, bool extend);
    void toggleLike(int row);
    bool getMultipleSelection() const;
    juce::String getCellText(const Kivo::PresetPath& row, int column) const;

    GUI_Librarian& librarian;
    Kivo::PresetNameCache& catalogue;
    std::unique_ptr<Kivo::GUI_ListBoxMouseMoveHover> hover;
    std::unique_ptr<Kivo::TextEditorEx> renameEditor; ///< only shown while a rename runs
    juce::String renameId, renameCode;
    Kivo::TypedNameCheck nameCheck;
    int lastHoveredRow = -1;
    int hoveredTag = -1;
    bool multipleSelection = false; ///< the table selects one preset at a time
};
