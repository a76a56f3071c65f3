/// The drop-downs that choose a MIDI note: item n + 1 names note n. For the message thread.
#pragma once

namespace Kivo {

class GUI_DropdownMenu;

/// Fills the menu with the 128 note names in the octave numbering of the middle-C preference, or
/// renames its items when they were named for another; the chosen note stays chosen, quietly.
/// True when the items were made anew, which clears what was disabled among them.
bool setNoteNameItems(GUI_DropdownMenu& menu, int middleCOctave);

} // namespace Kivo
