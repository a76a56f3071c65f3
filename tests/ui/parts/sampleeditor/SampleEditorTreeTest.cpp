// The sample editor's list of sets: its order, opening sets and files, and renaming and deleting
// them with what reaches the disk, the open set and the oscillators that play it.

#include "samples/usersets/SetFiles.h"
#include "services/Preferences.h"
#include "ui/parts/sampleeditor/SampleEditorFixture.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::ElementsAre;
namespace Samples = OSHelpers::Samples;

// The helpers ask the page for its tree at every call, so they go on working after a test has
// closed the editor and opened it again.
struct SampleTree : SampleEditorTest {
    UserSamples::GUI_UserSamplesTree& tree() { return page()->getTree(); }
    // Names the top-level rows from top to bottom, without the files below them. A tree with no
    // root item gives an empty list.
    std::vector<std::string> rows() {
        std::vector<std::string> names;
        auto* root = tree().getTreeView().getRootItem();
        for (int index = 0; root != nullptr && index < root->getNumSubItems(); ++index)
            names.push_back(root->getSubItem(index)->getAccessibilityName().toStdString());
        return names;
    }
    // Throws on a missing name, so the test fails with that name in its message. The reference is
    // to a live item that a refresh replaces, so look the row up again after one.
    juce::TreeViewItem& row(const juce::String& name) {
        auto* root = tree().getTreeView().getRootItem();
        for (int index = 0; index < root->getNumSubItems(); ++index)
            if (root->getSubItem(index)->getAccessibilityName() == name)
                return *root->getSubItem(index);
        throw std::runtime_error("no row " + name.toStdString());
    }
    // Calls the item's own handler with a made-up event of two clicks, so no mouse passes through
    // the window. The messages are pumped here to spare every caller from doing it.
    void doubleClick(juce::TreeViewItem& item) {
        const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                     1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &tree(), &tree(), {}, {}, {}, 2,
                                     false);
        item.itemDoubleClicked(event);
        pumpMessages(20);
    }
    // Sets the preference and does not put it back, so a test that deletes something states first
    // whether it wants to be asked.
    void confirmations(bool on) { editor->getPreferences().confirmFileOps = on; }
};

TEST_F(SampleTree, ListsTheSetsInNaturalOrderBehindTheNewSetAndLeavesOutWavetables) {
    for (const auto* name : {"Piano 10", "Piano 2", "piano 3", "&Table", "Piano 1.2"})
        makeSet(name, {{"a.wav", 60}});
    open();
    // Numbers are compared by value and case is ignored: 2 and 3 come before 10, and the small
    // "piano 3" stands among the others. A plain text sort would put "Piano 10" ahead of "Piano
    // 2". "&Table" is the one set left out.
    EXPECT_THAT(rows(), ElementsAre("New Sample", "Piano 1.2", "Piano 2", "piano 3", "Piano 10"));
    makeSet("Alto", {{"a.wav", 60}});
    // Asks for the refresh directly instead of waiting for the new folder to be noticed. "Alto"
    // then takes row 1, as row 0 stays with "New Sample".
    tree().refresh();
    EXPECT_EQ(rows().at(1), "Alto");
}

TEST_F(SampleTree, ADoubleClickOpensASetAndSelectsTheZoneOfAFile) {
    makeSet("Open", {{"x.wav", 50}});
    const auto other = makeSet("Drums", {{"kick.wav", 36}, {"snare.wav", 38}});
    open(makeSet("Open", {{"x.wav", 50}}));
    settings().variations[0].zones[0].rootKey = 51;

    doubleClick(row("Drums"));
    // The edit was never saved by hand, so opening the other set must have written it.
    EXPECT_EQ(stored("User Samples/Open").variations[0].zones[0].rootKey, 51);
    EXPECT_EQ(set().getFile(), Samples::setFileOfSampleName(other));
    EXPECT_EQ(slotName(), other);
    ASSERT_TRUE(row("Drums").isOpen());
    ASSERT_EQ(row("Drums").getNumSubItems(), 2);

    doubleClick(*row("Drums").getSubItem(1));
    // No audio file is selected on its own here, which is what -1 stands for. The file is shown
    // through the zone that plays it.
    EXPECT_EQ(settings().prop.currentAudioFile, -1);
    EXPECT_EQ(settings().variations[0].zones[settings().prop.currentZone].path.toString(),
              "snare.wav");
    EXPECT_EQ(page()->getToolbar().getFileText(), "snare.wav");

    // A file that no zone plays shows whole.
    writeAudio(library.userSamples("Drums/hat.wav"), {{countingFrames(3000)}});
    set().loadAllSampleBuffers();
    tree().selectAudioFile(library.userSamples("Drums/hat.wav"));
    EXPECT_EQ(settings().prop.currentAudioFile, 0); // hat, kick, snare
    // The view ends at the file's last frame, 3000, so the whole file is in sight.
    EXPECT_EQ(settings().prop.viewEnd, 3000.0);

    // The first row stands for no set at all: the editor is left without a file and the slot
    // without a sample.
    doubleClick(row("New Sample"));
    EXPECT_FALSE(set().hasFile());
    EXPECT_EQ(slotName(), Samples::noUserSample);
}

