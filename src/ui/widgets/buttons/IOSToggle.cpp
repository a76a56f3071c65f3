/*
 * Moves the knob one step per timer tick towards the end set by the toggle state, or puts it there
 * at once while the switch is not showing.
 */
#include "ui/widgets/buttons/IOSToggle.h"

#include "ui/graphics/LookAndFeel.h"

namespace Kivo {

void IOSToggle::parentHierarchyChanged() {
    ToggleButton::parentHierarchyChanged();
    followKeyboardAccessibility(*this);
}

void IOSToggle::lookAndFeelChanged() {
    ToggleButton::lookAndFeelChanged();
    followKeyboardAccessibility(*this);
}

void IOSToggle::buttonStateChanged() {
    if (!isShowing())
        step = getTargetStep();
    else if (step != getTargetStep())
        frames.startTimerHz(60);
}

void IOSToggle::slide() {
    // Toggling midway reverses from the current step.
    step = std::clamp(step + (getToggleState() ? 1 : -1), 0, numSteps);
    if (step == getTargetStep())
        frames.stopTimer();
    repaint();
}

} // namespace Kivo
