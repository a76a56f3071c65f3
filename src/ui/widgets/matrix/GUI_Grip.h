/// The handle at the end of a reorderable row: the vertical grip icon, drawn in the secondary text
/// colour. It takes no mouse clicks, so that a press on it reaches the row, which starts the drag.
/// For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_Grip : public juce::Component {
public:
    GUI_Grip();

    void paint(juce::Graphics& g) override;

    /// The asset that it draws, below "svg/".
    static constexpr const char* iconName = "vertical-grip";
};

} // namespace Kivo
