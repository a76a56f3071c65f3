/*
 * Lists the user's sample sets with their audio files and turns clicks on the rows into
 * selections, renames and deletions. A refresh rebuilds the rows from the folders on disk, while a
 * set's file rows are made when it is first opened. Painting marks the open set and the shown
 * file, whose name is worked out again after each rebuild and selection change. Work on the open
 * set goes through the owner, which saves or lets go of it before its files move or vanish.
 * Rebuilding deletes the row objects, so menu and dialog callbacks hold a weak reference to the
 * tree and copies of paths, not a row.
 */
#include "ui/parts/sampleeditor/GUI_UserSamplesTree.h"

#include "engine/OS.h"
#include "engine/edits/SampleUpdateTask.h"
#include "samples/import/SetEditing.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/usersets/SetFiles.h"
#include "samples/usersets/SetNames.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/sampleeditor/display/ZoomToZone.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {
namespace {

namespace Samples = OSHelpers::Samples;
using Tree = GUI_UserSamplesTree;

constexpr float selectedCorner = 5.0f;
// Multiplied into the text and icon colour of rows that are not selected, so the selected row
// stands out even without its background.
constexpr float unselectedAlpha = 0.5f;
constexpr float textHeight = 12.0f;
constexpr int textWeight = 500;
/// Frames shown for an audio file whose audio is not at hand.
constexpr double unknownLength = 100.0;
// The dialog result that confirms a deletion; with any other answer the callbacks return before
// touching a file.
constexpr int deleteAnswer = 1;

// Ctrl with a click counts on every platform, whereas JUCE's own popup test includes it on macOS
// only.
bool isPopupClick(const juce::MouseEvent& event) {
    return event.mods.isPopupMenu() || event.mods.isCtrlDown();
}

// Fills with the colour last set on the graphics context, so callers set that first.
void fillIcon(juce::Graphics& g, const juce::String& icon, juce::Rectangle<float> area) {
    g.fillPath(Kivo::getIconImage(icon, 0, area));
}

/// Lets its children, the rename field, take the clicks; the row's own go to the tree view.
class RowComponent final : public juce::Component {
public:
    RowComponent() { setInterceptsMouseClicks(false, true); }
};

} // namespace

// The items ---------------------------------------------------------------------------------------

void Tree::TreeViewItemBase::paintOpenCloseButton(juce::Graphics& g,
                                                  const juce::Rectangle<float>& area, juce::Colour,
                                                  bool) {
    const auto* view = getOwnerView();
    // An item that is not attached to a tree view has no owner view, and so no colours to look up.
    if (view == nullptr)
        return;
    g.setColour(view->findColour(Kivo::Colour::text, true));
    // A fixed six-pixel square in the middle of the area, however large the row's button area is.
    const auto square = juce::Rectangle<float>(6.0f, 6.0f).withCentre(area.getCentre());
    fillIcon(g, isOpen() ? Kivo::Icons::itemOpen : Kivo::Icons::itemClosed, square);
}

// One audio file of a set. It refers to the tree by plain reference, which holds because the
// tree's root item owns the row and goes with the tree.
class Tree::AudioFileTreeViewItem final : public TreeViewItemBase {
public:
    AudioFileTreeViewItem(Tree& tree, juce::File file) : tree(tree), file(std::move(file)) {}

    // The full path tells apart files of the same name in different sets; the tree view uses
    // unique names to restore its state after a rebuild.
    juce::String getUniqueName() const override { return file.getFullPathName(); }
    juce::String getAccessibilityName() override { return file.getFileName(); }