TEST_F(SampleTree, TheRenameFieldOpensOverTheNameAndTakesReturnOrEscape) {
    makeSet("Piano", {{"p.wav", 60}});
    open();
    const auto folder = library.userSamples("Piano");
    auto& view = tree().getTreeView();
    auto& item = row("Piano");

    ASSERT_TRUE(tree().startRename(folder));
    auto* field = tree().getNameEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasKeyboardFocus(true));
    EXPECT_EQ(field->getText(), "Piano");
    // Over the name, where the row draws it, with the set's icon left to be seen.
    const auto name = item.getItemPosition(true).withTrimmedLeft(
        UserSamples::GUI_UserSamplesTree::TreeViewItemBase::rowHeight);
    // The item's position is measured from the tree view's corner, so the field's bounds are
    // converted to the view before the two are compared.
    EXPECT_EQ(view.getLocalArea(field, field->getLocalBounds()), name);

    window.press(juce::KeyPress::escapeKey);
    pumpMessages(20);
    EXPECT_EQ(tree().getNameEditor(), nullptr);
    EXPECT_TRUE(folder.isDirectory());

    // Escape has removed the field, so the rename has to be started again.
    ASSERT_TRUE(tree().startRename(folder));
    // Selects the old name so that typing replaces it and is not added to it.
    tree().getNameEditor()->selectAll();
    window.type("Grand");
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_EQ(tree().getNameEditor(), nullptr);
    EXPECT_FALSE(folder.exists());
    // The set file takes the new name together with its folder.
    EXPECT_TRUE(library.userSamples("Grand/Grand.sample").existsAsFile());
}

TEST_F(SampleTree, ARenameMovesTheOpenSetAndItsOscillatorsOrSaysWhyNot) {
    makeSet("Organ", {{"o.wav", 48}});
    const auto piano = makeSet("Piano", {{"p.wav", 60}});
    open(piano);
    engine().loadOscillatorSample(slot, piano);
    // Left unsaved on purpose: the renamed set must hold 62 at the end, after four refusals and
    // one blank name.
    settings().variations[0].zones[0].rootKey = 62;
    const auto folder = library.userSamples("Piano");

    // "Organ" belongs to another set, and the other three are not accepted as names. Each refusal
    // must leave the folder where it is.
    for (const auto* refused : {"Organ", "a:b", ".", "~Grand"}) {
        tree().renameSet(folder, refused);
        pumpMessages(20);
        EXPECT_NE(dialogTitle(), "") << refused;
        // Said, but not kept as the editor's last fault.
        EXPECT_EQ(editor->getLastError().title, "") << refused;
        // Closed in every turn, so that the next name has to bring up a dialog of its own.
        editor->dialog.close();
        EXPECT_TRUE(folder.isDirectory()) << refused;
    }
    // A name of nothing but spaces counts as no rename: no dialog appears, and the folder is still
    // there for the real rename below.
    tree().renameSet(folder, "  ");
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "");

    tree().renameSet(folder, "Grand");
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "");
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ(set().getFile(), library.userSamples("Grand/Grand.sample"));
    EXPECT_EQ(slotName(), "User Samples/Grand");
    EXPECT_EQ(stored("User Samples/Grand").variations[0].zones[0].rootKey, 62);
}

TEST_F(SampleTree, DeletingASetAsksFirstAndEmptiesTheEditorWhenItWasOpen) {
    const auto piano = makeSet("Piano", {{"p.wav", 60}});
    open(piano);
    engine().loadOscillatorSample(slot, piano);
    const auto folder = library.userSamples("Piano");

    confirmations(true);
    // With confirmation on, this only asks. The folder must outlive both the question and the
    // answer Cancel.
    tree().deleteSet(folder);
    pumpMessages(20);
    EXPECT_EQ(dialogTitle(), "Delete sample");
    EXPECT_TRUE(dialogText().contains("Piano"));
    press(0); // Cancel
    EXPECT_TRUE(folder.isDirectory());

    confirmations(false);
    tree().deleteSet(folder);
    pumpMessages(20);
    EXPECT_FALSE(folder.exists());
    EXPECT_FALSE(set().hasFile());
    // The slot played the deleted set, so it has to be emptied along with the editor.
    EXPECT_EQ(slotName(), Samples::noUserSample);
}

