#include "ui/dialogs/DialogHost.h"

#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "ui/widgets/SkinnedWindow.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

bool systemHasItsOwnChooser() {
    for (const auto* tool : {"zenity", "kdialog"})
        if (juce::File("/usr/bin").getChildFile(tool).existsAsFile())
            return true;
    return false;
}

/// The toolkit's chooser dialog that is showing under `root`, if any.
juce::Component* chooserUnder(juce::Component& root) {
    for (auto* child : root.getChildren()) {
        if (dynamic_cast<juce::FileChooserDialogBox*>(child) != nullptr && child->isShowing())
            return child;
        if (auto* found = chooserUnder(*child))
            return found;
    }
    return nullptr;
}

struct DialogHost : testing::Test, SkinnedWindow {
    DialogHost() { add(panel, {10, 10, 300, 200}); }
    juce::Component panel, inner;
};

TEST_F(DialogHost, IsTheSkinRootAboveOrTheRootItselfElseTheWindow) {
    panel.addAndMakeVisible(inner);
    EXPECT_EQ(&dialogHostOf(inner), &root);
    EXPECT_EQ(&dialogHostOf(root), &root) << "an import started over its host itself";
    juce::Component alone;
    EXPECT_EQ(&dialogHostOf(alone), &alone);
}

TEST_F(DialogHost, AChooserOpensUnderTheSkinRootAtTheEditorsScale) {
    if (systemHasItsOwnChooser())
        GTEST_SKIP() << "the system's own chooser is used";
    root.setTransform(juce::AffineTransform::scale(2.0f));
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
    EXPECT_FALSE(panel.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_NE(root.getComponentAt(panel.getBounds().getCentre()), &panel)
        << "the editor behind takes no clicks";
    chooser.reset();
    pumpMessages(20);
    EXPECT_EQ(chooserUnder(root), nullptr) << "the chooser goes with its owner";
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
        for (const auto& [there, made] : {std::pair{lastThere, last}, {documentsThere, documents}})
            ASSERT_TRUE(there ? made.createDirectory().wasOk() : made.deleteRecursively());
        EXPECT_EQ(chooserStartFolder(lastThere ? last : juce::File(), documents, home), expected);
    }
    last.deleteRecursively();
    EXPECT_EQ(chooserStartFolder(last, documents, home), home) << "the last folder has gone";
}

} // namespace
} // namespace Kivo::test