    void paintItem(juce::Graphics& g, int width, int height) override {
        if (isSelected()) {
            g.setColour(tree.findColour(Kivo::Colour::browserSelected, true));
            g.fillRoundedRectangle(juce::Rectangle<int>(width, height).toFloat(), selectedCorner);
        }
        const int colour = tree.isCurrentFile(file) ? Kivo::Colour::blue : Kivo::Colour::text;
        g.setColour(tree.rowColour(colour, isSelected()));
        // The icon sits in the middle of a square as wide as the row is high, and the text starts
        // right after it. In a row 24 high the icon runs from 4 to 20 and the text begins at 24.
        fillIcon(g, Kivo::Icons::waveform,
                 {height / 2.0f - 8.0f, height / 2.0f - 8.0f, 16.0f, 16.0f});
        tree.drawItemText(g, file.getFileName(), height, width - height, height, isSelected(),
                          colour);
    }

    void itemClicked(const juce::MouseEvent& event) override {
        // A plain click needs nothing here, since the tree view does the selecting itself.
        if (!isPopupClick(event))
            return;
        juce::PopupMenu menu;
        // The menu answers after this method has returned, when a rebuild may have deleted this
        // item; hence the weak tree reference and the copy of the file.
        menu.addItem(juce::translate("menu_delete_elip"),
                     [safe = juce::WeakReference<Tree>(&tree), file = file] {
                         if (safe != nullptr)
                             safe->deleteAudioFile(file);
                     });
        tree.showMenu(std::move(menu), *this);
    }

    void itemDoubleClicked(const juce::MouseEvent&) override {
        const auto setFile = Samples::setFileOf(file.getParentDirectory());
        // Opening the set may rebuild the tree, and this item with it.
        const juce::WeakReference<Tree> safe(&tree);
        // A copy on the stack, because the member goes with the item if opening the set rebuilds
        // the rows.
        const auto shown = file;
        // A file of the set that is already open is just selected; reopening that set would be
        // needless work.
        if (setFile != tree.engine.getFile() && setFile.existsAsFile())
            tree.owner.openSetFile(setFile);
        if (safe != nullptr)
            safe->selectAudioFile(shown);
    }

private:
    Tree& tree;
    const juce::File file;
};

// One set folder. Its file rows are made on demand, and its row component exists so that the
// rename field has something to sit in.
class Tree::UserSampleTreeViewItem final : public TreeViewItemBase {
public:
    UserSampleTreeViewItem(Tree& tree, juce::File folder) : tree(tree), folder(std::move(folder)) {}

    const juce::File& getFolder() const { return folder; }
    /// By this the sets are sorted; the part after a last dot is not part of it.
    juce::String getSortName() const { return folder.getFileNameWithoutExtension(); }

    // Gives the row its open button before any file rows exist, without reading the folder.
    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return folder.getFullPathName(); }
    juce::String getAccessibilityName() override { return folder.getFileName(); }

    void itemOpennessChanged(bool isNowOpen) override {
        // The files are read once per item. Closing and reopening keeps the same rows, so a file
        // added later shows up only after a refresh has made new items.
        if (!isNowOpen || subItemsLoaded)
            return;
        subItemsLoaded = true;
        for (const auto& file : Samples::getAudioFileNames(Samples::setFileOf(folder)))
            addSubItem(new AudioFileTreeViewItem(tree, file));
    }

    // The tree view owns the component it gets here and may drop it at any time, for instance when
    // the row scrolls out of view. The item keeps a safe pointer, which then turns null.
    std::unique_ptr<juce::Component> createItemComponent() override {
        auto made = std::make_unique<RowComponent>();
        row = made.get();
        return made;
    }
    // Null while the tree view has no component for this row; callers must check.
    juce::Component* getRow() const { return row.getComponent(); }

    void paintItem(juce::Graphics& g, int width, int height) override {
        if (isSelected()) {
            g.setColour(tree.findColour(Kivo::Colour::browserSelected, true));
            g.fillRoundedRectangle(juce::Rectangle<int>(width, height).toFloat(), selectedCorner);
        }
        const int colour = tree.isCurrentSet(folder) ? Kivo::Colour::blue : Kivo::Colour::text;
        g.setColour(tree.rowColour(colour, isSelected()));
        fillIcon(g, Kivo::Icons::boreal_solidUser,
                 {height / 2.0f - 8.0f, height / 2.0f - 8.0f, 16.0f, 16.0f});
        tree.drawItemText(g, getSortName(), height, width - height, height, isSelected(), colour);
    }

    void itemClicked(const juce::MouseEvent& event) override {
        if (!isPopupClick(event))
            return;
        juce::PopupMenu menu;
        const juce::WeakReference<Tree> safe(&tree);
        // Both entries capture the folder by value, since this item may be gone by the time one is
        // chosen.
        menu.addItem(juce::translate("menu_rename"), [safe, folder = folder] {
            if (safe != nullptr)
                safe->startRename(folder);
        });
        menu.addItem(juce::translate("menu_delete_elip"), [safe, folder = folder] {
            if (safe != nullptr)
                safe->deleteSet(folder);
        });
        tree.showMenu(std::move(menu), *this);
    }

    void itemDoubleClicked(const juce::MouseEvent&) override {
        const auto setFile = Samples::setFileOf(folder);
        // A folder without a set file can be listed, but there is nothing in it to open.
        if (!setFile.existsAsFile())
            return;
        // Comes before opening the set, which may rebuild the tree and delete this item; nothing
        // after that call may touch a member.
        setOpen(true);
        tree.owner.openSetFile(setFile);
    }

