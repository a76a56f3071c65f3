/// What the oscillator headers, buttons and editors draw an oscillator with: its type's icon, the
/// drop-down of built-in waveforms, and the colours of the FM operators. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct OS_PRESET;

namespace Kivo {
class GUI_DropdownMenu;
}

namespace OSHelpers::OSC {

/// The outline of the slot's type icon, fitted into the area; empty for a type outside the eight.
const juce::Path& getTypeIcon(const OS_PRESET& image, int slot, juce::Rectangle<float> area);

/// Fills the drop-down of the virtual-analog oscillator: choosing an item stores "OSC/" and the
/// waveform's id in the bound source, and a stored source shows as the waveform's name.
void buildWaveformMenu(Kivo::GUI_DropdownMenu& menu);

/// The colour of operator 0..3 in the component's look; transparent for any other.
juce::Colour getFmOperatorColour(const juce::Component& component, int op);

} // namespace OSHelpers::OSC
