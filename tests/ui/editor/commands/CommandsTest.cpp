// The editor's keyboard commands: which keys each key-hook mode binds, and that a command reaches
// only the pattern editor whose focus frame has the focus, while unused keys go on to the host.

#include "ui/editor/commands/CommandTargets.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <map>

namespace Kivo::test {
namespace {

/// Stands for a pattern editor: it takes every note-grid command and counts what it performed.
struct PatternEditor : juce::Component, juce::ApplicationCommandTarget {
    explicit PatternEditor(CommandTargetList& list) : targets(list) {}

    // Passes the search for a target on to the shared list, so that a command not meant for this
    // editor can reach another.
    juce::ApplicationCommandTarget* getNextCommandTarget() override {
        return targets.nextAfter(*this);
    }
    // These 21 commands become known to the command manager when the editor is added to the target
    // list.
    void getAllCommands(juce::Array<juce::CommandID>& commands) override {
        for (const auto command : {EditorCommand::moveUp,
                                   EditorCommand::moveDown,
                                   EditorCommand::moveLeft,
                                   EditorCommand::moveRight,
                                   EditorCommand::octaveUp,
                                   EditorCommand::octaveDown,
                                   EditorCommand::selectAll,
                                   EditorCommand::selectNone,
                                   EditorCommand::invertSelection,
                                   EditorCommand::zoomIn,
                                   EditorCommand::zoomOut,
                                   EditorCommand::verticalZoomIn,
                                   EditorCommand::verticalZoomOut,
                                   EditorCommand::duplicate,
                                   EditorCommand::remove,
                                   EditorCommand::quantize,
                                   EditorCommand::pencil,
                                   EditorCommand::paint,
                                   EditorCommand::lasso,
                                   EditorCommand::eraser,
                                   EditorCommand::drag})
            commands.add(commandId(command));
    }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override {
        fillEditorCommandInfo(id, info);
    }
    // Returning true marks the command as handled, so the key press counts as used and does not go
    // on to the host. The map starts a new command at zero.
    bool perform(const InvocationInfo& invocation) override {
        ++performed[invocation.commandID];
        return true;
    }

    CommandTargetList& targets;
    std::map<juce::CommandID, int> performed;
};

/// The frame around a pattern editor that takes the focus when clicked.
struct FocusFrame : juce::Component, CommandFocusFrame {
    // Without this, grabKeyboardFocus would not give the focus to the frame itself.
    FocusFrame() { setWantsKeyboardFocus(true); }
};

/// The editor's side: its command manager, its target and its key listener.
struct Editor : juce::Component {
    // The members below are complete before this body runs, so the manager can already ask the
    // target for its commands. As a key listener of this component, the key mappings also get the
    // keys that its focused children leave unused.
    Editor() {
        setWantsKeyboardFocus(true);
        manager.setFirstCommandTarget(&commands);
        manager.registerAllCommandsForTarget(&commands);
        addKeyListener(manager.getKeyMappings());
    }
    // The mappings belong to the manager, a member, which is destroyed before the Component base
    // that would still hold the listener.
    ~Editor() override { removeKeyListener(manager.getKeyMappings()); }

