/*
 * Draws one of a fixed set of pictures and repaints only when the chosen index changes.
 */
#include "ui/widgets/images/GUI_AnimImage.h"

namespace Kivo {

void GUI_AnimImage::setFrame(int index) {
    if (index == frame)
        return;
    frame = index;
    repaint();
}

void GUI_AnimImage::paint(juce::Graphics& g) {
    // setFrame() stores any index, so the range is checked here, before the array is read.
    if (!juce::isPositiveAndBelow(frame, numFrames))
        return;
    g.setOpacity(1.0f);
    pictures[size_t(frame)].draw(g, getLocalBounds().toFloat());
}

} // namespace Kivo
