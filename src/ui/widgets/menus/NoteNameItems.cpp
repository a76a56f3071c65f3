/*
 * Fills a drop-down with note names and records their octave numbering in the component's
 * properties, so that a repeated call with the same numbering changes nothing.
 */
#include "ui/widgets/menus/NoteNameItems.h"

#include "services/DisplayTexts.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace Kivo {

bool setNoteNameItems(GUI_DropdownMenu& menu, int middleCOctave) {
    static const juce::Identifier namedFor{"noteNamesMiddleC"};
    auto& properties = menu.getProperties();
    if (properties.contains(namedFor) && int(properties[namedFor]) == middleCOctave)
        return false;
    // Read before clear() empties the menu.
    const int chosen = menu.getSelectedId();
    menu.clear(juce::dontSendNotification);
    menu.addItems(getNoteNameMenuString(middleCOctave), chosen);
    properties.set(namedFor, middleCOctave);
    return true;
}

} // namespace Kivo
