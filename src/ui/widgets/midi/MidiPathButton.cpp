/*
 * Splits mouse events by button: popup clicks are kept from PathButton in both handlers, so it
 * never sees half a click, and other clicks pass through unchanged.
 */
#include "ui/widgets/midi/MidiPathButton.h"

#include "ui/widgets/midi/MidiLearnMenu.h"

namespace Kivo {

void MidiPathButton::setMidiLearnTarget(Mora* newEngine, uint8_t* newControllerByte) {
    engine = newEngine;
    controllerByte = newControllerByte;
}

void MidiPathButton::mouseDown(const juce::MouseEvent& event) {
    if (!event.mods.isPopupMenu())
        PathButton::mouseDown(event);
}

void MidiPathButton::mouseUp(const juce::MouseEvent& event) {
    if (!event.mods.isPopupMenu()) {
        PathButton::mouseUp(event);
        return;
    }
    // Dragging before the release cancels the menu.
    if (engine != nullptr && controllerByte != nullptr && !event.mouseWasDraggedSinceMouseDown())
        showMidiLearnMenu(*this, engine, controllerByte);
}

} // namespace Kivo
