/// A toolbar button: an icon before its text, or the icon alone where the button is narrow. For
/// the message thread.
#pragma once

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_ToolbarButton : public juce::Button {
public:
    /// `iconName` is an icon of ui/graphics/Icons.h; an empty one shows only the text.
    GUI_ToolbarButton(const juce::String& name, const juce::String& iconName, int cornerMask);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /// 0 draws no background.
    int backgroundColourId = Colour::browserSelected;
    juce::String iconName;
    int cornerMask;

    /// Narrower buttons show only their icon.
    static constexpr int narrowestWithText = 51;
};

} // namespace Kivo