private:
    Tree& tree;
    const juce::File folder;
    bool subItemsLoaded = false;
    juce::Component::SafePointer<juce::Component> row;
};

// The fixed first row, which starts a new set on a double click.
class Tree::NewSampleTreeViewItem final : public TreeViewItemBase {
public:
    explicit NewSampleTreeViewItem(Tree& tree) : tree(tree) {}

    juce::String getUniqueName() const override { return "New Sample"; }
    juce::String getAccessibilityName() override { return "New Sample"; }

    void paintItem(juce::Graphics& g, int width, int height) override {
        if (isSelected()) {
            g.setColour(tree.findColour(Kivo::Colour::browserSelected, true));
            g.fillRoundedRectangle(juce::Rectangle<int>(width, height).toFloat(), selectedCorner);
        }
        // Blue while the open set has no file yet, which is when this row stands for what is being
        // edited.
        const int colour = tree.engine.hasFile() ? Kivo::Colour::text : Kivo::Colour::blue;
        g.setColour(tree.rowColour(colour, isSelected()));
        fillIcon(g, Kivo::Icons::boreal_plus,
                 {height / 2.0f - 6.0f, height / 2.0f - 6.0f, 12.0f, 12.0f});
        tree.drawItemText(g, "<< New Sample >>", height, width - height, height, isSelected(),
                          colour);
    }

    void itemDoubleClicked(const juce::MouseEvent&) override { tree.owner.startNewSet(); }

private:
    Tree& tree;
};

// The tree ----------------------------------------------------------------------------------------

Tree::GUI_UserSamplesTree(EditorContext& context, SampleEditorEngine& setEngine, Owner& pageOwner)
    : editor(context), engine(setEngine), settings(setEngine.getSettings()), owner(pageOwner),
      watches(context) {
    setName("tree");
    setComponentID("tree");
    // The root only holds the rows together; hidden, it lets the sets appear as the top level.
    treeView.setRootItemVisible(false);
    treeView.setTitle("user samples");
    treeView.setComponentID("tree");
    addAndMakeVisible(treeView);
    // The font is set by startRename() each time the field is placed in a row.
    nameEditor.setFontFollowsHeight(false);
    nameEditor.useStandardFocusOnClick();
    // Removing the field from its row does not delete it: it is a member that one rename after
    // another reuses.
    nameEditor.onFocusLost = [this] {
        // Leaving the field drops the rename.
        if (auto* parent = nameEditor.getParentComponent())
            parent->removeChildComponent(&nameEditor);
        nameEditor.setVisible(false);
    };
    refresh();
    // The set's selection: its variation, its audio file and its zone.
    const auto followSelection = [this] {
        // Must come before the repaint, because the rows compare their file with the name found
        // here.
        findShownFile();
        treeView.repaint();
    };
    // The three selection fields that findShownFile() reads; a change to one of them can move the
    // blue mark to another row.
    for (const auto field : {Kivo::BoundField(settings.prop.currentVariation),
                             Kivo::BoundField(settings.prop.currentAudioFile),
                             Kivo::BoundField::counter(settings.prop.currentZone)})
        watches.watch(field, followSelection, true);
}

