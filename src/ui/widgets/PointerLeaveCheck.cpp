#include "ui/widgets/PointerLeaveCheck.h"

// The framework tells its own windows through this notice when a modal component comes or goes;
// it has no public listener for it. Its header needs the scaling helpers before it.
#include <juce_gui_basics/detail/juce_ScalingHelpers.h>
//
#include <juce_gui_basics/detail/juce_ComponentHelpers.h>

#include <utility>

namespace Kivo {

namespace {

bool blockedByModal(const juce::Component& component) {
    return component.isCurrentlyBlockedByAnotherModalComponent();
}

} // namespace

PointerLeaveCheck::PointerLeaveCheck(juce::Component& watched, std::function<void()> onLeft)
    : component(watched), left(std::move(onLeft)),
      // Held for the check's whole life: the notice's list must not lose the callback that it is
      // calling.
      modalNews(juce::detail::ComponentHelpers::ModalComponentManagerChangeNotifier::getInstance()
                    .addListener([this] { modalStateChanged(); })) {}

PointerLeaveCheck::~PointerLeaveCheck() {
    stop();
}

void PointerLeaveCheck::watch() {
    // The first look comes by the clock even while nothing is modal: the pointer may have gone
    // while a menu that has just closed kept the exit.
    startTimer(intervalMs);
    if (std::exchange(watching, true))
        return;
    component.addMouseListener(this, true);
}

void PointerLeaveCheck::stop() {
    stopTimer();
    if (!std::exchange(watching, false))
        return;
    component.removeMouseListener(this);
}

bool PointerLeaveCheck::look() {
    if (pointerIsOver(component))
        return true;
    stop();
    left();
    return false;
}

void PointerLeaveCheck::timerCallback() {
    // With nothing modal, every way the pointer can leave comes as an exit.
    if (look() && !blockedByModal(component))
        stopTimer();
}

void PointerLeaveCheck::mouseExit(const juce::MouseEvent&) {
    look();
}

void PointerLeaveCheck::modalStateChanged() {
    if (!watching)
        return;
    if (blockedByModal(component))
        startTimer(intervalMs);
    else if (isTimerRunning())
        timerCallback();
}

} // namespace Kivo
