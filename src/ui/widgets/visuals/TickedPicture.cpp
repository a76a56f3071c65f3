/*
 * Hands `draw` to one kept frame from tick and paint alike, and repaints when `takeFrame` reports
 * true.
 */
#include "ui/widgets/visuals/TickedPicture.h"

namespace Kivo {

void TickedPicture::refresh() {
    if (frame.takeFrame(getLocalBounds(), [this](juce::Graphics& g) { draw(g); }))
        repaint();
}

void TickedPicture::paint(juce::Graphics& g) {
    frame.paint(g, getLocalBounds(), [this](juce::Graphics& picture) { draw(picture); });
}

} // namespace Kivo