Tree::~GUI_UserSamplesTree() {
    // The callbacks would otherwise run on a tree that has gone.
    watches.clear();
    // Turns the weak references null, so a menu or dialog still open finds no tree when it
    // answers.
    masterReference.clear();
    // The tree view does not own its root item, so it has to let go of it before the item is
    // destroyed.
    treeView.setRootItem(nullptr);
}

// Rebuilds all rows from disk. Every item except the root is deleted, so callers must not hold on
// to one across this call.
void Tree::refresh() {
    if (rootItem == nullptr) {
        rootItem = std::make_unique<TreeViewItemBase>();
        treeView.setRootItem(rootItem.get());
    }
    // Taken before the rows go, as it records which of them are open, by their unique names, along
    // with the scroll position.
    const auto openness = treeView.getOpennessState(true);
    // A rename in progress ends here, since the field sits inside a row that is about to be
    // deleted.
    if (nameEditor.getParentComponent() != nullptr)
        nameEditor.getParentComponent()->removeChildComponent(&nameEditor);
    rootItem->clearSubItems();

    const auto openFolder = engine.getFile().getParentDirectory();
    std::vector<std::unique_ptr<UserSampleTreeViewItem>> sets;
    // Looks at direct subfolders only, follows symbolic links, and leaves out folders whose name
    // starts with an ampersand.
    for (const auto& folder : Samples::userSamplesFolder().findChildFiles(
             juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::yes))
        if (!folder.getFileName().startsWithChar('&'))
            sets.push_back(std::make_unique<UserSampleTreeViewItem>(*this, folder));
    // Natural order without regard to case, so "Pad 2" comes before "Pad 10". "Pad.a" and "Pad.b"
    // both sort as "Pad"; the full folder name then decides, which keeps their order the same from
    // one rebuild to the next.
    std::ranges::sort(sets, [](const auto& a, const auto& b) {
        const int order = a->getSortName().compareNatural(b->getSortName(), false);
        return order != 0 ? order < 0 : a->getFolder().getFileName() < b->getFolder().getFileName();
    });
    rootItem->addSubItem(new NewSampleTreeViewItem(*this));
    for (auto& set : sets) {
        // Worked out before the release below, which leaves the pointer in the list empty.
        const bool isOpen = engine.hasFile() && set->getFolder() == openFolder;
        // The root item takes ownership of the rows added to it, so the unique pointer has to give
        // its row up.
        auto* item = set.release();
        rootItem->addSubItem(item);
        if (isOpen)
            item->setOpen(true);
    }
    // Needs the new rows in place, as it matches them by unique name; it brings back the selection
    // too. A renamed set has a new path and is not matched.
    if (openness != nullptr)
        treeView.restoreOpennessState(*openness, true);
    findShownFile();
}

// Opens and selects the row of the open set. The cast passes over the "New Sample" row, which has
// no folder.
void Tree::showCurrentSet() {
    if (!engine.hasFile() || rootItem == nullptr)
        return;
    const auto folder = engine.getFile().getParentDirectory();
    for (int index = 0; index < rootItem->getNumSubItems(); ++index)
        if (auto* item = dynamic_cast<UserSampleTreeViewItem*>(rootItem->getSubItem(index));
            item != nullptr && item->getFolder() == folder) {
            item->setOpen(true);
            item->setSelected(true, true);
        }
}