// Both sets hold a kick.wav, so a deletion that went by the file's name alone would also hit the
// wrong set.
TEST_F(SampleTree, DeletingAFileTakesOutItsZonesAndNoOtherFile) {
    confirmations(false);
    const auto drums = makeSet("Drums", {{"kick.wav", 36}, {"snare.wav", 38}});
    makeSet("Other", {{"kick.wav", 40}, {"tom.wav", 41}});
    open(drums);

    // Of the open set: the set is saved without the file before the file goes.
    tree().deleteAudioFile(library.userSamples("Drums/kick.wav"));
    pumpMessages(20);
    EXPECT_FALSE(library.userSamples("Drums/kick.wav").exists());
    EXPECT_EQ(settings().variations[0].prop.numZones, 1);
    // With the kick's zone gone, the snare's has moved up to index 0.
    EXPECT_EQ(stored(drums).variations[0].zones[0].path.toString(), "snare.wav");
    EXPECT_TRUE(library.userSamples("Other/kick.wav").existsAsFile());

    // Of a set that is not open: that set changes, the open one does not.
    tree().deleteAudioFile(library.userSamples("Other/kick.wav"));
    pumpMessages(20);
    EXPECT_FALSE(library.userSamples("Other/kick.wav").exists());
    EXPECT_EQ(stored("User Samples/Other").variations[0].prop.numZones, 1);
    EXPECT_EQ(settings().variations[0].prop.numZones, 1);
    EXPECT_TRUE(library.userSamples("Drums/snare.wav").existsAsFile());
}

/// The window of the pop-up menu that shows over the editor, if any.
juce::Component* findMenuWindow(juce::Component& parent) {
    for (auto* child : parent.getChildren()) {
        // The class of JUCE's menu window is internal and cannot be named here, so it is
        // recognised by its type name. A hidden one is passed over.
        if (juce::String(typeid(*child).name()).contains("MenuWindow") && child->isShowing())
            return child;
        if (auto* found = findMenuWindow(*child))
            return found;
    }
    return nullptr;
}

TEST_F(SampleTree, ItsMenuOpensAtTheRowAndActsOnTheSetAfterAFileEventRebuiltTheRows) {
    makeSet("Piano", {{"p.wav", 60}, {"q.wav", 62}});
    open();
    row("Piano").setOpen(true); // its files below it
    pumpMessages(20);
    auto& view = tree().getTreeView();
    auto* rowComponent = view.getItemComponent(&row("Piano"));
    ASSERT_NE(rowComponent, nullptr);
    window.click({*rowComponent, {60, 10}}, rightButton);
    ASSERT_TRUE(pumpUntil([&] { return findMenuWindow(*editor) != nullptr; }));
    auto* menu = findMenuWindow(*editor);
    // One row's height below the top of the row. The component's own bottom is not used, so that
    // the files listed under the set cannot shift the expected place.
    const auto rowBottom = rowComponent->getScreenBounds().getY() +
                           UserSamples::GUI_UserSamplesTree::TreeViewItemBase::rowHeight;
    EXPECT_NEAR(menu->getScreenY(), rowBottom, 10) << "under the clicked row, not under its files";

    // The item that was clicked is replaced by this, so the menu's action must still find the set
    // without it.
    tree().refresh(); // a file event rebuilds the rows under the open menu
    // Down marks the first entry and Return chooses it.
    window.press(juce::KeyPress::downKey);
    window.press(juce::KeyPress::returnKey); // "Rename..."
    ASSERT_TRUE(pumpUntil([&] { return tree().getNameEditor() != nullptr; }));
    tree().getNameEditor()->selectAll();
    window.type("Grand");
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_TRUE(library.userSamples("Grand/Grand.sample").existsAsFile());
    tree().refresh();
    EXPECT_THAT(rows(), ElementsAre("New Sample", "Grand"));
}

TEST_F(SampleTree, ItsMenuTakesTheScaleOfTheEditor) {
    makeSet("Piano", {{"p.wav", 60}});
    std::vector<int> rowHeights, itemHeights;
    for (const float scale : {1.0f, 2.0f}) {
        // The editor is closed while the scale changes, so the second pass builds all of it at the
        // new scale. The page and the sample editor then have to be opened again.
        closeEditor();
        engine().instanceRecords().ui.scale = scale;
        openEditor();
        editor->showPage(PageId::layers);
        open();
        auto* rowComponent = tree().getTreeView().getItemComponent(&row("Piano"));
        ASSERT_NE(rowComponent, nullptr);
        window.click({*rowComponent, {60, 10}}, rightButton);
        ASSERT_TRUE(pumpUntil([&] { return findMenuWindow(*editor) != nullptr; }));
        auto* menu = findMenuWindow(*editor);
        ASSERT_GT(menu->getNumChildComponents(), 0);
        rowHeights.push_back(rowComponent->getScreenBounds().getHeight());
        itemHeights.push_back(menu->getChildComponent(0)->getScreenBounds().getHeight());
        window.press(juce::KeyPress::escapeKey);
        pumpMessages(20);
    }
    // A screen smaller than the window at 200 % lets the editor take only the scale that fits,
    // which on a small one is below 100 %, so the menu is held to the rows' own change in height
    // rather than to twice their height.
    ASSERT_NE(rowHeights[1], rowHeights[0]) << "the editor's scale changed";
    // Compares the ratio of menu item to row at both scales. For example, items of 24 over rows of
    // 20 give 1.2, and so do 48 over 40, while a menu that stayed at 24 would give 0.6. The cast
    // keeps the division from being rounded to whole numbers.
    EXPECT_NEAR(double(itemHeights[1]) / rowHeights[1], double(itemHeights[0]) / rowHeights[0],
                0.03)
        << "as large as the rows it opens over";
}

} // namespace
} // namespace Kivo::test
