/// Finds the component under a point of the screen, as drag-and-drop code needs to know its target
/// while the mouse is held elsewhere. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// The deepest visible descendant of `root` under the point whose hit test takes it, searching the
/// frontmost children first; `root` itself is never the answer. Null when there is none.
juce::Component* findComponentAt(juce::Component& root, juce::Point<int> screenPosition);

/// The same under the main mouse pointer.
juce::Component* findComponentUnderMouse(juce::Component& root);

} // namespace Kivo