// Selects a file by name in the open set. A zone that plays it is preferred; a file that no zone
// uses is selected by its position in the set's file list, and an unknown one changes nothing.
void Tree::selectAudioFile(const juce::File& file) {
    auto& binder = editor.getDirectMemory();
    const auto name = file.getFileName();
    // Counts down in int, so an empty list gives -1 and the loop does not run. The last match
    // wins: a file in zones 0 and 3 of the last variation selects zone 3.
    for (int variation = int(settings.usedVariations().size()) - 1; variation >= 0; --variation) {
        const auto zones = settings.variations[size_t(variation)].usedZones();
        for (int zone = int(zones.size()) - 1; zone >= 0; --zone)
            if (zones[size_t(zone)].path.toString() == name) {
                // A negative index means that the selection is a zone's, which sends
                // findShownFile() on to the variation and zone.
                settings.prop.currentAudioFile = -1;
                settings.prop.currentVariation = uint8_t(variation);
                settings.prop.currentZone = uint16_t(zone);
                // All three values are written before the first refresh, so whatever reacts to it
                // reads a complete selection.
                binder.refresh(&settings.prop.currentAudioFile);
                binder.refresh(&settings.prop.currentVariation);
                binder.refresh(&settings.prop.currentZone);
                zoomToZone(editor, engine, zone);
                return;
            }
    }
    const auto files = Samples::getAudioFileNames(engine.getFile());
    const int position = files.indexOf(file);
    if (position < 0)
        return;
    // From zero up, this index takes precedence over the zone in findShownFile(), so the current
    // zone can stay as it is.
    settings.prop.currentAudioFile = int16_t(position);
    binder.refresh(&settings.prop.currentAudioFile);
    const auto* audio = engine.getSampleBuffer(name);
    settings.prop.viewStart = 0.0;
    // Shows the whole file: audio of 48000 frames gives a view from 0 to 48000, and without audio
    // the view ends at 100.
    settings.prop.viewEnd = audio != nullptr ? double(audio->getNumSamples()) : unknownLength;
    binder.refresh(&settings.prop.viewStart);
    binder.refresh(&settings.prop.viewEnd);
}

// Rename and delete -------------------------------------------------------------------------------

bool Tree::startRename(const juce::File& folder) {
    // The row may have gone with a rebuild since the menu opened.
    for (int index = 0; rootItem != nullptr && index < rootItem->getNumSubItems(); ++index)
        if (auto* item = dynamic_cast<UserSampleTreeViewItem*>(rootItem->getSubItem(index));
            item != nullptr && item->getFolder() == folder && item->getRow() != nullptr) {
            // The field can only be placed in a row that has a component, so a set scrolled out of
            // view gives false instead.
            startRename(folder, *item->getRow());
            return true;
        }
    return false;
}

void Tree::startRename(const juce::File& folder, juce::Component& row) {
    nameEditor.setText(folder.getFileName(), false);
    if (auto* laf = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel()))
        nameEditor.applyFontToAllText(laf->getFont(Kivo::FontStyle::normal));
    // Over the name, the set's icon left to be seen.
    nameEditor.setBounds(row.getLocalBounds().withTrimmedLeft(TreeViewItemBase::rowHeight));
    row.addAndMakeVisible(nameEditor);
    nameEditor.onReturnKey = [this, folder] {
        // The text is read first and the field taken away next, because the rename can show a
        // dialog or rebuild the rows.
        const auto typed = nameEditor.getText();
        if (auto* parent = nameEditor.getParentComponent())
            parent->removeChildComponent(&nameEditor);
        nameEditor.setVisible(false);
        treeView.grabKeyboardFocus();
        renameSet(folder, typed);
    };
    // Moving the focus away is enough, as losing it drops the rename.
    nameEditor.onEscapeKey = [this] { treeView.grabKeyboardFocus(); };
    nameEditor.grabFocusAndSelect();
}

