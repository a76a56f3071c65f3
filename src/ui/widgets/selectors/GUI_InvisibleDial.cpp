/*
 * Lets the slider finish its own mouse-up first, then reports the click.
 */
#include "ui/widgets/selectors/GUI_InvisibleDial.h"

namespace Kivo {

void GUI_InvisibleDial::mouseUp(const juce::MouseEvent& event) {
    SliderEx::mouseUp(event);
    if (!event.mouseWasDraggedSinceMouseDown() && onClick)
        onClick();
}

} // namespace Kivo
