/// The "Audio Files" list of the sample editor: "<< New Sample >>", then every user sample set in
/// natural order, each opening to its audio files. It marks the open set and the file shown, opens
/// sets and files on a double-click, and renames and deletes them from a right-click menu. For the
/// message thread.
#pragma once

#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/text/TextEditorEx.h"

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_SETTINGS;

namespace UserSamples {

class GUI_UserSamplesTree final : public Kivo::SkinnedComponent, private juce::AsyncUpdater {
public:
    /// What the tree asks of the page that holds the open set.
    struct Owner {
        virtual ~Owner() = default;
        /// Says so when it fails; true when there was nothing to save.
        virtual bool saveOpenSet() = 0;
        /// Saves the open set, opens this one and loads it into the page's oscillator.
        virtual void openSetFile(const juce::File& setFile) = 0;
        /// Saves the open set and starts an empty one.
        virtual void startNewSet() = 0;
        /// Points the open set at its file's new place after a rename.
        virtual void setRenamed(const juce::File& setFile) = 0;
        /// The set is about to go from the disk.
        virtual void setDeleting(const juce::File& setFile) = 0;
    };

    class TreeViewItemBase : public juce::TreeViewItem {
    public:
        bool mightContainSubItems() override { return false; }
        juce::String getUniqueName() const override { return "root"; }
        int getItemHeight() const override { return rowHeight; }
        bool canBeSelected() const override { return true; }
        void paintOpenCloseButton(juce::Graphics& g, const juce::Rectangle<float>& area,
                                  juce::Colour background, bool isMouseOver) override;

        static constexpr int rowHeight = 20;
    };

    class UserSampleTreeViewItem;
    class AudioFileTreeViewItem;
    class NewSampleTreeViewItem;

    GUI_UserSamplesTree(EditorContext& editor, SampleEditorEngine& engine, Owner& owner);
    ~GUI_UserSamplesTree() override;

    /// Lists the sets again, keeping what was open.
    void refresh();
    /// The same on the next message-loop turn, once for a burst of file events.
    void refreshSoon() { triggerAsyncUpdate(); }
    /// Opens and selects the open set's row.
    void showCurrentSet();
    /// The zone cut from the file, of the highest variation that has one, else the whole file.
    void selectAudioFile(const juce::File& file);
    void setOscillator(int slot) { oscillator = slot; }

    /// Renames the set and every oscillator that plays it, or says why not.
    void renameSet(const juce::File& folder, const juce::String& typed);
    /// Each after the user's confirmation, when the preferences ask for one.
    void deleteSet(const juce::File& folder);
    void deleteAudioFile(const juce::File& file);

    juce::TreeView& getTreeView() { return treeView; }
    /// The open rename field, if any.
    Kivo::TextEditorEx* getNameEditor() { return nameEditor.isVisible() ? &nameEditor : nullptr; }
    /// Puts the rename field over the name in the row of the set, while the row is on screen.
    bool startRename(const juce::File& folder);

    void resized() override { treeView.setBounds(getLocalBounds()); }

private:
    friend class UserSampleTreeViewItem;
    friend class AudioFileTreeViewItem;
    friend class NewSampleTreeViewItem;

    void handleAsyncUpdate() override { refresh(); }
    void startRename(const juce::File& folder, juce::Component& row);
    void drawItemText(juce::Graphics& g, const juce::String& text, int x, int width, int height,
                      bool selected, int colourId) const;
    juce::Colour rowColour(int colourId, bool selected) const;
    bool isCurrentSet(const juce::File& folder) const;
    bool isCurrentFile(const juce::File& file) const;
    /// The name of the file that the editor shows: the selected audio file's, else the zone's.
    void findShownFile();
    void showMenu(juce::PopupMenu menu, const juce::TreeViewItem& item);
    /// Loads the slots that played `from` with `to`; true when there were any.
    bool reloadSlots(const juce::String& from, const juce::String& to);
    void showError(const juce::String& title, const juce::String& message);

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    Owner& owner;
    std::unique_ptr<TreeViewItemBase> rootItem;
    /// A tree takes every file dragged over it and does nothing with what no item wants, so the
    /// files dropped on the list would be lost; it leaves them to the page, which imports them.
    struct TreeLeavingFileDrops final : juce::TreeView {
        using juce::TreeView::TreeView;
        bool isInterestedInFileDrag(const juce::StringArray&) override { return false; }
    };
    TreeLeavingFileDrops treeView{"tree"};
    Kivo::TextEditorEx nameEditor{"name"};
    juce::String shownFile;
    int oscillator = 0;
    /// Follows the set's current variation, file and zone.
    Kivo::BindingSet watches;
    juce::WeakReference<GUI_UserSamplesTree>::Master masterReference;
    friend class juce::WeakReference<GUI_UserSamplesTree>;
};

} // namespace UserSamples