// Checks the name, saves the set if it is open, moves it on disk, and only then tells the owner
// and the oscillators. Each step that fails ends the rename, so nothing refers to a new name that
// does not exist.
void Tree::renameSet(const juce::File& folder, const juce::String& typed) {
    const auto check = Samples::checkSetName(folder, typed);
    using Verdict = Samples::NameCheck::Verdict;
    if (check.verdict == Verdict::unchanged)
        return;
    // A name that cannot be taken is the user's to retype, not a fault of the editor's.
    if (check.verdict == Verdict::refused)
        return editor.getDialogs().showDialog(check.title, check.message, "OK");

    // Kept from before the move: the old path tells whether the set is open, and its sample name
    // finds the oscillators to switch over.
    const auto setFile = Samples::setFileOf(folder);
    const bool isOpen = engine.getFile() == setFile;
    // The file that moves must hold every edit.
    if (isOpen && !owner.saveOpenSet())
        return;
    const auto renamed = Samples::renameSet(folder, check.name);
    if (!renamed)
        return showError("Rename Sample", renamed.error());
    if (isOpen)
        owner.setRenamed(*renamed);
    // Oscillators hold the set by name, so those on the old one are loaded again under the new
    // one. The editor is refreshed only if there were any.
    if (reloadSlots(Samples::sampleNameOf(setFile), Samples::sampleNameOf(*renamed)))
        editor.refreshAll();
    editor.getDirectMemory().refreshAll();
}

// Returns before the answer is in; the work happens in the callback, which does nothing if the
// tree has gone.
void Tree::deleteSet(const juce::File& folder) {
    const juce::WeakReference<Tree> safe(this);
    editor.getDialogs().showLocalisedDialog(
        "plb_delete_sample", "button_delete",
        [safe, folder](int answer) {
            if (safe == nullptr || answer != deleteAnswer)
                return;
            auto& tree = *safe;
            const auto setFile = Samples::setFileOf(folder);
            // The owner hears of it while the files still exist, and only when its own set is the
            // one to go.
            if (tree.engine.getFile() == setFile)
                tree.owner.setDeleting(setFile);
            // Oscillators are moved off the set before its files are deleted. If the deletion then
            // fails, the error is shown and they stay without the sample.
            const bool reloaded =
                tree.reloadSlots(Samples::sampleNameOf(setFile), Samples::noUserSample);
            if (const auto deleted = Samples::deleteSet(folder); !deleted)
                tree.showError("Delete Sample", deleted.error());
            if (reloaded)
                tree.editor.refreshAll();
            tree.editor.getDirectMemory().refreshAll();
            tree.refreshSoon();
        },
        !editor.getPreferences().confirmFileOps, {{"name", folder.getFileName()}});
}

// A file of another set is left to deleteAudioFileOfSet(). For the open set the edits in memory
// count, so its zones are removed there and the set is saved before the file goes.
void Tree::deleteAudioFile(const juce::File& file) {
    const juce::WeakReference<Tree> safe(this);
    editor.getDialogs().showLocalisedDialog(
        "plb_delete_sample", "button_delete",
        [safe, file](int answer) {
            if (safe == nullptr || answer != deleteAnswer)
                return;
            auto& tree = *safe;
            const bool inOpenSet =
                tree.engine.hasFile() &&
                file.getParentDirectory() == tree.engine.getFile().getParentDirectory();
            if (!inOpenSet) {
                if (const auto deleted = Samples::deleteAudioFileOfSet(file); !deleted)
                    tree.showError("Delete Sample", deleted.error());
            } else {
                Samples::removeZonesOfFile(tree.settings, file.getFileName());
                // The set on disk must never name a file that is gone.
                if (tree.owner.saveOpenSet()) {
                    // The oscillator gets the set without those zones before the file itself is
                    // deleted.
                    Samples::updateEngineSample(tree.editor.getOS(),
                                                tree.engine.getSelection().oscillator);
                    if (!file.deleteFile())
                        tree.showError("Delete Sample", "The audio file \"" + file.getFileName() +
                                                            "\" could not be deleted.");
                }
            }
            tree.editor.getDirectMemory().refreshAll();
            tree.refreshSoon();
        },
        !editor.getPreferences().confirmFileOps, {{"name", file.getFileName()}});
}

