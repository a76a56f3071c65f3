/*
 * Holds two constant tables, one with the texts of each command and one with the default keys, and
 * applies them to the command manager. Targets describe their commands through
 * fillEditorCommandInfo, which leaves the keys out; installEditorKeyPresses then binds them from
 * the second table according to the mode. Since it binds only what is registered by then, it has
 * to run after the targets have been registered, and again when a later one brings new commands.
 */
#include "ui/editor/commands/EditorCommands.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

// One row of the text table. The pointers refer to string literals, so a row owns nothing and the
// table can be built at compile time.
struct CommandText {
    EditorCommand command;
    const char* name;
    const char* description;
    const char* category;
};

constexpr const char* edit = "Edit";
constexpr const char* eventGrid = "EventGrid";

// Each value of EditorCommand has its row here. A new command needs one too, or
// fillEditorCommandInfo returns false for it and leaves its info unfilled. The length of the array
// follows from the rows.
constexpr std::array commandTexts{
    CommandText{EditorCommand::undo, "Undo", "Undo your last modification", edit},
    CommandText{EditorCommand::redo, "Redo", "Redo your last modification", edit},
    CommandText{EditorCommand::moveUp, "Move Up", "Move selected events up", eventGrid},
    CommandText{EditorCommand::moveDown, "Move Down", "Move selected events down", eventGrid},
    CommandText{EditorCommand::moveLeft, "Move Left", "Move selected events left", eventGrid},
    CommandText{EditorCommand::moveRight, "Move Right", "Move selected events right", eventGrid},
    CommandText{EditorCommand::octaveUp, "Octave Up", "Move selected events up an octave",
                eventGrid},
    CommandText{EditorCommand::octaveDown, "Octave Down", "Move selected events down an octave",
                eventGrid},
    CommandText{EditorCommand::selectAll, "Select All", "Select all events", eventGrid},
    CommandText{EditorCommand::selectNone, "Select None", "Deselect all events", eventGrid},
    CommandText{EditorCommand::invertSelection, "Invert Selection", "Inverts current selection",
                eventGrid},
    CommandText{EditorCommand::zoomIn, "Zoom In", "Zoom in", eventGrid},
    CommandText{EditorCommand::zoomOut, "Zoom Out", "Zoom out", eventGrid},
    CommandText{EditorCommand::verticalZoomIn, "Vertical Zoom In", "Vertical Zoom in", eventGrid},
    CommandText{EditorCommand::verticalZoomOut, "Vertical Zoom Out", "Vertical Zoom out",
                eventGrid},
    CommandText{EditorCommand::duplicate, "Duplicate", "Duplicate selected notes", eventGrid},
    CommandText{EditorCommand::remove, "Delete", "Delete selected notes", eventGrid},
    CommandText{EditorCommand::quantize, "Quantize", "Snaps notes to the beat", eventGrid},
    CommandText{EditorCommand::pencil, "Pencil", "Selects pencil tool", eventGrid},
    CommandText{EditorCommand::paint, "Paint", "Selects paint tool", eventGrid},
    CommandText{EditorCommand::lasso, "Lasso", "Selects lasso tool", eventGrid},
    CommandText{EditorCommand::eraser, "Eraser", "Selects eraser tool", eventGrid},
    CommandText{EditorCommand::drag, "Drag", "Drags the note editor area around", eventGrid},
};

// One key bound to one command. A command may stand in several rows, as remove does for both
// delete and backspace, and a command without a row simply has no default key.
struct DefaultKey {
    int leastMode; ///< the key-hook mode from which on the key is bound
    int keyCode;
    int modifiers;
    EditorCommand command;
};

// No modifier held, which is not the same as KeyHookMode::none. The modifiers are bit flags, so
// rows join them with |, as in command | shift.
constexpr int none = juce::ModifierKeys::noModifiers;
constexpr int shift = juce::ModifierKeys::shiftModifier;
/// Ctrl on this platform.
constexpr int command = juce::ModifierKeys::commandModifier;

using enum EditorCommand;

/// In the order in which they are added; letter keys match in either case.
const std::array defaultKeys{
    DefaultKey{KeyHookMode::arrowsOnly, juce::KeyPress::upKey, none, moveUp},
    DefaultKey{KeyHookMode::arrowsOnly, juce::KeyPress::downKey, none, moveDown},
    DefaultKey{KeyHookMode::arrowsOnly, juce::KeyPress::leftKey, none, moveLeft},
    DefaultKey{KeyHookMode::arrowsOnly, juce::KeyPress::rightKey, none, moveRight},
    DefaultKey{KeyHookMode::all, juce::KeyPress::upKey, shift, octaveUp},
    DefaultKey{KeyHookMode::all, juce::KeyPress::downKey, shift, octaveDown},
    DefaultKey{KeyHookMode::all, 'A', command, selectAll},
    DefaultKey{KeyHookMode::all, 'A', command | shift, selectNone},
    DefaultKey{KeyHookMode::all, 'H', none, zoomIn},
    DefaultKey{KeyHookMode::all, 'G', none, zoomOut},
    DefaultKey{KeyHookMode::all, 'H', shift, verticalZoomIn},
    DefaultKey{KeyHookMode::all, 'G', shift, verticalZoomOut},
    DefaultKey{KeyHookMode::all, 'Z', command, undo},
    DefaultKey{KeyHookMode::all, 'D', command, duplicate},
    DefaultKey{KeyHookMode::all, juce::KeyPress::deleteKey, none, remove},
    DefaultKey{KeyHookMode::all, juce::KeyPress::backspaceKey, none, remove},
    DefaultKey{KeyHookMode::all, 'I', command, invertSelection},
    DefaultKey{KeyHookMode::all, 'Q', none, quantize},
    DefaultKey{KeyHookMode::all, '1', none, pencil},
    DefaultKey{KeyHookMode::all, '2', none, paint},
    DefaultKey{KeyHookMode::all, '3', none, lasso},
    DefaultKey{KeyHookMode::all, '4', none, eraser},
    DefaultKey{KeyHookMode::all, 'S', none, drag},
    DefaultKey{KeyHookMode::all, 'Z', command | shift, redo},
};

} // namespace

bool fillEditorCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) {
    // The search projects each row to its numeric id, so an id that belongs to another target can
    // be looked up without first being cast to EditorCommand.
    const auto* text = std::ranges::find(
        commandTexts, id, [](const CommandText& entry) { return commandId(entry.command); });
    if (text == commandTexts.end())
        return false;
    info.setInfo(text->name, text->description, text->category, 0);
    // The manager binds a command's default keys by itself when the command is registered.
    // Clearing them keeps that from going round the key-hook mode, so keys come from
    // installEditorKeyPresses alone.
    info.defaultKeypresses.clear();
    return true;
}

void installEditorKeyPresses(juce::ApplicationCommandManager& manager, int keyHookMode) {
    auto& mappings = *manager.getKeyMappings();
    // Clearing comes before the test of the mode, so a change to a negative mode also takes away
    // the keys bound earlier. It drops every mapping of the manager, including any that did not
    // come from this table.
    mappings.clearAllKeyPresses();
    if (keyHookMode < 0)
        return;
    // Mode 0 passes the rows whose leastMode is 0, the four plain arrows, and fails those with 1;
    // mode 1 or above passes both kinds. The text character of 0 leaves the match to the key code
    // and the modifiers.
    for (const auto& key : defaultKeys)
        if (keyHookMode >= key.leastMode && manager.getCommandForID(commandId(key.command)))
            mappings.addKeyPress(commandId(key.command),
                                 juce::KeyPress(key.keyCode, key.modifiers, 0));
}

} // namespace Kivo
