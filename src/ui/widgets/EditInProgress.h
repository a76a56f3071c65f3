/// Tells whether the user is in the middle of an edit. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// True during a drag or while text is being typed, so that a gesture becomes one undo step.
inline bool isEditInProgress() {
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() ||
           dynamic_cast<juce::TextEditor*>(focused) != nullptr;
}

} // namespace Kivo
