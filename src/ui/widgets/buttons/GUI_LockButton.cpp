/*
 * Fits both lock outlines whenever the size changes, so painting only has to pick one by the
 * toggle state and fill it.
 */
#include "ui/widgets/buttons/GUI_LockButton.h"

#include "ui/graphics/icons/Icons.h"

namespace Kivo {

GUI_LockButton::GUI_LockButton(const juce::String& onIcon, const juce::String& offIcon)
    : onIconName(onIcon), offIconName(offIcon) {}

void GUI_LockButton::resized() {
    const auto area = getLocalBounds().reduced(1).toFloat();
    onIcon = getIconImage(onIconName, 0, area);
    offIcon = getIconImage(offIconName, 0, area);
}

void GUI_LockButton::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const auto colour =
        findColour(colourId, true).brighter(isHighlighted ? hoverBrightening : 0.0f);
    if (getToggleState()) {
        g.setColour(colour);
        g.fillPath(onIcon);
    } else {
        // While off, the icon rests at alpha 0.15 and turns opaque under the pointer, replacing
        // any alpha of the colour.
        g.setColour(colour.withAlpha(isHighlighted ? 1.0f : restingOffAlpha));
        g.fillPath(offIcon);
    }
}

} // namespace Kivo