    int undos = 0, redos = 0;
    EditorCommandTarget commands{*this, [this] { ++undos; }, [this] { ++redos; }};
    juce::ApplicationCommandManager manager;
};

// Counts keys rather than commands, so a command with two keys adds two. Commands that are not
// registered yet add nothing.
int keyCount(juce::ApplicationCommandManager& manager) {
    int count = 0;
    for (const auto* category : {"EventGrid", "Edit"})
        for (const auto id : manager.getCommandsInCategory(category))
            count += manager.getKeyMappings()->getKeyPressesAssignedToCommand(id).size();
    return count;
}

bool isBound(juce::ApplicationCommandManager& manager, EditorCommand command,
             const juce::KeyPress& key) {
    return manager.getKeyMappings()->containsMapping(commandId(command), key);
}

TEST(EditorCommands, EachKeyHookModeBindsItsKeys) {
    Editor editor;
    PatternEditor pattern(editor.commands.getTargets());
    const juce::KeyPress ctrlZ('z', juce::ModifierKeys::commandModifier, 0);

    installEditorKeyPresses(editor.manager, KeyHookMode::all);
    EXPECT_EQ(keyCount(editor.manager), 2) << "only Undo and Redo without a pattern editor";
    EXPECT_TRUE(isBound(editor.manager, EditorCommand::undo, ctrlZ));

    editor.commands.getTargets().add(pattern, pattern, editor.manager);
    // Installed again because the first call could bind only the commands registered by then.
    installEditorKeyPresses(editor.manager, KeyHookMode::all);
    // The pattern editor's 21 commands with Undo and Redo make 23; remove has both Delete and
    // Backspace, which makes 24.
    EXPECT_EQ(keyCount(editor.manager), 24);
    EXPECT_TRUE(
        isBound(editor.manager, EditorCommand::remove, juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(isBound(editor.manager, EditorCommand::remove,
                        juce::KeyPress(juce::KeyPress::backspaceKey)));
    EXPECT_TRUE(isBound(
        editor.manager, EditorCommand::redo,
        juce::KeyPress('Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier,
                       0)));
    EXPECT_TRUE(isBound(editor.manager, EditorCommand::zoomIn, juce::KeyPress('h')))
        << "a letter in either case";

    installEditorKeyPresses(editor.manager, KeyHookMode::arrowsOnly);
    // A new mode replaces the keys of the one before instead of adding to them, so 24 drops to the
    // four arrows.
    EXPECT_EQ(keyCount(editor.manager), 4);
    EXPECT_TRUE(
        isBound(editor.manager, EditorCommand::moveLeft, juce::KeyPress(juce::KeyPress::leftKey)));
    EXPECT_FALSE(isBound(editor.manager, EditorCommand::undo, ctrlZ));

    installEditorKeyPresses(editor.manager, KeyHookMode::none);
    EXPECT_EQ(keyCount(editor.manager), 0);
}

TEST(EditorCommands, InfoComesFromTheTableAndUnknownIdsAreLeftAlone) {
    juce::ApplicationCommandInfo info(commandId(EditorCommand::quantize));
    ASSERT_TRUE(fillEditorCommandInfo(info.commandID, info));
    EXPECT_EQ(info.shortName, "Quantize");
    EXPECT_EQ(info.description, "Snaps notes to the beat");
    EXPECT_EQ(info.categoryName, "EventGrid");
    // No flag set means that the command is enabled and not ticked.
    EXPECT_EQ(info.flags, 0);

    // This ID is not in the table. The info is filled beforehand so that any write by the failing
    // call would show.
    juce::ApplicationCommandInfo untouched(0x1234);
    untouched.setInfo("Mine", "my own", "Other", juce::ApplicationCommandInfo::isTicked);
    EXPECT_FALSE(fillEditorCommandInfo(untouched.commandID, untouched));
    EXPECT_EQ(untouched.shortName, "Mine");
    EXPECT_EQ(untouched.flags, juce::ApplicationCommandInfo::isTicked);
}

TEST(EditorCommands, ACommandReachesOnlyThePatternEditorWhoseFrameHasTheFocus) {
    TestWindow window;
    Editor editor;
    window.add(editor, {0, 0, 600, 400});
    FocusFrame frameA, frameB;
    auto& targets = editor.commands.getTargets();
    PatternEditor a(targets), b(targets);
    juce::TextEditor search;
    // Two frames side by side, each the parent of its pattern editor. The pattern editor is passed
    // twice, once as the component and once as the command target.
    for (auto [frame, pattern, x] : {std::tuple{&frameA, &a, 0}, std::tuple{&frameB, &b, 300}}) {
        editor.addAndMakeVisible(*frame);
        frame->setBounds(x, 0, 300, 300);
        frame->addAndMakeVisible(*pattern);
        pattern->setBounds(10, 10, 280, 280);
        targets.add(*pattern, *pattern, editor.manager);
    }
    editor.addAndMakeVisible(search);
    search.setBounds(0, 320, 200, 24);
    // Has to come after both pattern editors are added, or their commands would get no keys.
    installEditorKeyPresses(editor.manager, KeyHookMode::all);
    const auto removes = [](PatternEditor& pattern) {
        return pattern.performed[commandId(EditorCommand::remove)];
    };

    frameB.grabKeyboardFocus();
    EXPECT_TRUE(window.press(juce::KeyPress::deleteKey));
    EXPECT_TRUE(window.press(juce::KeyPress::backspaceKey));
    EXPECT_EQ(removes(a), 0);
    // One for Delete and one for Backspace. The other pattern editor comes first in the list but
    // is passed over, because its frame lacks the focus.
    EXPECT_EQ(removes(b), 2);

    frameA.grabKeyboardFocus();
    EXPECT_TRUE(window.press('Q'));
    EXPECT_EQ(a.performed[commandId(EditorCommand::quantize)], 1);

    // A disabled frame cannot hold the focus, so it goes to the editor itself, outside both
    // frames. Delete is then left to the host, while Undo and Redo still work because the editor's
    // own target performs them.
    frameA.setEnabled(false);
    editor.grabKeyboardFocus();
    EXPECT_FALSE(window.press(juce::KeyPress::deleteKey)) << "no frame has the focus: the host's";
    EXPECT_FALSE(window.press('X')) << "a key that the editor does not use";
    EXPECT_TRUE(window.press('Z', ctrl));
    EXPECT_TRUE(window.press('Z', ctrl | shift));
    EXPECT_EQ(editor.undos, 1);
    EXPECT_EQ(editor.redos, 1);

    search.grabKeyboardFocus();
    // The text field has the focus and gets the key before the editor's key listener. The result
    // is not checked, only that the count stays at 2.
    window.press(juce::KeyPress::backspaceKey);
    EXPECT_EQ(removes(a) + removes(b), 2) << "the search field keeps its own keys";

    // Leaving the list is enough to cut off the commands: the keys stay bound and the frame can
    // still take the focus, but no target is found for Delete, so the press counts as unused.
    targets.remove(b);
    frameB.grabKeyboardFocus();
    EXPECT_FALSE(window.press(juce::KeyPress::deleteKey)) << "b left the list";
    EXPECT_EQ(removes(b), 2);
}

} // namespace
} // namespace Kivo::test
