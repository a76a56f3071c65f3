#include "ui/dialogs/DialogHost.h"

#include "support/MessageLoop.h"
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
    for (auto* child : root.getChildren())
        if (dynamic_cast<juce::FileChooserDialogBox*>(child) != nullptr && child->isShowing())
            return child;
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
    auto chooser = makeFileChooser(panel, "Import", {}, "*.wav");
    chooser->launchAsync(juce::FileBrowserComponent::openMode |
                             juce::FileBrowserComponent::canSelectFiles,
                         [](const juce::FileChooser&) {});
    // On the desktop it would be drawn at the screen's scale, small beside a zoomed editor.
    EXPECT_TRUE(pumpUntil([&] { return chooserUnder(root) != nullptr; }));
    chooser.reset();
    pumpMessages(20);
    EXPECT_EQ(chooserUnder(root), nullptr) << "the chooser goes with its owner";
}

} // namespace
} // namespace Kivo::test
