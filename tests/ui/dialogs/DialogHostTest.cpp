/*
 * Tests where the editor's file choosers and their questions open, and in which folder they start.
 * The fixture gives a skinned window with a root and a panel; a chooser is launched over it,
 * messages are pumped until its box shows, and the component tree is searched for what has
 * appeared. Clicks and keys then go through the test window as a user's would. Tests that need the
 * toolkit's own box are skipped where a system chooser would take its place.
 */
#include "ui/dialogs/DialogHost.h"

#include "ui/dialogs/ModalDialog.h"

#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// On Linux JUCE can hand file choosing to one of these programs. Its window belongs to another
// process, so a search of the component tree would never find it and the tests would wait in vain.
bool systemHasItsOwnChooser() {
    for (const auto* tool : {"zenity", "kdialog"})
        if (juce::File("/usr/bin").getChildFile(tool).existsAsFile())
            return true;
    return false;
}

/// The toolkit's chooser dialog that is showing under `root`, if any.
juce::Component* chooserUnder(juce::Component& root) {
    // Searches depth first. A box that is there but not showing does not end the search, so
    // callers can wait on this until the box is really on screen.
    for (auto* child : root.getChildren()) {
        if (dynamic_cast<juce::FileChooserDialogBox*>(child) != nullptr && child->isShowing())
            return child;
        if (auto* found = chooserUnder(*child))
            return found;
    }
    return nullptr;
}

// The panel is placed in the window at once, while `inner` stays without a parent until a test
// adds it.
struct DialogHost : testing::Test, SkinnedWindow {
    DialogHost() { add(panel, {10, 10, 300, 200}); }
    juce::Component panel, inner;
};

TEST_F(DialogHost, IsTheSkinRootAboveOrTheRootItselfElseTheWindow) {
    panel.addAndMakeVisible(inner);
    EXPECT_EQ(&dialogHostOf(inner), &root);
    EXPECT_EQ(&dialogHostOf(root), &root) << "an import started over its host itself";
    // Without a parent there is no skin root to find, so the component has to serve as its own
    // host.
    juce::Component alone;
    EXPECT_EQ(&dialogHostOf(alone), &alone);
}

