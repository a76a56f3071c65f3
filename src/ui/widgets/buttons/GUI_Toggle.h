/// The text toggle of option rows: tinted while on, dimmed while disabled. For the message thread.
#pragma once

#include "ui/graphics/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_Toggle : public juce::ToggleButton {
public:
    GUI_Toggle(const juce::String& name, FontStyle fontStyle);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void enablementChanged() override;

    FontStyle fontStyle;

    static constexpr float disabledAlpha = 0.3f;
};

} // namespace Kivo