// Loads another sample into each oscillator slot that plays the first one, and tells whether there
// were any, so that callers can skip a full refresh.
bool Tree::reloadSlots(const juce::String& from, const juce::String& to) {
    auto& os = editor.getOS();
    // Collected before the loop, since loading changes the very names that this search goes by. If
    // slots 0 and 2 match, both are reloaded.
    const auto slots = Samples::slotsPlaying(os.image(), from);
    for (const int slot : slots) {
        os.loadOscillatorSample(slot, to);
        editor.getDirectMemory().refresh(
            os.image().oscillatorNames[size_t(slot)].path.chars.data());
    }
    return !slots.empty();
}

void Tree::showError(const juce::String& title, const juce::String& message) {
    editor.getDialogs().showErrorDialog(title, message, "OK");
}

// Painting ----------------------------------------------------------------------------------------

juce::Colour Tree::rowColour(int colourId, bool selected) const {
    // Scales the colour's own alpha instead of replacing it: 0.8 becomes 0.4 in an unselected row.
    return findColour(colourId, true).withMultipliedAlpha(selected ? 1.0f : unselectedAlpha);
}

void Tree::drawItemText(juce::Graphics& g, const juce::String& text, int x, int width, int height,
                        bool selected, int colourId) const {
    g.setFont(Kivo::getFontFor(*this, textWeight, textHeight));
    g.setColour(rowColour(colourId, selected));
    // Leaves two pixels free at the right and ends text that is too long with an ellipsis. A row
    // 200 wide and 24 high gives x 24 and width 176, so the text stops at 198.
    g.drawText(text, x, 0, width - 2, height, juce::Justification::centredLeft, true);
}

bool Tree::isCurrentSet(const juce::File& folder) const {
    return engine.hasFile() && folder == engine.getFile().getParentDirectory();
}

// The folder is compared as well as the name, because another set may hold a file of the same
// name.
bool Tree::isCurrentFile(const juce::File& file) const {
    return engine.hasFile() && file.getParentDirectory() == engine.getFile().getParentDirectory() &&
           file.getFileName() == shownFile;
}

void Tree::findShownFile() {
    // Cleared first, so an index out of range leaves no file marked instead of the previous one.
    shownFile = {};
    if (settings.prop.currentAudioFile >= 0) {
        const auto files = Samples::getAudioFileNames(engine.getFile());
        if (settings.prop.currentAudioFile < files.size())
            shownFile = files[settings.prop.currentAudioFile].getFileName();
        // A selected file does not fall back to the zone, even when its index lies past the end of
        // the list.
        return;
    }
    // The variation index is held to the last array element, so a value that is too large cannot
    // read past the array.
    const auto zones = settings
                           .variations[std::min<size_t>(settings.prop.currentVariation,
                                                        SAMPLE_SETTINGS::maxVariations - 1)]
                           .usedZones();
    // Also covers a variation without zones, where no file is marked.
    if (settings.prop.currentZone < zones.size())
        shownFile = zones[settings.prop.currentZone].path.toString();
}

void Tree::showMenu(juce::PopupMenu menu, const juce::TreeViewItem& item) {
    menu.setLookAndFeel(&getLookAndFeel());
    // Under the clicked row.
    const auto row =
        treeView.localAreaToGlobal(item.getItemPosition(true).withHeight(item.getItemHeight()));
    // The tree as the target gives the menu the editor's scale; the row gives its place.
    auto options =
        juce::PopupMenu::Options().withTargetComponent(treeView).withTargetScreenArea(row);
    // Inside a plugin editor the menu becomes a child of its window; otherwise it opens as a
    // window of its own.
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    // Returns at once, and the chosen entry's callback runs later from the message loop.
    menu.showMenuAsync(options);
}

} // namespace UserSamples