TEST_F(DialogHost, AChooserOpensUnderTheSkinRootAtTheEditorsScale) {
    if (systemHasItsOwnChooser())
        GTEST_SKIP() << "the system's own chooser is used";
    root.setTransform(juce::AffineTransform::scale(2.0f));
    struct White : juce::Component {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
    } beside;
    // A small white patch in the corner, out of the way of the centred box: its brightness changes
    // through the dimming and not because the box covers it.
    const juce::Point<int> besideTheBox{2, 2};
    add(beside, {0, 0, 2 * besideTheBox.x, 2 * besideTheBox.y});
    // Draws the root afresh at each call. The snapshot is in the root's own units, without its
    // transform, so the point needs no scaling by 2.
    const auto brightness = [&] {
        return root.createComponentSnapshot(root.getLocalBounds())
            .getPixelAt(besideTheBox.x, besideTheBox.y)
            .getBrightness();
    };
    // Has to be taken before the launch, as the later check compares against it.
    const auto undimmed = brightness();
    auto chooser = makeFileChooser(panel, "Import", "*.wav");
    chooser->launch(juce::FileBrowserComponent::openMode |
                        juce::FileBrowserComponent::canSelectFiles,
                    [](const EditorChooser&) {});
    // On the desktop it would be drawn at the screen's scale, small beside a zoomed editor.
    EXPECT_TRUE(pumpUntil([&] { return chooserUnder(root) != nullptr; }));
    // A plug-in host that closes the editor over something modal to the toolkit keeps the
    // editor's window past its own and deletes it later, while the plug-in's message thread may
    // be drawing in it.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    // A component that is modal to the toolkit would block the panel. As none may be used, the
    // clicks must be kept off by something lying over it, which the hit test at the panel's centre
    // looks for.
    EXPECT_FALSE(panel.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_NE(root.getComponentAt(panel.getBounds().getCentre()), &panel)
        << "the editor behind takes no clicks";
    EXPECT_LT(brightness(), undimmed) << "and is dimmed, as behind the editor's own dialogs";
    // Destroying the owner is the only step taken to close the box; the messages pumped after it
    // let any deferred removal finish.
    chooser.reset();
    pumpMessages(20);
    EXPECT_EQ(chooserUnder(root), nullptr) << "the chooser goes with its owner";
}

/// The editor's own dialog of that title that shows under `root`, if any.
ModalDialog* dialogUnder(juce::Component& root, const juce::String& title) {
    // Both the title and being on screen must match. The test relies on this to tell an open
    // question from one already answered.
    for (auto* child : root.getChildren()) {
        if (auto* dialog = dynamic_cast<ModalDialog*>(child);
            dialog != nullptr && dialog->title == title && dialog->isShowing())
            return dialog;
        if (auto* found = dialogUnder(*child, title))
            return found;
    }
    return nullptr;
}

// Finds the first descendant of the type, depth first, with any name when none is given. It does
// not ask whether the component is showing, so a caller that means to click it has to wait for
// that.
template <typename Wanted>
Wanted* childUnder(juce::Component& parent, const juce::String& name = {}) {
    for (auto* child : parent.getChildren()) {
        if (auto* found = dynamic_cast<Wanted*>(child);
            found != nullptr && (name.isEmpty() || found->getName() == name))
            return found;
        if (auto* found = childUnder<Wanted>(*child, name))
            return found;
    }
    return nullptr;
}

TEST_F(DialogHost, TheChoosersNewFolderIsAskedForInADialogOfTheEditorsOwn) {
    if (systemHasItsOwnChooser())
        GTEST_SKIP() << "the system's own chooser is used";
    const TempFolder folder;
    // A file of this name keeps a folder of the same name from being made, which is how the last
    // case gets its failure.
    ASSERT_TRUE(folder.file("Taken").replaceWithText("a file"));
    enum class Answer { returnKey, createButton, escapeKey, cancelButton };
    struct Case {
        const char* what;
        juce::String typed;
        Answer answer;
        const char* made; ///< the folder that is there afterwards, if any
        bool failureSaid;
    };
    // In the second row the spaces at the ends and the colon go, so " Mix: take 2 " becomes "Mix
    // take 2". The rows also share out the two ways to accept and the two ways to cancel.
    const Case cases[] = {
        {"a plain name", "Loops", Answer::returnKey, "Loops", false},
        {"a name made legal", " Mix: take 2 ", Answer::createButton, "Mix take 2", false},
        {"cancelled by its key", "Unwanted", Answer::escapeKey, nullptr, false},
        {"cancelled by its button", "Unwanted", Answer::cancelButton, nullptr, false},
        {"a name that a file has", "Taken", Answer::returnKey, nullptr, true},
    };
    for (const auto& [what, typed, answer, made, failureSaid] : cases) {
        SCOPED_TRACE(what);
        // Made anew for each case and destroyed at the end of its round, so a failure message left
        // open by one case cannot be taken for the next one's question.
        EditorChooser chooser(root, "Export", folder.file(), "*.mid");
        chooser.launch(juce::FileBrowserComponent::saveMode |
                           juce::FileBrowserComponent::canSelectFiles,
                       [](const EditorChooser&) {});
        ASSERT_TRUE(pumpUntil([&] { return chooserUnder(root) != nullptr; }));
        auto* newFolder = childUnder<juce::TextButton>(*chooserUnder(root), TRANS("New Folder"));
        ASSERT_NE(newFolder, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return newFolder->isShowing(); }));
        window.click(*newFolder);
        ASSERT_TRUE(pumpUntil([&] { return dialogUnder(root, TRANS("New Folder")) != nullptr; }));
        // The toolkit's own prompt would be modal, which a plug-in host cannot close over.
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        auto& dialog = *dialogUnder(root, TRANS("New Folder"));
        EXPECT_EQ(dialog.getParentToCover(), &root) << "over the whole editor, as every dialog";
        auto* name = childUnder<juce::TextEditor>(dialog);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->hasKeyboardFocus(true)) << "the name is typed at once";
        window.type(typed);
        std::vector<ModalDialog::DialogButton*> buttons; // "Cancel", "Create Folder"
        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<ModalDialog::DialogButton*>(child))
                buttons.push_back(button);
        // The switch below takes buttons by position, so a wrong number must stop the test here.
        ASSERT_EQ(buttons.size(), 2u);
        switch (answer) {
        case Answer::returnKey:
            window.press(juce::KeyPress::returnKey);
            break;
        case Answer::escapeKey:
            window.press(juce::KeyPress::escapeKey);
            break;
        case Answer::createButton:
            window.click(*buttons[1]);
            break;
        case Answer::cancelButton:
            window.click(*buttons[0]);
            break;
        }
        // Lets whatever the answer set off finish before the disk is looked at.
        pumpMessages(20);
        // Looks for folders alone, so the file "Taken" is not counted.
        const auto there = folder.file().findChildFiles(juce::File::findDirectories, false);
        if (made != nullptr)
            EXPECT_EQ(there.size(), 1) << (there.isEmpty() ? "" : there[0].getFileName());
        if (made != nullptr && !there.isEmpty())
            EXPECT_EQ(there[0].getFileName(), made);
        else if (made == nullptr)
            EXPECT_TRUE(there.isEmpty());
        // After the answer, a dialog with this title may be there just when the folder could not
        // be made.
        EXPECT_EQ(dialogUnder(root, TRANS("New Folder")) != nullptr, failureSaid);
        // The next case expects to find no folder but its own.
        for (const auto& each : there)
            each.deleteRecursively();
        EXPECT_TRUE(chooser.isShowingBox()) << "the chooser stays open for the file";
    }
    pumpMessages(20);
    EXPECT_EQ(chooserUnder(root), nullptr) << "the box and its questions go with the chooser";
}

