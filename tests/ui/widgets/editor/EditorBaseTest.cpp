/*
 * Runs the plugin editor's base class with a silent processor and checks window scaling,
 * placeholder expansion and the dialog service. Dialog requests are queued: showDialog returns at
 * once, the dialog opens on a later turn of the message loop, and a pressed button is reported
 * after it has closed. The tests therefore pump messages between asking and checking. A last error
 * is kept apart from the dialog that showed it, so it can be shown again until it is cleared.
 */
#include "ui/widgets/editor/GUI_AudioProcessorEditor.h"

#include "framework/Mora.h"
#include "framework/parameters/HostParameters.h"
#include "support/MessageLoop.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/SilentProcessor.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// The smallest concrete editor: the skin questions get empty answers, and a skin root fills the
// window as its content.
struct Editor : GUI_AudioProcessorEditor {
    Editor(SilentProcessor& processor, Mora& engine) : GUI_AudioProcessorEditor(processor, engine) {
        root.setLookAndFeel(&look);
        root.getDefinitions("skin-definitions.json");
        root.loadSkin("---");
        addAndMakeVisible(root);
        setContentComponent(&root);
    }
    // JUCE expects no component to use a look-and-feel any more when that is destroyed, so the
    // root lets go of it while both still exist.
    ~Editor() override { root.setLookAndFeel(nullptr); }

    juce::String getSkinFolder() override { return {}; }
    juce::String getSkinName() override { return {}; }
    void setSkin(const juce::String&) override {}
    bool shouldConfirmFileOperations() override { return true; }
    void resized() override {
        // The base class does its own layout first; the root is then stretched over the whole
        // editor.
        GUI_AudioProcessorEditor::resized();
        root.setBounds(getLocalBounds());
    }

    GUI_LumarLookAndFeel look;
    LumarSkinSupport root;
};

struct EditorBase : testing::Test {
    SilentProcessor processor;
    Mora engine{lumarPluginInfo};
    TestWindow window{1500, 1200};
    // Declared last, so it is destroyed before the window that shows it and before the engine and
    // processor it was built on.
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor, engine);

    EditorBase() { window.add(*editor, {0, 0, 1466, 1112}); }

    /// The texts of the dialog's buttons while it is open.
    std::vector<juce::Button*> buttons() {
        std::vector<juce::Button*> found;
        for (auto* child : editor->dialog.getChildren())
            if (auto* button = dynamic_cast<ModalDialog::DialogButton*>(child))
                found.push_back(button);
        return found;
    }
};

TEST_F(EditorBase, SizesTheWindowForAScale) {
    struct Case {
        float scale;
        int hidden, width, height;
    };
    // A scale of 0 or below counts as 1. The hidden height comes off before scaling: (1112 - 170)
    // * 0.75 = 706.5. At 1.25 the width of 1832.5 goes to 1832, again the even neighbour.
    for (const auto& [scale, hidden, width, height] : {
             Case{0.0f, 0, 1466, 1112},
             Case{-1.0f, 170, 1466, 942},
             Case{0.75f, 170, 1100, 706}, // 1099.5 and 706.5 go to the even neighbour
             Case{1.25f, 0, 1832, 1390},
         }) {
        // The editor keeps this callback beyond the loop pass, so it holds its own copy of the
        // number. It is set before setScale, which needs it for the height.
        editor->heightReduction = [hidden = hidden] { return hidden; };
        editor->setScale(scale);
        EXPECT_EQ(editor->getWidth(), width) << scale;
        EXPECT_EQ(editor->getHeight(), height) << scale;
    }
}

TEST(HostScale, DependsOnTheHost) {
    for (const auto& [host, factor] :
         {std::pair(9, 0.9f), {39, 0.9f}, {40, 0.9f}, {21, 0.85f}, {22, 0.85f}, {1, 1.0f}})
        EXPECT_EQ(GUI_AudioProcessorEditor::getHostScaleFactor(host), factor) << host;
}

