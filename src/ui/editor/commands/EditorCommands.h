/// The editor's keyboard commands: their ids, names and categories, and the keys that each
/// key-hook mode binds to them. Tables, and functions over the command manager; message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Hosts keep key mappings by these numbers, so they never change.
enum class EditorCommand : juce::CommandID {
    undo = static_cast<juce::CommandID>(0x434214CC),
    redo = static_cast<juce::CommandID>(0xD2C0C394),
    moveUp = static_cast<juce::CommandID>(0x8EE7762B),
    moveDown = static_cast<juce::CommandID>(0xBB64C2A1),
    moveLeft = static_cast<juce::CommandID>(0xDDFCB5F2),
    moveRight = static_cast<juce::CommandID>(0xA4B7941C),
    octaveUp = static_cast<juce::CommandID>(0xD2F2A18A),
    octaveDown = static_cast<juce::CommandID>(0x35D602AB),
    selectAll = static_cast<juce::CommandID>(0xE729ABC3),
    selectNone = static_cast<juce::CommandID>(0x85430C76),
    invertSelection = static_cast<juce::CommandID>(0x2D4D5917),
    zoomIn = static_cast<juce::CommandID>(0xAF4E6D9B),
    zoomOut = static_cast<juce::CommandID>(0x4FA3E921),
    verticalZoomIn = static_cast<juce::CommandID>(0x9DE376EC),
    verticalZoomOut = static_cast<juce::CommandID>(0x81F0A0A5),
    duplicate = static_cast<juce::CommandID>(0x90B603B8),
    remove = static_cast<juce::CommandID>(0x3DBE79B1),
    quantize = static_cast<juce::CommandID>(0xEC0705A1),
    pencil = static_cast<juce::CommandID>(0xA97D6CA9),
    paint = static_cast<juce::CommandID>(0x922D19E0),
    lasso = static_cast<juce::CommandID>(0x5385E035),
    eraser = static_cast<juce::CommandID>(0x3A59755A),
    drag = static_cast<juce::CommandID>(0xCD770255),
};

constexpr juce::CommandID commandId(EditorCommand command) {
    return static_cast<juce::CommandID>(command);
}

/// The preference "/ui/key-hook-mode": below 0 binds no key, 0 the arrows, above 0 all.
namespace KeyHookMode {
inline constexpr int none = -1;
inline constexpr int arrowsOnly = 0;
inline constexpr int all = 1;
} // namespace KeyHookMode

/// Fills in the name, description and category of a command of the table, with no flags and no
/// keys; leaves the info alone and returns false for any other id.
bool fillEditorCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info);

/// Replaces every key mapping of the manager with the keys that the mode binds, skipping commands
/// that no target has registered with it yet.
void installEditorKeyPresses(juce::ApplicationCommandManager& manager, int keyHookMode);

} // namespace Kivo
