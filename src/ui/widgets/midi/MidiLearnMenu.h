/// The menu of a control that a MIDI controller can drive: learn a controller, remove it, or go
/// back to the factory one. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace Kivo {

class Mora;

/// A controller byte holds 0 to 127, or this.
inline constexpr uint8_t noController = 130;

/// Shown asynchronously at the mouse; returns at once. Without an engine the control is not
/// assignable.
void showMidiLearnMenu(juce::Component& control, Mora* engine, uint8_t* controllerByte);

/// The items that the menu would show, for the given state, without showing it.
juce::PopupMenu makeMidiLearnMenu(juce::Component& control, Mora* engine, uint8_t* controllerByte);

} // namespace Kivo
