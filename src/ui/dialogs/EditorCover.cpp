/*
 * Adds itself to a host component as a child of the host's full size, follows the host's resizes
 * through a listener, and reports presses to `onPressOutside`.
 */
#include "ui/dialogs/EditorCover.h"

namespace Kivo {

EditorCover::EditorCover(juce::Component& host) : covered(&host) {
    setName("cover");
    setBounds(host.getLocalBounds());
    host.addAndMakeVisible(this);
    host.addComponentListener(this);
}

EditorCover::~EditorCover() {
    // The pointer is null once the host has gone, and then no listener is left to remove.
    if (auto* host = covered.getComponent())
        host->removeComponentListener(this);
}

void EditorCover::setTint(juce::Colour colour) {
    tint = colour;
    repaint();
}

void EditorCover::paint(juce::Graphics& g) {
    if (!tint.isTransparent())
        g.fillAll(tint);
}

void EditorCover::mouseDown(const juce::MouseEvent&) {
    if (onPressOutside)
        onPressOutside();
}

void EditorCover::componentMovedOrResized(juce::Component& host, bool, bool wasResized) {
    if (wasResized)
        setBounds(host.getLocalBounds());
}

} // namespace Kivo
