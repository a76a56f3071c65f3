/// The small text toggles of effect panels: the header switch, and the boost switch at the end of
/// a tool row. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Both toggle on click; the button text is the name unless `text` is given.
class GUI_FXHeader_ToggleButton : public juce::ToggleButton {
public:
    GUI_FXHeader_ToggleButton(const juce::String& name, const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    static constexpr float hoverBrightness = 1.2f;
};

/// Rounded at the right only, to end a row of buttons.
class GUI_FXTool_BoostButton : public juce::ToggleButton {
public:
    GUI_FXTool_BoostButton(const juce::String& name, const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

} // namespace Kivo
