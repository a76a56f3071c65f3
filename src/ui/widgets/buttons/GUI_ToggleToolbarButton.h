/// A tool-bar button that shows its toggle state: a tinted panel and a blue icon while on. Like
/// every tool-bar button it shows its text beside the icon only where it is wide enough. For the
/// message thread.
#pragma once

#include "ui/widgets/buttons/GUI_ToolbarButton.h"

namespace Kivo {

class GUI_ToggleToolbarButton : public GUI_ToolbarButton {
public:
    /// The name is also the text; `backgroundColour` 0 draws no background.
    GUI_ToggleToolbarButton(const juce::String& name, const juce::String& icon,
                            int backgroundColour, float iconSize);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    float iconSize;
};

} // namespace Kivo
