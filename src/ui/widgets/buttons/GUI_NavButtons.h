/// The page buttons of the editor header: a text-only one, and one with an icon over a caption.
/// They share radio group 1, so one page is chosen at a time. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

inline constexpr int pageButtonsRadioGroup = 1;

class GUI_NavButton_BigText : public juce::ToggleButton {
public:
    explicit GUI_NavButton_BigText(const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

/// `iconName` names an asset icon ("main-menu/layers"); the caption shows only with an icon.
class GUI_NavButton_Main : public juce::ToggleButton {
public:
    GUI_NavButton_Main(const juce::String& name, const juce::String& iconName,
                       const juce::String& text);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    juce::String iconName;
    juce::String text;
    bool showText = true;
};

} // namespace Kivo
