/// The mute and solo buttons of layers and oscillators; side by side they form one pill. Their
/// owner sets the state. For the message thread.
#pragma once

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

class GUI_MuteSolo : public juce::ToggleButton {
public:
    enum Kind : int { solo = 0, mute = 1 };

    /// Any kind but `mute` is solo.
    explicit GUI_MuteSolo(int kind);

    bool isMute() const { return kind == mute; }

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    int kind;
    int offColourId = Colour::containerFG;
    int textColourId = Colour::text;
    /// Hears the click before the ordinary click handling.
    std::function<void(const juce::ModifierKeys&)> onClickWithModifiers;

protected:
    using ToggleButton::clicked;
    void clicked(const juce::ModifierKeys& modifiers) override;
};

} // namespace Kivo