TEST(ChooserStartFolder, IsTheLastChosenFolderElseTheDocumentsElseTheHome) {
    const TempFolder folder;
    const auto home = folder.file("home"), documents = home.getChildFile("Documents"),
               last = folder.file("Samples");
    ASSERT_TRUE(home.createDirectory());
    struct Case {
        const char* what;
        bool lastThere, documentsThere;
        juce::File expected;
    };
    // A chooser given a folder that is not there offers its name as the file's: a plain "Save"
    // would write "Documents.mid" into the working folder.
    const Case cases[] = {
        {"nothing chosen, no documents", false, false, home},
        {"nothing chosen", false, true, documents},
        {"the last folder", true, true, last},
        {"the last folder without documents", true, false, last},
    };
    for (const auto& [what, lastThere, documentsThere, expected] : cases) {
        SCOPED_TRACE(what);
        // Brings the disk into the state of the row. Deleting a folder that is not there counts as
        // success in JUCE, so the first row passes too.
        for (const auto& [there, made] : {std::pair{lastThere, last}, {documentsThere, documents}})
            ASSERT_TRUE(there ? made.createDirectory().wasOk() : made.deleteRecursively());
        // An empty file stands for "nothing chosen yet".
        EXPECT_EQ(chooserStartFolder(lastThere ? last : juce::File(), documents, home), expected);
    }
    // Unlike the rows above, the path is still given but its folder is gone. The last row also
    // removed the documents, so the choice falls through to the home.
    last.deleteRecursively();
    EXPECT_EQ(chooserStartFolder(last, documents, home), home) << "the last folder has gone";
}

} // namespace
} // namespace Kivo::test
