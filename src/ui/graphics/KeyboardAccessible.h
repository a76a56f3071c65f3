/// The keyboard-focus rule of the kit's controls: a control takes the keyboard focus only where
/// its look-and-feel makes the editor keyboard accessible. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace Kivo {

/// For a control's `lookAndFeelChanged` and `parentHierarchyChanged`: it wants the keyboard focus
/// if its look-and-feel is keyboard accessible. A look-and-feel of another kind changes nothing.
void followKeyboardAccessibility(juce::Component& control);

/// A control of the kind `Base` that takes no keyboard focus after construction and follows the
/// rule above whenever its look-and-feel or its parents change.
template <typename Base>
class KeyboardAccessible : public Base {
public:
    template <typename... Arguments>
    explicit KeyboardAccessible(Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...) {
        this->setWantsKeyboardFocus(false);
    }

    void parentHierarchyChanged() override {
        Base::parentHierarchyChanged();
        followKeyboardAccessibility(*this);
    }
    void lookAndFeelChanged() override {
        Base::lookAndFeelChanged();
        followKeyboardAccessibility(*this);
    }
};

} // namespace Kivo
