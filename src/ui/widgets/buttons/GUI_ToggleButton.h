/// Toggles that paint themselves: the base that takes the keyboard focus only where the skin says
/// so, the text toggle of effect and oscillator headers and the heart of the librarian. For the
/// message thread.
#pragma once

#include "ui/graphics/KeyboardAccessible.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Painting is left to the kinds below.
class GUI_ToggleButton : public KeyboardAccessible<juce::Button> {
public:
    GUI_ToggleButton();
};

/// Toggles on click.
class GUI_FX_Toggle : public GUI_ToggleButton {
public:
    explicit GUI_FX_Toggle(const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /// A small arrow at the right, and the text to the left.
    bool arrow = false;
};

/// Its owner sets the state.
class GUI_LikeToggle : public GUI_ToggleButton {
public:
    GUI_LikeToggle() = default;

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

} // namespace Kivo
