/// The lock toggle of the layer and pattern pages: one icon when locked, another when not. For the
/// message thread.
#pragma once

#include "ui/graphics/Colours.h"
#include "ui/graphics/KeyboardAccessible.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_LockButton : public KeyboardAccessible<juce::ToggleButton> {
public:
    GUI_LockButton(const juce::String& onIcon, const juce::String& offIcon);

    void resized() override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    int colourId = Colour::text;
    juce::String onIconName, offIconName;

    static constexpr float hoverBrightening = 0.6f;
    static constexpr float restingOffAlpha = 0.15f;

private:
    juce::Path onIcon, offIcon; ///< fitted to the current size
};

} // namespace Kivo
