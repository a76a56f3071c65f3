/// What the desktop hears of every press and pointer move: while it has any listener it asks the
/// display server for the pointer ten times a second, even with the application at rest. Every
/// text field of the framework registers one for its whole life, though on this platform it only
/// serves a rule of on-screen keyboards that the editor never sets; a field is heard only while it
/// edits. For the message thread.
#pragma once

namespace juce {
class TextEditor;
}

namespace Kivo {

/// Registers or withdraws the field's own desktop listener; a withdrawn one is never called.
void setHeardByDesktop(juce::TextEditor& field, bool heard);

/// How many listeners the desktop has now; none means that it does not poll the pointer.
int countDesktopMouseListeners();

} // namespace Kivo
