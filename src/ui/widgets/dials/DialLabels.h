/// Gives the dials inside a component their short captions. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Kivo {

class GUI_Dial;

/// Every dial below the component, in a walk that visits a child before its own children. The
/// component itself is not included.
std::vector<GUI_Dial*> collectDials(juce::Component& component);

/// Each dial's label becomes the short form of its component name.
void applyShortDialLabels(juce::Component& component);

} // namespace Kivo
