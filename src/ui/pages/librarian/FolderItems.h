/// The items of the librarian's folder grid: a folder as a row or a tile, with its icon, name
/// and count, its menu, its inline rename and the drop of a preset onto a bookmark list; and a
/// group's header with its expand, view and add buttons. Made and reused by `GUI_LibFolders`. For
/// the message thread.
#pragma once

#include "ui/pages/librarian/GUI_LibFolders.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/PointerLeaveCheck.h"
#include "ui/widgets/envelopes/LambdaMouseListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {
class PathButton;
class TextEditorEx;
} // namespace Kivo

class GUI_LibFolders::GUI_FolderItem : public juce::Component,
                                       public juce::DragAndDropTarget,
                                       private juce::AsyncUpdater {
public:
    explicit GUI_FolderItem(GUI_LibFolders& grid);
    ~GUI_FolderItem() override;

    void setEntry(int gridIndex, const Kivo::Librarian::GridEntry& entry, bool selected);
    const Kivo::Librarian::GridEntry& getEntry() const { return entry; }

    /// Opens the name for editing in place; Return renames, losing the focus cancels.
    void startRename();
    bool isRenaming() const { return renameEditor != nullptr; }
    /// What a right click offers for this folder; each action finds the folder again by its id.
    juce::PopupMenu buildMenu();

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool isHovered() const { return hovered; }

    bool isInterestedInDragSource(const SourceDetails& source) override;
    void itemDragEnter(const SourceDetails&) override;
    void itemDragExit(const SourceDetails&) override;
    void itemDropped(const SourceDetails& source) override;

private:
    /// Whether the pointer is over the item or its rename editor, once per burst of moves.
    void handleAsyncUpdate() override;
    void showMenu(const juce::MouseEvent& event);
    void finishRename(bool commit);
    /// The bookmark a drop would add: list name, "/" and the preset's relative path.
    juce::String bookmarkFor(const SourceDetails& source) const;

    GUI_LibFolders& owner;
    Kivo::Librarian::GridEntry entry;
    int gridIndex = -1;
    bool selected = false, hovered = false, dragOver = false;
    std::unique_ptr<Kivo::TextEditorEx> renameEditor;
    Kivo::LambdaMouseListener pointer{*this, true};
    Kivo::PointerLeaveCheck leaveCheck{*this, [this] { triggerAsyncUpdate(); }};
};

class GUI_LibFolders::GUI_GroupItem : public Kivo::SkinnedComponent {
public:
    explicit GUI_GroupItem(GUI_LibFolders& grid);
    ~GUI_GroupItem() override;

    void setEntry(int gridIndex, const Kivo::Librarian::GridEntry& entry);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void skinChanged() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void setExpanded(bool expanded);
    void setTiled(bool tiled);
    void showAddMenu();

    GUI_LibFolders& owner;
    Kivo::Librarian::GridEntry entry;
    std::unique_ptr<Kivo::PathButton> expand, icons, list, add;
    juce::Component expandArea;
};
