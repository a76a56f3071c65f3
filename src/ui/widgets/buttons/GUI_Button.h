/// The kit's text buttons: a filled one, and an outlined one that shows its toggle state. For the
/// message thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/graphics/KeyboardAccessible.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Does not draw hover or press.
class GUI_Button : public KeyboardAccessible<juce::Button> {
public:
    explicit GUI_Button(const juce::String& name);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    int textColourId = Colour::text;
    int fillColourId = Colour::groupText;
    float cornerSize = 0.0f;

    static constexpr float disabledFillAlpha = 0.05f;
};

/// Toggles on click.
class GUI_OutlineButton : public GUI_Button {
public:
    explicit GUI_OutlineButton(const juce::String& name);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /// From 0 up, a share of the height; below 0, minus the size in pixels.
    float corner = 0.5f;
    /// Looks on while the toggle state is off.
    bool inverted = false;
};

} // namespace Kivo