TEST(Placeholders, AreReplacedInOnePass) {
    using Map = DialogService::Placeholders;
    struct Case {
        const char* message;
        Map values;
        const char* expanded;
    };
    // {plugin} is filled in even inside a value and without an entry in the map. Other
    // placeholders that arrive with a value stay as text, so {a} and {b} can swap without looping.
    // Names are case-sensitive, and unknown or unclosed ones are left alone.
    for (const auto& [message, values, expanded] : {
             Case{"Delete {name}?", {{"name", "Pad {plugin}"}}, "Delete Pad Lumar?"},
             Case{"{name}", {{"name", "{name}{name}"}}, "{name}{name}"},
             Case{"{a}{b}", {{"a", "{b}"}, {"b", "{a}"}}, "{b}{a}"},
             Case{"{Name} {name}", {{"name", "x"}}, "{Name} x"},
             Case{"{file} in {plugin}", {}, "{file} in Lumar"},
             Case{"{ {name", {{"name", "x"}}, "{ {name"},
         })
        EXPECT_EQ(GUI_AudioProcessorEditor::expandPlaceholders(message, values), expanded)
            << message;
}

TEST_F(EditorBase, ReportsThePressedButtonAfterTheDialogClosed) {
    std::vector<std::pair<int, bool>> results;
    // Notes whether the dialog is open at the moment of the call, which is how the order of
    // closing and reporting is checked.
    const auto record = [&](int index) { results.emplace_back(index, editor->dialog.isOpen()); };
    editor->showDialog("Delete {plugin}", "Delete {name}?", "Cancel | Delete", record, false,
                       {{"name", "Pad"}});
    EXPECT_FALSE(editor->dialog.isOpen()) << "opens on a later turn";
    pumpMessages(20);
    ASSERT_TRUE(editor->dialog.isOpen());
    // Placeholders are expanded in the message but not in the title.
    EXPECT_EQ(editor->dialog.title, "Delete {plugin}");
    EXPECT_EQ(editor->dialog.message, "Delete Pad?");
    ASSERT_EQ(buttons().size(), 2u);
    // triggerClick is asynchronous as well, so the result arrives during the next pump.
    buttons()[1]->triggerClick();
    pumpMessages(20);
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>>{{1, false}}));

    // Confirmed at once: no dialog, the last button; without buttons that is -1.
    editor->showDialog("T", "M", "Cancel | Delete", record, true);
    editor->showDialog("T", "M", "", record, true);
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].first, 1);
    EXPECT_EQ(results[2].first, -1);

    // Without buttons it shows the spinner.
    editor->showDialog("Busy", "", "");
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    EXPECT_TRUE(editor->dialog.isParentOf(&editor->spinner));
}

TEST_F(EditorBase, RemembersTheLastError) {
    editor->showLastError();
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());

    editor->showLocalisedErrorDialog("lib_delete", "button_ok");
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    EXPECT_EQ(editor->dialog.title, "lib_delete_h") << "a missing text shows its key";
    EXPECT_EQ(editor->getLastError().key, "lib_delete");
    // Closing the dialog does not forget the error, so showLastError can bring it back.
    editor->dialog.close();

    editor->showLastError();
    pumpMessages(20);
    EXPECT_TRUE(editor->dialog.isOpen());
    // Clearing closes the open dialog at once, without a pump, and leaves nothing for the next
    // showLastError.
    editor->clearLastError();
    EXPECT_FALSE(editor->dialog.isOpen());
    editor->showLastError();
    pumpMessages(20);
    EXPECT_FALSE(editor->dialog.isOpen());
}

TEST_F(EditorBase, DropsARequestWhoseEditorHasGone) {
    bool called = false;
    // Confirmed at once, this request would call back without a press, so destroying the editor
    // before the next turn is all that can stop it.
    editor->showDialog("T", "M", "OK", [&](int) { called = true; }, true);
    editor.reset();
    pumpMessages(20);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Kivo::test
