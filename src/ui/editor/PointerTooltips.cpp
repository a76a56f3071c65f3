#include "ui/editor/PointerTooltips.h"

PointerTooltips::PointerTooltips(juce::Component& tipParent, juce::LookAndFeel& tipLook,
                                 int delayMilliseconds)
    : parent(tipParent), look(tipLook), delay(delayMilliseconds) {
    parent.addMouseListener(this, true);
}

PointerTooltips::~PointerTooltips() {
    stopTimer();
    parent.removeMouseListener(this);
    window.reset();
}

void PointerTooltips::mouseEnter(const juce::MouseEvent&) {
    stirred();
}

void PointerTooltips::stirred() {
    startTimer(getRestMilliseconds());
    if (window)
        return;
    window.emplace(&parent, delay);
    window->setOpaque(false);
    window->setLookAndFeel(&look);
}

void PointerTooltips::timerCallback() {
    // A tip that shows stays until the pointer moves on, which the window itself watches; it is
    // looked at again later in case it went by other means.
    if (window && window->isVisible())
        return;
    stopTimer();
    if (window)
        release();
}

void PointerTooltips::mouseExit(const juce::MouseEvent& event) {
    // Leaving one control for the next is no exit; only leaving the parent ends the window.
    if (!window ||
        parent.getLocalBounds().contains(event.getEventRelativeTo(&parent).getPosition()))
        return;
    stopTimer();
    release();
}

void PointerTooltips::release() {
    window->setLookAndFeel(nullptr);
    window.reset();
}
