#include "ui/editor/PointerTooltips.h"

PointerTooltips::PointerTooltips(juce::Component& tipParent, juce::LookAndFeel& tipLook,
                                 int delayMilliseconds)
    : parent(tipParent), look(tipLook), delay(delayMilliseconds) {
    parent.addMouseListener(this, true);
}

PointerTooltips::~PointerTooltips() {
    parent.removeMouseListener(this);
    window.reset();
}

void PointerTooltips::mouseEnter(const juce::MouseEvent&) {
    if (window)
        return;
    window.emplace(&parent, delay);
    window->setOpaque(false);
    window->setLookAndFeel(&look);
}

void PointerTooltips::mouseExit(const juce::MouseEvent& event) {
    // Leaving one control for the next is no exit; only leaving the parent ends the window.
    if (!window ||
        parent.getLocalBounds().contains(event.getEventRelativeTo(&parent).getPosition()))
        return;
    window->setLookAndFeel(nullptr);
    window.reset();
}
